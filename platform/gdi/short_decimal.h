// Numbers of vector documents: two decimals at most, no trailing zeros,
// "0" for anything that rounds to zero.
#pragma once
#include <cstddef>
#include <string>

namespace gdi {

// The most characters writeShortDecimal writes.
constexpr size_t kShortDecimalRoom = 400;

// Writes `v` rounded to two decimals as the shortest text that holds them
// (12.5 for 12.50, 3 for 3.00, 0 for -0.004) at `to`, which has room for
// kShortDecimalRoom characters; returns the end. The rounding is that of
// the exact binary value, as std::to_chars with a fixed precision of 2
// gives.
char* writeShortDecimal(char* to, double v);

// The same appended to a string.
void appendShortDecimal(std::string& to, double v);

}  // namespace gdi
