// Numbers of vector documents: two decimals at most, no trailing zeros,
// "0" for anything that rounds to zero.
#pragma once
#include <string>

namespace gdi {

// Appends `v` rounded to two decimals as the shortest text that holds them:
// 12.5 for 12.50, 3 for 3.00, 0 for -0.004. The rounding is that of the
// exact binary value, as std::to_chars with a fixed precision of 2 gives.
void appendShortDecimal(std::string& to, double v);

}  // namespace gdi
