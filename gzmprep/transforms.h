// File helpers and the record-level transforms of the preparation tool.
#pragma once
#include <cstdint>
#include <cstdio>

// Opens NAME with the stream MODE, or reports the file on stdout and ends the
// program with exit code 1: it never returns without a stream.
std::FILE* opn_fil(const char* name, const char* mode);

// 1 if NAME can be opened for binary reading, else 0.
int16_t filexist(const char* name);

// Appends to DST, from the current position of SRC to its end, the records
// with Code >= MIN_CODE whose position lies in the box (whole degrees,
// bounds included). Neither stream is opened, rewound or closed here.
void get_points(std::FILE* src, std::FILE* dst, int16_t min_code, double lat_min,
                double lat_max, double lon_min, double lon_max);

// Renumbers the line starts of file NAME in place: the k-th gets
// SEQ_BASE * 1000 + k.
void seq_points(const char* name, int16_t seq_base);
