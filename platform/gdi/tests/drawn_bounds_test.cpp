// Where a metafile without a size of its own draws, on a device in MM_TEXT.
#include "gdi/drawn_bounds.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "metafile_test_support.h"
#include "win16/gdi.h"

namespace gdi {
namespace {

// Records the calls into a memory metafile and measures its bytes, with no device to draw on. The
// result is empty when nothing visible was drawn. It takes a plain function pointer, so the
// lambdas passed in cannot capture.
std::optional<Bounds> boundsOf(void (*draw)(HDC)) {
    const HDC dc = CreateMetaFile(nullptr);
    draw(dc);
    const HMETAFILE mf = CloseMetaFile(dc);
    // A reference and not a copy, so the metafile is deleted only after the bounds are computed.
    const std::vector<uint8_t>& bytes = *metafileBytes(mf);
    const auto bounds = drawnBounds(bytes.data(), bytes.size(), DeviceMetrics{});
    DeleteMetaFile(mf);
    return bounds;
}

TEST(DrawnBounds, CoverEveryKindOfDrawingWithThePensReach) {
    struct Case {
        const char* name;
        void (*draw)(HDC);
        int64_t left, top, right, bottom;
    } cases[] = {
        {"a thin line covers its end pixels",
         [](HDC dc) {
             MoveTo(dc, 10, 20);
             LineTo(dc, 50, 30);
         },
         10, 20, 51, 31},
        {"a wide pen reaches half its width out",
         [](HDC dc) {
             // Half of 10 is 5: left 10 - 5, top 20 - 5, right 50 + 5 + 1 and bottom 20 + 5 + 1,
             // as right and bottom are exclusive.
             SelectObject(dc, CreatePen(PS_SOLID, 10, 0));
             MoveTo(dc, 10, 20);
             LineTo(dc, 50, 20);
         },
         5, 15, 56, 26},
        {"shapes, negative coordinates among them",
         [](HDC dc) {
             // A rectangle's or ellipse's own right and bottom are already exclusive, so no 1 is
             // added to 120 and 140.
             Rectangle(dc, -30, 5, 10, 15);
             Ellipse(dc, 100, 100, 120, 140);
         },
         -30, 5, 120, 140},
        {"polygons and a pixel",
         [](HDC dc) {
             // The polygon reaches (25, 40), giving bottom 41; the pixel sets top 2 and right 60 +
             // 1.
             const POINT p[] = {{5, 5}, {25, 8}, {7, 40}};
             Polygon(dc, p, 3);
             SetPixel(dc, 60, 2, 0);
         },
         5, 2, 61, 41},
    };
    for (const Case& c : cases) {
        const auto b = boundsOf(c.draw);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->left, c.left) << c.name;
        EXPECT_EQ(b->top, c.top) << c.name;
        EXPECT_EQ(b->right, c.right) << c.name;
        EXPECT_EQ(b->bottom, c.bottom) << c.name;
    }
}

TEST(DrawnBounds, TextCoversItsCellAndNothingDrawnIsNoBox) {
    // A 40-pixel Arial (its face name in the last words), "Sample" from
    // its top left at (100, 50).
    std::vector<uint16_t> font = {uint16_t(-40),  0,  0, 0, 400, 0, 0, 0, 0, 'A' | 'r' << 8,
                                  'i' | 'a' << 8, 'l'};
    while (font.size() < 25) font.push_back(0);
    // Object 0 is the font just created. The text record holds the length, two characters per word
    // with the first in the low byte, then y before x.
    const auto bytes =
        metafile_test::WmfBuilder()
            .record(wmf::META_CREATEFONTINDIRECT, font)
            .record(wmf::META_SELECTOBJECT, {0})
            .record(wmf::META_TEXTOUT, {6, 'S' | 'a' << 8, 'm' | 'p' << 8, 'l' | 'e' << 8, 50, 100})
            .bytes();
    const auto text = drawnBounds(bytes.data(), bytes.size(), DeviceMetrics{});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->left, 100);
    EXPECT_EQ(text->top, 50);
    // Arial's advances: S 667, a 556, m 833, p 556, l 222, e 556 thousandths.
    EXPECT_NEAR(static_cast<double>(text->right), 100 + 40 * 3.39, 2);
    // The box is as high as the whole cell, about 1.15 em or 46 pixels, although the letters
    // themselves are lower.
    EXPECT_NEAR(static_cast<double>(text->bottom), 50 + 40 * 1.15, 3);

    // Records that only set state give no bounds, and neither does a line with the null pen.
    EXPECT_FALSE(boundsOf([](HDC dc) { SetWindowExt(dc, 100, 100); }));
    EXPECT_FALSE(boundsOf([](HDC dc) {
        SelectObject(dc, GetStockObject(NULL_PEN));
        MoveTo(dc, 0, 0);
        LineTo(dc, 10, 10);
    }));
    // Zero bytes form no metafile header, so they give no bounds either.
    const uint8_t junk[40] = {};
    EXPECT_FALSE(drawnBounds(junk, sizeof junk, DeviceMetrics{}));
}

}  // namespace
}  // namespace gdi
