#include "gdi/short_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace gdi {

namespace {

// The exact rounding, through the general formatter.
void appendExact(std::string& to, double v) {
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
    if (ec != std::errc()) {
        to += '0';
        return;
    }
    while (end > text && end[-1] == '0') --end;
    if (end > text && end[-1] == '.') --end;
    std::string_view s(text, static_cast<size_t>(end - text));
    if (s == "-0" || s.empty()) s = "0";
    to += s;
}

}  // namespace

void appendShortDecimal(std::string& to, double v) {
    // Below a million, v * 100 is off the exact product by less than 2e-8:
    // unless it lies near a half, rounding it rounds the exact value.
    // Near halves, NaNs and large values go the exact way.
    const double hundredths = v * 100;
    if (!(std::abs(v) < 1e6)) return appendExact(to, v);
    const double whole = std::floor(hundredths);
    if (std::abs(hundredths - whole - 0.5) < 1e-6) return appendExact(to, v);
    auto n = static_cast<int64_t>(whole) + (hundredths - whole > 0.5 ? 1 : 0);
    if (n == 0) {
        to += '0';
        return;
    }
    if (n < 0) {
        to += '-';
        n = -n;
    }
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, n / 100).ptr;
    if (const int cents = static_cast<int>(n % 100); cents != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + cents / 10);
        if (cents % 10) *end++ = static_cast<char>('0' + cents % 10);
    }
    to.append(text, end);
}

}  // namespace gdi
