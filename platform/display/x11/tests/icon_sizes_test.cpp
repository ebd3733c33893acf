// The icon at other sizes: whole multiples keep every pixel, smaller sizes
// average by area with colours weighted by their alpha.
#include "display/icon_sizes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kClear = 0x00000000;

// A 2 x 2 checker: red, blue / clear, red.
const std::vector<uint32_t> kChecker = {kRed, kBlue, kClear, kRed};

TEST(IconSizes, AWholeMultipleRepeatsEveryPixel) {
    const std::vector<uint32_t> big = display::scaleIcon(kChecker.data(), 2, 2, 6);
    ASSERT_EQ(big.size(), 36u);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big[y * 6 + x], kChecker[(y / 3) * 2 + x / 3]) << x << "," << y;
}

TEST(IconSizes, ASmallerSizeAveragesByAreaWithoutDarkFringes) {
    const std::vector<uint32_t> one = display::scaleIcon(kChecker.data(), 2, 2, 1);
    ASSERT_EQ(one.size(), 1u);
    // Three opaque pixels of four: alpha 3/4; colour two thirds red, one blue,
    // the clear pixel's black counting for nothing.
    EXPECT_EQ(one[0] >> 24, 191u);
    EXPECT_EQ((one[0] >> 16) & 0xFF, 170u);
    EXPECT_EQ((one[0] >> 8) & 0xFF, 0u);
    EXPECT_EQ(one[0] & 0xFF, 85u);
    const std::vector<uint32_t> clear(4, kClear);
    EXPECT_EQ(display::scaleIcon(clear.data(), 2, 2, 1)[0], 0u);
}

TEST(IconSizes, AnOddRatioCoversTheWholeSource) {
    // 3 pixels onto 2: the middle one is shared half and half.
    const std::vector<uint32_t> row = {kRed, kBlue, kRed, kRed, kBlue, kRed, kRed, kBlue, kRed};
    const std::vector<uint32_t> two = display::scaleIcon(row.data(), 3, 3, 2);
    for (uint32_t p : two) {
        EXPECT_EQ(p >> 24, 255u);
        EXPECT_EQ((p >> 16) & 0xFF, 170u);  // 1 red + 0.5 blue of 1.5
        EXPECT_EQ(p & 0xFF, 85u);
    }
}

}  // namespace
