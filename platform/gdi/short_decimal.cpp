#include "gdi/short_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace gdi {

namespace {

// "00" to "99", for writing two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The exact rounding, through the general formatter.
char* writeExact(char* to, double v) {
    char text[kShortDecimalRoom];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
    if (ec != std::errc()) {
        *to = '0';
        return to + 1;
    }
    while (end > text && end[-1] == '0') --end;
    if (end > text && end[-1] == '.') --end;
    std::string_view s(text, static_cast<size_t>(end - text));
    if (s == "-0" || s.empty()) s = "0";
    std::memcpy(to, s.data(), s.size());
    return to + s.size();
}

}  // namespace

char* writeShortDecimal(char* to, double v) {
    // Below a million, v * 100 is off the exact product by less than 2e-8:
    // unless it lies near a half, rounding it rounds the exact value, the
    // same way either side of zero. Near halves, NaNs and large values go
    // the exact way.
    if (!(std::abs(v) < 1e6)) return writeExact(to, v);
    const double hundredths = std::abs(v) * 100;
    auto n = static_cast<uint32_t>(hundredths);
    const double rest = hundredths - static_cast<double>(n);
    if (std::abs(rest - 0.5) < 1e-6) return writeExact(to, v);
    if (rest > 0.5) ++n;
    if (n == 0) {
        *to = '0';
        return to + 1;
    }
    // Written from the last digit back.
    char text[16];
    char* at = text + sizeof text;
    if (const uint32_t cents = n % 100; cents != 0) {
        if (cents % 10) *--at = static_cast<char>('0' + cents % 10);
        *--at = static_cast<char>('0' + cents / 10);
        *--at = '.';
    }
    n /= 100;
    for (; n >= 100; n /= 100) {
        const char* pair = kPairs + 2 * (n % 100);
        *--at = pair[1];
        *--at = pair[0];
    }
    if (n >= 10) {
        *--at = kPairs[2 * n + 1];
        *--at = kPairs[2 * n];
    } else {
        *--at = static_cast<char>('0' + n);
    }
    if (v < 0) *--at = '-';
    const auto length = static_cast<size_t>(text + sizeof text - at);
    std::memcpy(to, at, length);
    return to + length;
}

void appendShortDecimal(std::string& to, double v) {
    char text[kShortDecimalRoom];
    to.append(text, writeShortDecimal(text, v));
}

}  // namespace gdi
