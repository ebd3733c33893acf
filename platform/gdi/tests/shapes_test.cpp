/*
 * Draws shapes through the GDI calls on small white surfaces and reads the pixels back. The shape
 * tests compare the bounds of the ink or single pixels with what the coordinates promise, right
 * and bottom edges being exclusive. The raster operation tests either draw twice and compare
 * snapshots, or compare one pixel with the result of the bitwise formula. Ink means any pixel that
 * is not white, so drawing in white does not show up in these checks.
 */
#include <functional>

#include "test_surface.h"

namespace gdi::testing {
namespace {

struct BoxCase {
    int left, top, right, bottom;
};

// The second box is the first with its corners swapped and must give the same ink, {2, 2, 12, 9}.
// The others include a single pixel and boxes one or two pixels thick.
const BoxCase kBoxes[] = {
    {2, 2, 12, 9}, {12, 9, 2, 2},  {3, 3, 4, 4},  {3, 3, 5, 12},
    {1, 4, 25, 6}, {0, 0, 30, 30}, {5, 5, 6, 20},
};

TEST(Shapes, RectangleAndEllipseStayInsideRightAndBottom) {
    for (const BoxCase& b : kBoxes) {
        for (bool ellipse : {false, true}) {
            // Each shape gets a new surface, since ink left by an earlier one would widen the
            // bounds.
            TestSurface t(32, 32);
            SelectObject(t.dc(), GetStockObject(NULL_BRUSH));
            if (ellipse)
                Ellipse(t.dc(), b.left, b.top, b.right, b.bottom);
            else
                Rectangle(t.dc(), b.left, b.top, b.right, b.bottom);
            SCOPED_TRACE(::testing::Message() << (ellipse ? "Ellipse " : "Rectangle ") << b.left
                                              << "," << b.top << "," << b.right << "," << b.bottom);
            // Corners ordered, outline touching all four sides from inside.
            const RECT expected{static_cast<int16_t>(std::min(b.left, b.right)),
                                static_cast<int16_t>(std::min(b.top, b.bottom)),
                                static_cast<int16_t>(std::max(b.left, b.right)),
                                static_cast<int16_t>(std::max(b.top, b.bottom))};
            EXPECT_EQ(t.inkBounds(), expected);
        }
    }
}

TEST(Shapes, RectangleFillsInsideItsOutline) {
    TestSurface t(10, 10);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(t.dc(), brush);
    // Covers columns 1 to 5 and rows 1 to 4. The outline takes the outer ring, which leaves
    // columns 2 to 4 and rows 2 to 3 for the fill; the checks read opposite corners of both.
    Rectangle(t.dc(), 1, 1, 6, 5);
    EXPECT_EQ(t.at(1, 1), kBlack);
    EXPECT_EQ(t.at(5, 4), kBlack);
    EXPECT_EQ(t.at(2, 2), 0x00FF00u);
    EXPECT_EQ(t.at(4, 3), 0x00FF00u);
    EXPECT_FALSE(t.inked(6, 5));
    // Without a pen the fill stops short of the right and bottom edges.
    SelectObject(t.dc(), GetStockObject(NULL_PEN));
    Rectangle(t.dc(), 7, 7, 10, 10);
    // The first rectangle ends at column 5, so this edge comes from the second one, whose last
    // filled column is 8 and not 9.
    EXPECT_EQ(t.inkBounds().right, 9);
    EXPECT_EQ(t.at(8, 8), 0x00FF00u);
    EXPECT_FALSE(t.inked(9, 9));
    DeleteObject(brush);
}

// In turn: a box without any extent, one without height and an ellipse without width.
TEST(Shapes, DegenerateShapesDrawNothing) {
    TestSurface t(10, 10);
    Rectangle(t.dc(), 4, 4, 4, 4);
    Rectangle(t.dc(), 2, 3, 8, 3);
    Ellipse(t.dc(), 5, 1, 5, 9);
    EXPECT_EQ(t.countInked(), 0);
}

TEST(Shapes, EllipseIsSymmetric) {
    TestSurface t(21, 15);
    Ellipse(t.dc(), 0, 0, 21, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 21; ++x) {
            // Column x mirrors to 20 - x and row y to 14 - y. The odd size gives a single middle
            // column, 10, and a single middle row, 7, where the outline must touch the edges.
            // ASSERT stops at the first mismatch instead of reporting hundreds of pixels.
            ASSERT_EQ(t.inked(x, y), t.inked(20 - x, y)) << x << "," << y;
            ASSERT_EQ(t.inked(x, y), t.inked(x, 14 - y)) << x << "," << y;
        }
    EXPECT_TRUE(t.inked(10, 0));
    EXPECT_TRUE(t.inked(0, 7));
    EXPECT_FALSE(t.inked(0, 0));
}

// Outline drawers with the hollow brush; R2_NOT twice must restore every
// pixel, so each must touch every pixel of its outline exactly once.
// clang-format off
const std::pair<const char*, std::function<void(HDC)>> kOutlines[] = {
    {"rectangle", [](HDC dc) { Rectangle(dc, 3, 4, 27, 19); }},
    {"thin rectangle", [](HDC dc) { Rectangle(dc, 3, 4, 4, 19); }},
    {"flat rectangle", [](HDC dc) { Rectangle(dc, 3, 4, 20, 5); }},
    {"pixel rectangle", [](HDC dc) { Rectangle(dc, 3, 4, 4, 5); }},
    {"ellipse", [](HDC dc) { Ellipse(dc, 2, 2, 28, 21); }},
    {"odd ellipse", [](HDC dc) { Ellipse(dc, 2, 2, 27, 22); }},
    {"flat ellipse", [](HDC dc) { Ellipse(dc, 1, 10, 29, 13); }},
    {"tiny ellipse", [](HDC dc) { Ellipse(dc, 5, 5, 7, 8); }},
    {"arc", [](HDC dc) { Arc(dc, 2, 2, 28, 21, 28, 2, 2, 21); }},
    {"arc through 0", [](HDC dc) { Arc(dc, 2, 2, 28, 21, 15, 21, 15, 2); }},
    {"full arc", [](HDC dc) { Arc(dc, 2, 2, 28, 21, 28, 11, 28, 11); }},
    {"line", [](HDC dc) { MoveTo(dc, 1, 1); LineTo(dc, 28, 17); }},
    {"polyline", [](HDC dc) {
         const POINT p[] = {{1, 1}, {20, 5}, {10, 20}, {1, 1}};
         Polyline(dc, p, 4);
     }},
    {"clipped ellipse", [](HDC dc) { Ellipse(dc, -10, -5, 25, 40); }},
    // An inverted rectangle with a brush: fill and outline are disjoint.
    {"filled rectangle", [](HDC dc) {
         // The old brush is put back afterwards because the test runs each drawer twice on the
         // same DC.
         HGDIOBJ old = SelectObject(dc, GetStockObject(GRAY_BRUSH));
         Rectangle(dc, 3, 4, 27, 19);
         SelectObject(dc, old);
     }},
    {"filled ellipse", [](HDC dc) {
         HGDIOBJ old = SelectObject(dc, GetStockObject(GRAY_BRUSH));
         Ellipse(dc, 2, 2, 27, 22);
         SelectObject(dc, old);
     }},
    {"dotted rectangle", [](HDC dc) {
         HPEN pen = CreatePen(PS_DOT, 1, 0);
         HGDIOBJ old = SelectObject(dc, pen);
         Rectangle(dc, 3, 4, 27, 19);
         // The pen must leave the DC before it is deleted, as the DC goes on being used.
         SelectObject(dc, old);
         DeleteObject(pen);
     }},
    {"wide line", [](HDC dc) {
         HPEN pen = CreatePen(PS_SOLID, 5, 0);
         HGDIOBJ old = SelectObject(dc, pen);
         const POINT p[] = {{4, 4}, {20, 8}, {6, 18}};
         Polyline(dc, p, 3);
         Ellipse(dc, 5, 5, 25, 20);
         SelectObject(dc, old);
         DeleteObject(pen);
     }},
};
// clang-format on

TEST(RasterOps, NotTwiceRestoresEveryPixel) {
    for (const auto& [name, draw] : kOutlines) {
        TestSurface t(30, 23);
        // A coloured pixel, which lies inside the filled shapes, so that restoring is also tested
        // on a value other than white.
        SetPixel(t.dc(), 7, 7, RGB(10, 200, 30));
        SelectObject(t.dc(), GetStockObject(NULL_BRUSH));
        SetROP2(t.dc(), R2_NOT);
        const std::vector<uint32_t> before = t.snapshot();
        draw(t.dc());
        // The pixel set above already counts as one, so more than one means that the drawer left
        // ink of its own. The pixel rectangle just meets this with 2.
        EXPECT_GT(t.countInked(), 1) << name;
        draw(t.dc());
        EXPECT_EQ(t.snapshot(), before) << name;
    }
}

TEST(RasterOps, DrawFocusRectTwiceRestores) {
    TestSurface t(20, 20);
    const RECT r{2, 3, 17, 15};
    const std::vector<uint32_t> before = t.snapshot();
    DrawFocusRect(t.dc(), &r);
    // The bounds must equal r even though the border is dotted, so dots have to reach all four
    // sides.
    EXPECT_EQ(t.inkBounds(), (RECT{2, 3, 17, 15}));
    EXPECT_NE(t.inked(2, 3), t.inked(3, 3));  // dotted
    DrawFocusRect(t.dc(), &r);
    EXPECT_EQ(t.snapshot(), before);
}

// The colours are surface pixels, 0x00RRGGBB, and not COLORREFs, which hold red in the low byte.
struct RopCase {
    int rop;
    uint32_t dest, pen, expected;
};

TEST(RasterOps, AllSixteenBinaryOperations) {
    // The top bytes alone, 0xF0 and 0xAA, contain all four pairings of a destination bit with a
    // pen bit, so no two of the sixteen operations give the same result. R2_XORPEN, for instance,
    // gives 0x5AC3A5.
    const uint32_t d = 0x00F0CC55, p = 0x00AA0FF0;
    // clang-format off
    const RopCase cases[] = {
        {R2_BLACK, d, p, 0},
        {R2_NOTMERGEPEN, d, p, ~(d | p) & 0xFFFFFF},
        {R2_MASKNOTPEN, d, p, d & ~p & 0xFFFFFF},
        {R2_NOTCOPYPEN, d, p, ~p & 0xFFFFFF},
        {R2_MASKPENNOT, d, p, p & ~d & 0xFFFFFF},
        {R2_NOT, d, p, ~d & 0xFFFFFF},
        {R2_XORPEN, d, p, d ^ p},
        {R2_NOTMASKPEN, d, p, ~(d & p) & 0xFFFFFF},
        {R2_MASKPEN, d, p, d & p},
        {R2_NOTXORPEN, d, p, ~(d ^ p) & 0xFFFFFF},
        {R2_NOP, d, p, d},
        {R2_MERGENOTPEN, d, p, (d | ~p) & 0xFFFFFF},
        {R2_COPYPEN, d, p, p},
        {R2_MERGEPENNOT, d, p, (p | ~d) & 0xFFFFFF},
        {R2_MERGEPEN, d, p, d | p},
        {R2_WHITE, d, p, 0xFFFFFF},
    };
    // clang-format on
    for (const RopCase& c : cases) {
        TestSurface t(4, 1, c.dest);
        // The pen takes a COLORREF, so the pixel value has to be converted first.
        HPEN pen = CreatePen(PS_SOLID, 1, colorFromPixel(c.pen));
        SelectObject(t.dc(), pen);
        SetROP2(t.dc(), c.rop);
        EXPECT_EQ(GetROP2(t.dc()), c.rop);
        MoveTo(t.dc(), 0, 0);
        LineTo(t.dc(), 3, 0);
        EXPECT_EQ(t.at(1, 0), c.expected) << "rop " << c.rop;
        // LineTo leaves out its end point: the line covers pixels 0 to 2, and pixel 3 must keep
        // the old value.
        EXPECT_EQ(t.at(3, 0), c.dest) << "rop " << c.rop;
        SelectObject(t.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(Shapes, ArcRunsCounterclockwiseFromStartToEnd) {
    TestSurface t(41, 41);
    // From the ray to the right to the ray upwards: the top-right quarter.
    Arc(t.dc(), 0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_TRUE(t.inked(40, 20));
    // The circle has its centre at (20, 20) and a radius of 20, so its 45-degree point is about 14
    // pixels away on each axis: (34, 6). The three mirrored points lie in the other quarters and
    // must stay white.
    EXPECT_TRUE(t.inked(34, 6));
    EXPECT_FALSE(t.inked(6, 6));
    EXPECT_FALSE(t.inked(34, 34));
    EXPECT_FALSE(t.inked(6, 34));
    const RECT ink = t.inkBounds();
    EXPECT_GE(ink.left, 20);
    // The bottom is exclusive, so 21 allows ink down to row 20, the row of the centre.
    EXPECT_LE(ink.bottom, 21);
}

TEST(Shapes, PolygonFillModes) {
    // A pentagram: the centre is inside with WINDING, outside with ALTERNATE.
    const POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        TestSurface t(40, 40);
        SelectObject(t.dc(), GetStockObject(BLACK_BRUSH));
        // Without an outline only the fill mode decides which pixels get ink.
        SelectObject(t.dc(), GetStockObject(NULL_PEN));
        SetPolyFillMode(t.dc(), mode);
        Polygon(t.dc(), star, 5);
        // The edges go round the centre twice. Two is even, so ALTERNATE leaves it empty, but not
        // zero, so WINDING fills it. The tips are enclosed once and are filled in both modes.
        EXPECT_EQ(t.inked(20, 20), mode == WINDING);
        EXPECT_TRUE(t.inked(20, 8));  // a point of the star
        EXPECT_FALSE(t.inked(3, 30));
    }
}

// Other programs' pens carry end-cap and join flags beside the style.
TEST(Shapes, PenFlagsBesideTheStyle) {
    const struct {
        UINT style;
        // Whether CreatePenIndirect is expected to return a handle; a refused style has no line to
        // check.
        bool made;
        int inked;  // of the ten pixels of the line
        // clang-format off
    } cases[] = {
        {PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, true, 10},
        {PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, true, 10},
        {PS_DOT | PS_ENDCAP_FLAT, true, 6},  // 3 on, 3 off, from the first pixel
        {PS_NULL | PS_JOIN_MITER, true, 0},
        {0x0010, false, 0},   // no such flag
        {0x0300, false, 0},   // no such end cap
        {PS_INSIDEFRAME + 1, false, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        const LOGPEN logical{c.style, {1, 0}, RGB(0, 0, 0)};
        const HPEN pen = CreatePenIndirect(&logical);
        EXPECT_EQ(pen != 0, c.made) << std::hex << c.style;
        if (!pen) continue;
        TestSurface t(20, 5);
        SelectObject(t.dc(), pen);
        MoveTo(t.dc(), 0, 2);
        // The end point is not drawn, so the line covers columns 0 to 9, ten pixels.
        LineTo(t.dc(), 10, 2);
        int inked = 0;
        // For the dotted pen the ten pixels hold the dashes 0 to 2 and 6 to 8, which makes 6.
        for (int x = 0; x < 10; ++x) inked += t.inked(x, 2);
        EXPECT_EQ(inked, c.inked) << std::hex << c.style;
        SelectObject(t.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

// A wide pen's end caps on the raster device: round and square ends reach
// half the width beyond the end point, flat ones stop there; corners of a
// polyline join round whatever the caps.
TEST(Shapes, WidePenEndCaps) {
    const struct {
        UINT cap;
        bool beyondEnd;
    } cases[] = {{PS_ENDCAP_ROUND, true}, {PS_ENDCAP_SQUARE, true}, {PS_ENDCAP_FLAT, false}};
    for (const auto& c : cases) {
        TestSurface t(60, 40);
        const LOGPEN logical{PS_SOLID | c.cap, {9, 0}, RGB(0, 0, 0)};
        const HPEN pen = CreatePenIndirect(&logical);
        SelectObject(t.dc(), pen);
        // Goes right, then down. A pen 9 wide reaches 4 pixels to either side of its centre line,
        // so the probes 3 pixels beyond each end, at (7, 10) and (40, 33), are inked only if the
        // cap extends the line.
        const POINT corner[] = {{10, 10}, {40, 10}, {40, 30}};
        Polyline(t.dc(), corner, 3);
        EXPECT_TRUE(t.inked(20, 10)) << std::hex << c.cap;
        EXPECT_EQ(t.inked(7, 10), c.beyondEnd) << std::hex << c.cap << ": before the start";
        EXPECT_EQ(t.inked(40, 33), c.beyondEnd) << std::hex << c.cap << ": after the end";
        // This pixel is right of the horizontal stroke's end and above the vertical stroke's
        // start, so only the join can ink it. It is about 3.6 pixels from the corner, within the
        // pen's half width of 4.5.
        EXPECT_TRUE(t.inked(43, 8)) << std::hex << c.cap << ": the corner is joined";
        SelectObject(t.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(Shapes, FillRectIgnoresPenAndRopAndExcludesRightBottom) {
    TestSurface t(10, 10);
    // If FillRect obeyed this mode, the white pixels would turn black instead of blue.
    SetROP2(t.dc(), R2_NOT);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    const RECT r{2, 3, 6, 8};
    EXPECT_EQ(FillRect(t.dc(), &r, brush), 1);
    EXPECT_EQ(t.inkBounds(), (RECT{2, 3, 6, 8}));
    EXPECT_EQ(t.at(2, 3), 0x0000FFu);
    DeleteObject(brush);
}

TEST(Shapes, SetPixelAndGetPixel) {
    TestSurface t(5, 5);
    EXPECT_EQ(SetPixel(t.dc(), 2, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(t.dc(), 2, 3), RGB(1, 2, 3));
    // The surface holds red in the high byte, 0x010203, where the COLORREF of the same colour is
    // 0x030201.
    EXPECT_EQ(t.at(2, 3), 0x010203u);
    // Column 7 and column -1 lie outside the 5 by 5 surface; both calls report that with all bits
    // set instead of a colour.
    EXPECT_EQ(GetPixel(t.dc(), 7, 1), 0xFFFFFFFFu);
    EXPECT_EQ(SetPixel(t.dc(), -1, 1, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace gdi::testing
