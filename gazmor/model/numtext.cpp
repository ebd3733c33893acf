/*
 * Parses and formats numbers in fixed-size text fields. The readers skip leading blanks, stop at
 * the first character that does not fit, and check the field size at each step, so a field filled
 * to its last byte needs no terminator. The writers limit the value first, so that its text fits
 * the field.
 */
#include "model/numtext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int TextSize = sizeof(NumberText);

bool isblank_(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isdigit_(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t inttext(const NumberText& text) {
    int i = 0;
    while (i < TextSize && isblank_(text[i])) ++i;
    bool negative = false;
    if (i < TextSize && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;  // unsigned, so that overflow wraps without fault
    for (; i < TextSize && isdigit_(text[i]); ++i) value = value * 10u + uint32_t(text[i] - '0');
    // Negation stays unsigned too: "-5" becomes 4294967291, which converts to -5.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

double realtext(const NumberText& text) {
    // Copy only the decimal number at the start, so that the library parse
    // never sees hexadecimal, "inf" or "nan", nor reads past the field.
    char number[TextSize + 1];
    int n = 0, i = 0;
    while (i < TextSize && isblank_(text[i])) ++i;
    if (i < TextSize && (text[i] == '+' || text[i] == '-')) number[n++] = text[i++];
    int digits = 0;
    for (; i < TextSize && isdigit_(text[i]); ++i, ++digits) number[n++] = text[i];
    if (i < TextSize && text[i] == '.') {
        number[n++] = text[i++];
        for (; i < TextSize && isdigit_(text[i]); ++i, ++digits) number[n++] = text[i];
    }
    // A lone sign or point is no number and counts as zero.
    if (digits == 0) return 0.0;
    if (i < TextSize && (text[i] == 'e' || text[i] == 'E')) {
        int j = i + 1;
        if (j < TextSize && (text[j] == '+' || text[j] == '-')) ++j;
        // An exponent is taken only if a digit follows it, so "12e" and "12e+" both read as 12.
        if (j < TextSize && isdigit_(text[j])) {
            while (i < j) number[n++] = text[i++];
            for (; i < TextSize && isdigit_(text[i]); ++i) number[n++] = text[i];
        }
    }
    number[n] = '\0';
    return std::strtod(number, nullptr);
}

void putnumtext(NumberText& text, double value) {
    value = std::clamp(value, BoundTextMin, BoundTextMax);
    std::snprintf(text, TextSize, "%0.2lf", value);
}

void putinttext(NumberText& text, int32_t value) {
    value = std::clamp(value, IntTextMin, IntTextMax);
    char number[12];
    const int n = std::snprintf(number, sizeof number, "%ld", static_cast<long>(value));
    // Copies the terminator as well; bytes after it keep their old content. IntTextMin and
    // IntTextMax must stay narrow enough for the text and terminator to fit.
    std::memcpy(text, number, static_cast<size_t>(n) + 1);
}
