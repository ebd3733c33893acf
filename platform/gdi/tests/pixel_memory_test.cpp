#include "gdi/pixel_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace gdi {
namespace {

TEST(PixelMemory, BlocksOfEverySizeAreWritableEndToEnd) {
    constexpr size_t kMiB = size_t{1} << 20;
    // Below, at and across the huge-page size, and a window's worth.
    for (size_t bytes :
         {size_t{1}, size_t{4096}, 2 * kMiB - 4, 2 * kMiB, 2 * kMiB + 4, size_t{1432} * 784 * 4}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(pixel_memory::allocate(bytes));
        ASSERT_NE(p, nullptr);
        if (bytes >= pixel_memory::kHugePage) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % pixel_memory::kHugePage, 0u);
        }
        std::memset(p, 0xAB, bytes);
        EXPECT_EQ(p[0], 0xAB);
        EXPECT_EQ(p[bytes - 1], 0xAB);
        // The block is released with the same byte count it was allocated with.
        pixel_memory::release(p, bytes);
    }
}

TEST(PixelMemory, AVectorKeepsItsPixelsAcrossGrowingAndMoving) {
    PixelVector pixels(1000, 0xFFFFFF);
    pixels.back() = 7;
    pixels.resize(1024 * 1024, 1);  // into a huge-page block
    // Index 999 was the last of the first 1000 pixels, so its 7 must have been carried over.
    EXPECT_EQ(pixels[999], 7u);
    EXPECT_EQ(pixels.back(), 1u);
    PixelVector moved = std::move(pixels);
    EXPECT_EQ(moved[0], 0xFFFFFFu);
    moved.resize(10);
    moved.shrink_to_fit();  // back to the small allocator
    EXPECT_EQ(moved[0], 0xFFFFFFu);
}

// Runs on either side of the length where the library's fill takes over,
// and a value whose top bit is set: exactly n pixels change, each to the
// value as given.
TEST(PixelMemory, AFillSetsExactlyTheRunItIsGiven) {
    constexpr uint32_t kOld = 0x00123456;
    for (uint32_t value : {0xFFFFFFu, 0xFF00FF00u}) {
        for (size_t n : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{1027}}) {
            SCOPED_TRACE(testing::Message() << std::hex << value << std::dec << " n " << n);
            std::vector<uint32_t> pixels(n + 6, kOld);
            fillPixels(pixels.data() + 3, n, value);
            for (size_t i = 0; i < pixels.size(); ++i)
                ASSERT_EQ(pixels[i], i >= 3 && i < 3 + n ? value : kOld) << "pixel " << i;
        }
    }
}

}  // namespace
}  // namespace gdi
