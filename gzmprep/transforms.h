// File helpers and the record-level transforms of the preparation tool.
#pragma once
#include <cstdint>
#include <cstdio>

// Opens NAME with the stream MODE, or reports the file and the cause on
// stdout and ends the program with exit code 1: it never returns without a
// stream. For reading, only a regular file is opened (a FIFO or a device is
// refused without waiting on it).
std::FILE* opn_fil(const char* name, const char* mode);

// 1 if NAME can be opened for binary reading, else 0; never waits on a FIFO.
int16_t filexist(const char* name);

// Appends to DST, from the current position of SRC to its end, the records
// with Code >= MIN_CODE whose position lies in the box (whole degrees,
// bounds included). Neither stream is opened, rewound or closed here.
// False when a read or a write failed (errno tells why; ferror(SRC) tells
// which): the destination then holds only part of the selection.
bool get_points(std::FILE* src, std::FILE* dst, int16_t min_code, double lat_min, double lat_max,
                double lon_min, double lon_max);

// Renumbers the line starts of file NAME: the k-th gets SEQ_BASE * 1000 + k.
// The renumbered file replaces NAME only when it is complete; any failure
// ends the run with NAME unchanged, reporting SHOWN if given instead of NAME
// (for a temporary file).
void seq_points(const char* name, int16_t seq_base, const char* shown = nullptr);

// Whether the line starts of NAME are numbered as seq_points numbers them
// with SEQ_BASE, so that the file is this tool's output: the distributed
// files are numbered otherwise. False for a file with no line or unread.
bool seq_numbered(const char* name, int16_t seq_base);
