// Parsing and writing the 8-byte number texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/numtext.h"

namespace {

// A field holding exactly these bytes, the rest filled with `fill`.
struct Field {
    NumberText text;
    Field(const char* bytes, size_t n, char fill = '\0') {
        std::memset(text, fill, sizeof text);
        std::memcpy(text, bytes, n);
    }
    explicit Field(const char* s) : Field(s, std::strlen(s) + 1) {}
};

struct IntCase {
    const char* text;
    int32_t value;
};

TEST(IntText, ParsesLikeTheIntegerParse) {
    // clang-format off
    const IntCase cases[] = {
        {"0", 0},        {"-3", -3},        {"abc", 0},           {"", 0},
        {"2.7", 2},      {" 03", 3},        {"\t+12x", 12},       {"- 5", 0},
        {"--5", 0},      {"65536", 65536},  {"1234567", 1234567}, {"-999999", -999999},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(inttext(Field(c.text).text), c.value) << c.text;
}

TEST(IntText, WrapsIn32BitsAndStopsAtTheFieldEnd) {
    // Eight digits with no NUL (a damaged map file): the parse ends with the field.
    EXPECT_EQ(inttext(Field("12345678", 8, '9').text), 12345678);
    // 4294967296 does not fit 8 bytes; 99999999 * 10 wraps on the way.
    EXPECT_EQ(inttext(Field("99999999", 8).text), 99999999);
}

struct RealCase {
    const char* text;
    double value;
};

TEST(RealText, DecimalNumbersOnly) {
    // clang-format off
    const RealCase cases[] = {
        {"-180", -180}, {"179.8", 179.8}, {" -5.5", -5.5}, {".5", 0.5},   {"5.", 5},
        {"1e3", 1000},  {"2E-1", 0.2},    {"1e", 1},       {"1e+", 1},    {"abc", 0},
        {"", 0},        {"-", 0},         {".", 0},        {"0x10", 0},   {"inf", 0},
        {"nan", 0},     {"+7", 7},        {"12abc", 12},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(realtext(Field(c.text).text), c.value) << c.text;
}

TEST(RealText, HugeExponentIsInfiniteAndFieldWithoutNulIsBounded) {
    EXPECT_TRUE(std::isinf(realtext(Field("1e999").text)));
    EXPECT_DOUBLE_EQ(realtext(Field("12345678", 8, '5').text), 12345678.0);
}

// Two neighbouring texts, as in the blocks.
struct Pair {
    NumberText first;
    NumberText second;
};

// What `put` writes into the first of two texts; the second must stay.
template <class Put>
std::string written(Put put) {
    Pair p;
    std::memset(&p, 'x', sizeof p);
    put(p.first);
    EXPECT_EQ(std::string(p.second, sizeof p.second), std::string(8, 'x'));
    return p.first;
}

TEST(PutNumText, TwoDecimalsWithinSevenCharacters) {
    const RealCase cases[] = {{"-180.00", -180},  {"90.00", 90},          {"179.40", 179.4},
                              {"9999.99", 1e6},   {"-999.99", -1e6},      {"-999.99", -1440},
                              {"9999.99", 1e300}, {"-999.99", -INFINITY}, {"184.25", 184.25}};
    for (const auto& c : cases)
        EXPECT_EQ(written([&](NumberText& t) { putnumtext(t, c.value); }), c.text) << c.value;
}

TEST(PutIntText, LimitedToSevenCharacters) {
    const IntCase cases[] = {{"1", 1},
                             {"-32768", -32768},
                             {"1234567", 1234567},
                             {"9999999", 99999999},
                             {"-999999", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(written([&](NumberText& t) { putinttext(t, c.value); }), c.text) << c.value;
}

}  // namespace
