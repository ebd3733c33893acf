// Number texts: the 8-byte fields of the parameter blocks, parsed the way
// the dialogs' numbers are read and written back without ever passing the
// field (a text from a damaged map file need not hold a NUL).
#pragma once
#include <cstdint>

#include "model/params.h"

// Leading white space, one sign, decimal digits; accumulated in 32 bits,
// wrapping. No digits gives 0.
int32_t inttext(const NumberText& text);

// A decimal real (sign, digits, fraction, exponent); no number gives 0.
// Never NaN; an exponent beyond the double range gives an infinity.
double realtext(const NumberText& text);

// The widest bounds whose "%0.2lf" text fits in 7 characters.
constexpr double BoundTextMin = -999.99;
constexpr double BoundTextMax = 9999.99;

// Writes a bound as "%0.2lf", first limited to the range above.
void putnumtext(NumberText& text, double value);
// The integers whose "%ld" text fits in 7 characters.
constexpr int32_t IntTextMin = -999999;
constexpr int32_t IntTextMax = 9999999;

// Writes an integer as "%ld", first limited to the range above.
void putinttext(NumberText& text, int32_t value);
