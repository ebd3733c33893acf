// Bitmaps in pictures: decoding every depth we draw, refusing headers that
// lie, and the bitmap records stretching them over the picture.
#include "gdi/dib.h"

#include <gtest/gtest.h>

#include <vector>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "metafile_test_support.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

namespace wmf = gdi::wmf;

// Appends the low byte first. A colour 0x00RRGGBB therefore lands as blue, green, red, 0, the
// order a colour table stores.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A BITMAPINFOHEADER, the colour table (0x00RRGGBB each) and the rows.
std::vector<uint8_t> dib(int32_t width, int32_t height, uint16_t bits,
                         const std::vector<uint32_t>& colours, const std::vector<uint8_t>& rows,
                         uint32_t compression = 0) {
    // The fields fill exactly the 40 bytes announced in the first one. The tests below patch them
    // by offset: the header size is at byte 0 and the height at byte 8.
    std::vector<uint8_t> b;
    put32(b, 40);
    put32(b, static_cast<uint32_t>(width));
    // A negative height survives the cast as two's complement and marks rows stored from the top
    // down.
    put32(b, static_cast<uint32_t>(height));
    b.push_back(1), b.push_back(0);
    b.push_back(static_cast<uint8_t>(bits)), b.push_back(0);
    put32(b, compression);
    put32(b, 0);  // image size: writers leave it 0
    put32(b, 2835), put32(b, 2835);
    put32(b, static_cast<uint32_t>(colours.size()));
    put32(b, 0);
    for (uint32_t c : colours) put32(b, c);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;

// Each stored row is padded to 4 bytes, so two 24-bit pixels take 6 bytes and 2 of padding. In the
// 1-bit case 0x40 starts with the bits 0, 1, which gives black, red for the bottom row, and 0x80
// gives red, black for the top one. In the last case index 7 points past a table of one colour.
TEST(Dib, EveryDepthDecodesTopRowFirst) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> expected;  // 2 x 2, top row first
        // clang-format off
    } cases[] = {
        // Bottom-up (positive height): the first row stored is the bottom one.
        {"1 bit", dib(2, 2, 1, {kBlack, kRed}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), {kRed, kBlack, kBlack, kRed}},
        {"4 bits", dib(2, 2, 4, {kBlack, kRed, kGreen, kBlue}, {0x12, 0, 0, 0, 0x30, 0, 0, 0}),
         {kBlue, kBlack, kRed, kGreen}},
        {"8 bits", dib(2, 2, 8, {kBlack, kRed, kGreen}, {1, 2, 0, 0, 2, 1, 0, 0}), {kGreen, kRed, kRed, kGreen}},
        {"24 bits", dib(2, 2, 24, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}),
         {kBlue, kBlack, kRed, kGreen}},
        {"32 bits top-down", dib(2, -2, 32, {}, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}),
         {kRed, kGreen, kBlue, kBlack}},
        {"an index beyond the table is black", dib(2, -1, 8, {kRed}, {0, 7, 0, 0}), {kRed, kBlack}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto decoded = decodeDib(c.bytes);
        // Stops here when decoding fails, as the next line reads the result.
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->pixels.pixels, c.expected) << c.name;
    }
}

// Each input must be refused without an image. The sizes it claims cannot be relied on: 65536 x
// 65536 is 2 to the 32nd, a product that wraps to 0 in 32 bits.
TEST(Dib, HeadersThatLieOrKindsWeDoNotDrawAreRefused) {
    std::vector<uint8_t> lyingSize = dib(2, 2, 24, {}, std::vector<uint8_t>(16, 0));
    // Changes only the low byte of the header size, from 40 to 200, while the data holds 56 bytes.
    lyingSize[0] = 200;  // a header bigger than the data
    std::vector<uint8_t> tooTall = dib(2, 2, 24, {}, std::vector<uint8_t>(16, 0));
    // Raises the height from 2 to 100, which would need 800 bytes of rows where 16 are present.
    tooTall[8] = 100;  // rows that are not there
    std::vector<uint8_t> cutHeader = dib(2, 2, 24, {}, {});
    // Cuts inside the 40-byte header, so its later fields are absent.
    cutHeader.resize(30);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // clang-format off
    } cases[] = {
        {"empty", {}},
        {"header cut short", cutHeader},
        {"header size beyond the data", lyingSize},
        {"rows beyond the data", tooTall},
        {"the last row cut short", dib(2, 2, 24, {}, std::vector<uint8_t>(15, 0))},
        {"colour table beyond the data", dib(1, 1, 8, std::vector<uint32_t>(3, 0), {})},
        {"run-length compressed", dib(2, 2, 8, {kRed}, std::vector<uint8_t>(8, 0), 1)},
        {"16 bits", dib(2, 2, 16, {}, std::vector<uint8_t>(8, 0))},
        {"zero width", dib(0, 2, 24, {}, {})},
        {"zero height", dib(2, 0, 24, {}, {})},
        {"more pixels than we decode", dib(65536, 65536, 1, {kBlack, kRed}, std::vector<uint8_t>(64, 0))},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_FALSE(decodeDib(c.bytes)) << c.name;
}

// The parameters of a bitmap record as words, the bitmap after them.
std::vector<uint16_t> withDib(std::vector<uint16_t> params, const std::vector<uint8_t>& bitmap) {
    // Packs two bytes into a word, the first one low. An odd last byte is kept with a high byte of
    // 0.
    for (size_t i = 0; i < bitmap.size(); i += 2)
        params.push_back(
            static_cast<uint16_t>(bitmap[i] | (i + 1 < bitmap.size() ? bitmap[i + 1] << 8 : 0)));
    return params;
}

// A 2 x 2 bitmap, red and green over blue and black.
const std::vector<uint8_t> kQuad =
    dib(2, -2, 24, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0});

// The raster operation takes two words, low one first: 0x0020, 0x00CC is 0x00CC0020, a plain copy.
// Stretched from 2 to 20 pixels, each source pixel covers a 10 x 10 block, so (12, 12), (27, 12)
// and (12, 27) sample three different ones. A destination width of -20 from x = 30 covers the same
// 10..30 but swaps left and right, which puts green at the top left.
TEST(Dib, BitmapRecordsStretchOverTheirRectangle) {
    struct Case {
        const char* name;
        uint16_t function;
        std::vector<uint16_t> params;
        uint32_t topLeft, topRight, bottomLeft;  // pixels (12, 12), (27, 12), (12, 27)
        // clang-format off
    } cases[] = {
        // rop, usage, source h w y x, destination h w y x: all of it over 10..30.
        {"stretch", wmf::META_STRETCHDIB, withDib({0x0020, 0x00CC, 0, 2, 2, 0, 0, 20, 20, 10, 10}, kQuad), kRed,
         kGreen, kBlue},
        {"mirrored across", wmf::META_STRETCHDIB, withDib({0x0020, 0x00CC, 0, 2, 2, 0, 0, 20, uint16_t(-20), 10, 30}, kQuad),
         kGreen, kRed, kBlack},
        {"one source pixel", wmf::META_DIBSTRETCHBLT, withDib({0x0020, 0x00CC, 1, 1, 0, 1, 20, 20, 10, 10}, kQuad),
         kGreen, kGreen, kGreen},
        {"copied unscaled", wmf::META_DIBBITBLT, withDib({0x0020, 0x00CC, 0, 0, 20, 20, 10, 10}, dib(20, -20, 8, {kBlue}, std::vector<uint8_t>(400, 0))),
         kBlue, kBlue, kBlue},
        {"another operation is skipped", wmf::META_STRETCHDIB, withDib({0x0086, 0x00EE, 0, 2, 2, 0, 0, 20, 20, 10, 10}, kQuad),
         kWhite, kWhite, kWhite},
        {"palette indices are skipped", wmf::META_STRETCHDIB, withDib({0x0020, 0x00CC, 1, 2, 2, 0, 0, 20, 20, 10, 10}, kQuad),
         kWhite, kWhite, kWhite},
        {"a bitmap cut short is skipped", wmf::META_STRETCHDIB,
         withDib({0x0020, 0x00CC, 0, 2, 2, 0, 0, 20, 20, 10, 10}, std::vector<uint8_t>(kQuad.begin(), kQuad.end() - 4)),
         kWhite, kWhite, kWhite},
        {"no bitmap at all", wmf::META_DIBSTRETCHBLT, {0x0020, 0x00CC, 2, 2, 0, 0, 20, 20, 10, 10}, kWhite, kWhite, kWhite},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto bytes = metafile_test::WmfBuilder().record(c.function, c.params).bytes();
        const HMETAFILE mf = metafileFromBytes(bytes.data(), bytes.size());
        TestSurface t(40, 40);
        // A record that is skipped does not fail the picture: playing still succeeds and the
        // surface stays white.
        ASSERT_TRUE(PlayMetaFile(t.dc(), mf)) << c.name;
        EXPECT_EQ(t.at(12, 12), c.topLeft) << c.name;
        EXPECT_EQ(t.at(27, 12), c.topRight) << c.name;
        EXPECT_EQ(t.at(12, 27), c.bottomLeft) << c.name;
        EXPECT_EQ(t.at(5, 5), kWhite) << c.name;  // nothing outside the rectangle
        EXPECT_EQ(t.at(32, 32), kWhite) << c.name;
        // Pixels are 0x00RRGGBB, so the top byte has to stay 0 over the whole surface, also where
        // the bitmap was drawn.
        for (uint32_t p : t.snapshot()) ASSERT_EQ(p >> 24, 0u) << c.name;
        DeleteMetaFile(mf);
    }
}

}  // namespace
}  // namespace gdi::testing
