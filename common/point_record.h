// The 6-byte record of the point files, shared by gazmor and gzmprep.
#pragma once
#include <cstdint>
#include <cstdio>

namespace common {

// Code > 5 starts a line (an identifier); 1..5 continues it at that level.
// Lat and Lon are minutes of arc. Stored little-endian, no padding.
struct PointRecord {
    int16_t Code;
    int16_t Lat;
    int16_t Lon;
};

constexpr int kPointRecordSize = 6;
constexpr int16_t kLastLevel = 5;  // codes above this start a line

inline bool startsLine(int16_t code) { return code > kLastLevel; }

// Reads one whole record; false at end of file or on a short read, so a
// trailing partial record is never used.
inline PointRecord decodePointRecord(const unsigned char (&b)[kPointRecordSize]) {
    return {static_cast<int16_t>(b[0] | (b[1] << 8)), static_cast<int16_t>(b[2] | (b[3] << 8)),
            static_cast<int16_t>(b[4] | (b[5] << 8))};
}

inline bool readPointRecord(std::FILE* f, PointRecord& r) {
    unsigned char b[kPointRecordSize];
    if (std::fread(b, 1, kPointRecordSize, f) != kPointRecordSize) return false;
    r = decodePointRecord(b);
    return true;
}

inline bool writePointRecord(std::FILE* f, const PointRecord& r) {
    const auto c = static_cast<uint16_t>(r.Code), la = static_cast<uint16_t>(r.Lat),
               lo = static_cast<uint16_t>(r.Lon);
    const unsigned char b[kPointRecordSize] = {
        static_cast<unsigned char>(c & 0xFF),  static_cast<unsigned char>(c >> 8),
        static_cast<unsigned char>(la & 0xFF), static_cast<unsigned char>(la >> 8),
        static_cast<unsigned char>(lo & 0xFF), static_cast<unsigned char>(lo >> 8)};
    return std::fwrite(b, 1, kPointRecordSize, f) == kPointRecordSize;
}

}  // namespace common
