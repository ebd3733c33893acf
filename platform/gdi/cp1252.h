// Windows-1252, the character set of the program's own texts.
#pragma once
#include <array>
#include <cstdint>

namespace gdi {

// The code point of a Windows-1252 byte: 0x80..0x9F have a table, the rest
// map to themselves.
constexpr char32_t cp1252CodePoint(unsigned char b) {
    // clang-format off
    constexpr std::array<uint16_t, 32> kHigh = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // clang-format on
    return (b >= 0x80 && b < 0xA0) ? kHigh[static_cast<size_t>(b - 0x80)] : char32_t{b};
}

}  // namespace gdi
