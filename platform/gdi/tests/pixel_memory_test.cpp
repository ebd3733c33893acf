/*
 * Checks that pixel blocks can be written from first to last byte, that those of at least
 * kHugePage bytes start on a multiple of it, and that a PixelVector keeps its values when it
 * grows, moves and shrinks.
 */
#include "gdi/pixel_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

}  // namespace
}  // namespace gdi
