// Document numbers: the quick rounding gives the text the exact formatter
// gives, around halves, zero and the sizes where it hands over.
#include "gdi/short_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace gdi {
namespace {

// What two fixed decimals of the exact value read as, trimmed.
std::string reference(double v) {
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
    EXPECT_EQ(ec, std::errc());
    std::string s(text, end);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" || s.empty() ? "0" : s;
}

std::string shortOf(double v) {
    std::string s;
    appendShortDecimal(s, v);
    return s;
}

TEST(ShortDecimal, ReadsAsExpected) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},          {-0.0, "0"},        {3, "3"},           {12.5, "12.5"},
        {0.05, "0.05"},    {-1.25, "-1.25"},   {-0.004, "0"},      {-0.006, "-0.01"},
        {1.005, "1"},      {0.125, "0.12"},    {0.375, "0.38"},    {2.675, "2.67"},
        {999999.995, "999999.99"},              {1e6, "1000000"},   {-2.5e7, "-25000000"},
        {1e30, "1000000000000000019884624838656"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortOf(c.v), c.text) << c.v;
    EXPECT_EQ(shortOf(std::numeric_limits<double>::quiet_NaN()), reference(NAN));
}

// Appends, never replaces.
TEST(ShortDecimal, Appends) {
    std::string s = "M";
    appendShortDecimal(s, 1.5);
    s += ' ';
    appendShortDecimal(s, -2);
    EXPECT_EQ(s, "M1.5 -2");
}

// Pixel centres times page scales, as documents hold them, and values a
// hair either side of every half of a hundredth.
TEST(ShortDecimal, MatchesTheExactFormatter) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> scale(0.1, 4), spread(-2e6, 2e6);
    for (int i = 0; i < 200000; ++i) {
        const double centre = static_cast<int>(random() % 70000) - 2000 + 0.5;
        for (double v : {centre * scale(random), spread(random)})
            ASSERT_EQ(shortOf(v), reference(v)) << v;
    }
    for (int k = -200000; k <= 200000; ++k) {
        const double half = (k + 0.5) / 100;
        for (double v : {half, std::nextafter(half, 1e9), std::nextafter(half, -1e9)})
            ASSERT_EQ(shortOf(v), reference(v)) << v;
    }
}

}  // namespace
}  // namespace gdi
