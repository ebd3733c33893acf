/*
 * Draws lines and shapes through GDI calls on small surfaces in memory and checks which pixels
 * took ink. The LineTo tests fix the rules for thin lines: which end is left out, how ties fall,
 * and what clipping and huge coordinates may change; the Pens tests cover dotted, null, wide and
 * scaled pens. Nearly all draw through the DC of a TestSurface and read its pixels back, while the
 * last makes a DC over a Surface that it replaces between lines. The order of calls matters, since
 * LineTo starts at the current position and leaves it at its own end.
 */
#include <cstdlib>

#include "test_surface.h"

namespace gdi::testing {
namespace {

// The direction counts: a thin line lights its first point and leaves out its second.
struct Segment {
    int x0, y0, x1, y1;
};

// Every octant, both axes, diagonals.
// clang-format off
const Segment kOctants[] = {
    {10, 10, 18, 13}, {10, 10, 13, 18}, {10, 10, 7, 18},  {10, 10, 2, 13},
    {10, 10, 2, 7},   {10, 10, 7, 2},   {10, 10, 13, 2},  {10, 10, 18, 7},
    {10, 10, 18, 10}, {10, 10, 10, 18}, {10, 10, 2, 10},  {10, 10, 10, 2},
    {10, 10, 18, 18}, {10, 10, 2, 2},   {10, 10, 18, 2},  {10, 10, 2, 18},
};
// clang-format on

TEST(LineTo, LeavesOutTheLastPixelInEveryOctant) {
    for (const Segment& s : kOctants) {
        // The segments start at the centre (10, 10) and reach no further than 2 or 18, so nothing
        // is lost at the edges of the surface.
        TestSurface t(21, 21);
        MoveTo(t.dc(), s.x0, s.y0);
        LineTo(t.dc(), s.x1, s.y1);
        SCOPED_TRACE(::testing::Message() << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1);
        EXPECT_TRUE(t.inked(s.x0, s.y0));
        EXPECT_FALSE(t.inked(s.x1, s.y1));
        // One pixel for each step along the longer axis: (10, 10) to (18, 13) lights the 8 columns
        // from 10 to 17.
        EXPECT_EQ(t.countInked(), std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0)));
    }
}

// From (0, 0) to (4, 2) the line is at y = 0.5 when x = 1, as near to row 0 as to row 1, and row 0
// must win. Drawn from (4, 2) back, it is at y = 1.5 when x = 3 and row 1 wins, so the choice does
// not depend on the direction.
TEST(LineTo, TiesLightTheUpperOrLeftPixelWhicheverWayTheLineRuns) {
    // The lit and the dark pixel are the two candidates at one step of the line, equally far from
    // it.
    struct TieCase {
        Segment line;
        int litX, litY, darkX, darkY;
    };
    // Half way between two pixels: x-major lines take the upper, y-major
    // lines the left one.
    // clang-format off
    const TieCase cases[] = {
        {{0, 0, 4, 2}, 1, 0, 1, 1}, {{4, 2, 0, 0}, 3, 1, 3, 2},
        {{0, 0, 2, 4}, 0, 1, 1, 1}, {{2, 4, 0, 0}, 1, 3, 2, 3},
        {{0, 2, 4, 0}, 1, 1, 1, 2}, {{2, 0, 0, 4}, 1, 1, 2, 1},
    };
    // clang-format on
    for (const TieCase& c : cases) {
        TestSurface t(6, 6);
        MoveTo(t.dc(), c.line.x0, c.line.y0);
        LineTo(t.dc(), c.line.x1, c.line.y1);
        SCOPED_TRACE(::testing::Message()
                     << c.line.x0 << "," << c.line.y0 << " -> " << c.line.x1 << "," << c.line.y1);
        EXPECT_TRUE(t.inked(c.litX, c.litY));
        EXPECT_FALSE(t.inked(c.darkX, c.darkY));
    }
}

TEST(LineTo, ReversedLineHasTheSamePixelsBetweenItsEnds) {
    for (const Segment& s : kOctants) {
        TestSurface forward(21, 21), backward(21, 21);
        MoveTo(forward.dc(), s.x0, s.y0);
        LineTo(forward.dc(), s.x1, s.y1);
        // Each direction lights its own start and omits its end, so the starts are whitened before
        // comparing. For (10, 10) to (18, 13) both pictures then hold just columns 11 to 17.
        SetPixel(forward.dc(), s.x0, s.y0, RGB(255, 255, 255));
        MoveTo(backward.dc(), s.x1, s.y1);
        LineTo(backward.dc(), s.x0, s.y0);
        SetPixel(backward.dc(), s.x1, s.y1, RGB(255, 255, 255));
        EXPECT_EQ(forward.picture(), backward.picture());
    }
}

TEST(LineTo, ConsecutiveSegmentsJoinWithoutGapsOrOverlap) {
    TestSurface t(20, 20);
    // R2_NOT inverts what is there, so a pixel drawn twice would turn white again and lower the
    // count.
    SetROP2(t.dc(), R2_NOT);
    MoveTo(t.dc(), 2, 2);
    LineTo(t.dc(), 12, 5);
    LineTo(t.dc(), 15, 15);
    LineTo(t.dc(), 2, 2);
    // With R2_NOT an overlap would restore a pixel to white; each vertex is
    // the start of exactly one segment.
    EXPECT_EQ(t.countInked(), 10 + 10 + 13);
    // A shared vertex is left out by the segment that ends there and lit by the one that starts
    // there.
    EXPECT_TRUE(t.inked(12, 5));
    EXPECT_TRUE(t.inked(15, 15));
}

// The start is also the end, which a thin line leaves out. A wide pen behaves differently and
// draws a dot.
TEST(LineTo, ZeroLengthThinLineDrawsNothing) {
    TestSurface t(8, 8);
    MoveTo(t.dc(), 3, 3);
    LineTo(t.dc(), 3, 3);
    EXPECT_EQ(t.countInked(), 0);
}

TEST(LineTo, MovesTheCurrentPosition) {
    TestSurface t(8, 8);
    MoveTo(t.dc(), 1, 2);
    LineTo(t.dc(), 5, 2);
    // MoveTo returns the position it replaces, with x in the low word and y in the high word.
    const DWORD previous = MoveTo(t.dc(), 0, 0);
    EXPECT_EQ(LOWORD(previous), 5);
    EXPECT_EQ(HIWORD(previous), 2);
}

TEST(LineTo, ClippedLineKeepsTheUnclippedPixels) {
    // A clip must not bend a line: compare with the same line drawn whole.
    const Segment cases[] = {
        {-50, -7, 70, 31}, {25, -40, 3, 60}, {-3, 12, 44, 13}, {60, 60, -20, -5}};
    for (const Segment& s : cases) {
        // The shift by 100 brings every segment wholly inside the big surface, for example x from
        // -50 to 50. The small surface then matches columns and rows 100 to 139 of the big one.
        // The nearly flat segment is the most telling: its single step in y would move if the line
        // were worked out anew from its cut ends.
        TestSurface big(240, 240);
        MoveTo(big.dc(), s.x0 + 100, s.y0 + 100);
        LineTo(big.dc(), s.x1 + 100, s.y1 + 100);
        TestSurface clipped(40, 40);
        MoveTo(clipped.dc(), s.x0, s.y0);
        LineTo(clipped.dc(), s.x1, s.y1);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(clipped.inked(x, y), big.inked(x + 100, y + 100)) << x << "," << y;
    }
}

TEST(LineTo, StaysInsideTheDcClip) {
    // With the origin at (5, 5) the diagonal covers surface pixels 0 to 29, so it enters and
    // leaves the clip of 10 to 20. The ink bounds exclude right and bottom, hence 20 is allowed
    // there.
    TestSurface t(30, 30, 5, 5, RECT{10, 10, 20, 20});
    MoveTo(t.dc(), -5, -5);
    LineTo(t.dc(), 25, 25);
    Rectangle(t.dc(), -5, 0, 30, 10);
    const RECT ink = t.inkBounds();
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 20);
    EXPECT_LE(ink.bottom, 20);
    EXPECT_TRUE(t.inked(16, 16));  // device (11, 11) at origin (5, 5)
}

TEST(LineTo, HugeCoordinatesNeitherCrashNorWrap) {
    TestSurface t(50, 50);
    // The ends lie at the limits of 16-bit coordinates, so one line spans 65534 units, more than
    // 16 bits can hold as a signed number.
    const Segment cases[] = {{-32767, 25, 32767, 25},
                             {25, -32767, 25, 32767},
                             {-32767, -32767, 32767, 32767},
                             {32767, 32767, 32767, -32767},
                             {-32767, 40, 32767, 40}};
    for (const Segment& s : cases) {
        MoveTo(t.dc(), s.x0, s.y0);
        LineTo(t.dc(), s.x1, s.y1);
    }
    EXPECT_TRUE(t.inked(0, 25) && t.inked(49, 25));
    EXPECT_TRUE(t.inked(25, 0) && t.inked(25, 49));
    EXPECT_TRUE(t.inked(10, 10));
    // Scaled far beyond 16 bits.
    SetMapMode(t.dc(), MM_ANISOTROPIC);
    SetWindowExt(t.dc(), 1, 1);
    // 32767 times 30000 is 983,010,000. The distance between the two ends, 1,966,020,000, still
    // fits a signed 32-bit number, but twice that distance does not.
    SetViewportExt(t.dc(), 30000, 30000);
    MoveTo(t.dc(), -32767, 0);
    LineTo(t.dc(), 32767, 0);
    Ellipse(t.dc(), -32767, -32767, 32767, 32767);
    Rectangle(t.dc(), -32767, -32767, 32767, 32767);
    // For the scaled shapes, getting here is the check; their pixels are not examined.
    SUCCEED();
}

struct StyleCase {
    int bkMode;
    // The pixel value expected between the dots: the background colour when opaque, the untouched
    // white when transparent.
    uint32_t gap;
};

TEST(Pens, DottedPenGapsFollowTheBackgroundMode) {
    for (const StyleCase& c : {StyleCase{OPAQUE, 0x0000FF}, StyleCase{TRANSPARENT, kWhite}}) {
        TestSurface t(40, 3);
        HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
        SelectObject(t.dc(), pen);
        SetBkMode(t.dc(), c.bkMode);
        SetBkColor(t.dc(), RGB(0, 0, 255));
        MoveTo(t.dc(), 0, 1);
        // The end is left out, so ending at 40 covers columns 0 to 39, the full width.
        LineTo(t.dc(), 40, 1);
        int on = 0, gaps = 0;
        for (int x = 0; x < 40; ++x) {
            // Surface pixels hold red in the high byte, so RGB(255, 0, 0) reads back as 0xFF0000.
            if (t.at(x, 1) == 0xFF0000)
                ++on;
            else if (t.at(x, 1) == c.gap)
                ++gaps;
        }
        EXPECT_EQ(on + gaps, 40);
        EXPECT_GT(on, 10);
        EXPECT_GT(gaps, 10);
        EXPECT_EQ(t.at(0, 1), 0xFF0000u);  // a dot starts the line
        SelectObject(t.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(Pens, NullPenDrawsNothing) {
    TestSurface t(10, 10);
    SelectObject(t.dc(), GetStockObject(NULL_PEN));
    // Without a brush the shapes have no interior either, so neither outline nor fill may leave
    // ink.
    SelectObject(t.dc(), GetStockObject(NULL_BRUSH));
    MoveTo(t.dc(), 0, 0);
    LineTo(t.dc(), 9, 9);
    Rectangle(t.dc(), 1, 1, 8, 8);
    Ellipse(t.dc(), 1, 1, 8, 8);
    EXPECT_EQ(t.countInked(), 0);
}

// A width of 7 reaches 3 pixels to each side of row 20, so rows 17 to 23. The end column 30 is
// covered, unlike with a thin line. The corner (7, 17) is about 4.2 pixels from the end point,
// outside the radius of 3.5.
TEST(Pens, WidePenIsSolidAndRound) {
    TestSurface t(40, 40);
    HPEN pen = CreatePen(PS_DOT, 7, RGB(0, 0, 0));  // wide dotted draws solid
    SelectObject(t.dc(), pen);
    MoveTo(t.dc(), 10, 20);
    LineTo(t.dc(), 30, 20);
    // Solid band of 7 rows along the segment.
    for (int x = 10; x <= 30; ++x)
        for (int y = 17; y <= 23; ++y) ASSERT_TRUE(t.inked(x, y)) << x << "," << y;
    EXPECT_FALSE(t.inked(20, 16));
    EXPECT_FALSE(t.inked(20, 24));
    // Round ends: reach 3 pixels beyond the end on the axis, not at the corners.
    EXPECT_TRUE(t.inked(7, 20));
    EXPECT_TRUE(t.inked(33, 20));
    EXPECT_FALSE(t.inked(7, 17));
    EXPECT_FALSE(t.inked(33, 23));
    SelectObject(t.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(Pens, WideZeroLengthLineIsARoundDot) {
    TestSurface t(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
    SelectObject(t.dc(), pen);
    MoveTo(t.dc(), 10, 10);
    LineTo(t.dc(), 10, 10);
    // Width 5 around 10 covers 8 to 12, and the exclusive right and bottom make that 13.
    EXPECT_EQ(t.inkBounds(), (RECT{8, 8, 13, 13}));
    EXPECT_FALSE(t.inked(8, 8));  // corners cut
    EXPECT_TRUE(t.inked(10, 8));
    DeleteObject(pen);
}

// An even width has no middle row, so only the number of rows is checked, not the side on which
// the extra one falls.
TEST(Pens, EvenWidthCoversThatManyRows) {
    for (int width : {2, 4, 6}) {
        TestSurface t(30, 30);
        HPEN pen = CreatePen(PS_SOLID, width, 0);
        SelectObject(t.dc(), pen);
        MoveTo(t.dc(), 5, 15);
        LineTo(t.dc(), 25, 15);
        int rows = 0;
        for (int y = 0; y < 30; ++y) rows += t.inked(15, y);
        EXPECT_EQ(rows, width);
        DeleteObject(pen);
    }
}

TEST(Pens, WidthScalesWithTheMapping) {
    TestSurface t(60, 60);
    SetMapMode(t.dc(), MM_ANISOTROPIC);
    SetWindowExt(t.dc(), 10, 10);
    SetViewportExt(t.dc(), 30, 30);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);  // 3 device pixels
    SelectObject(t.dc(), pen);
    // In device pixels this runs from (6, 30) to (54, 30), so column 30 crosses the band well away
    // from its ends.
    MoveTo(t.dc(), 2, 10);
    LineTo(t.dc(), 18, 10);
    int rows = 0;
    for (int y = 0; y < 60; ++y) rows += t.inked(30, y);
    EXPECT_EQ(rows, 3);
    DeleteObject(pen);
}

// A window's back buffer is resized and moved in place under a DC that
// keeps drawing: each line goes to the buffer as it is then, within its size.
TEST(LineTo, FollowsTheSurfaceChangedBeneathTheDc) {
    std::vector<uint32_t> large(20 * 20, kWhite), small(8 * 8, kWhite);
    Surface surface{large.data(), 20, 20, 20};
    // The DC is given the address of surface, and the assignments below change what it draws into.
    // The variable must therefore outlive the DC.
    const HDC dc = createSurfaceDC(&surface, 0, 0, RECT{0, 0, 20, 20});
    MoveTo(dc, 0, 5);
    LineTo(dc, 19, 5);
    EXPECT_EQ(large[5 * 20 + 18], kBlack);
    // The DC's clip is still 20 by 20, so the line must now be cut by the new width of 8.
    surface = Surface{small.data(), 8, 8, 8};
    MoveTo(dc, 0, 2);
    LineTo(dc, 19, 2);
    EXPECT_EQ(small[2 * 8 + 7], kBlack);
    EXPECT_EQ(large[2 * 20 + 3], kWhite) << "drawn into the old buffer";
    // Column 8 of row 2 would land at index 24, which is the first pixel of row 3.
    EXPECT_EQ(small[3 * 8 + 0], kWhite) << "beyond the row, or wrapped past the new width";
    surface = Surface{large.data(), 20, 20, 20};
    MoveTo(dc, 0, 9);
    LineTo(dc, 19, 9);
    EXPECT_EQ(large[9 * 20 + 18], kBlack);
    // A clip set between two lines cuts the second.
    IntersectClipRect(dc, 0, 0, 4, 20);
    MoveTo(dc, 0, 12);
    LineTo(dc, 19, 12);
    // The clip's right edge is exclusive: column 3 is the last one drawn.
    EXPECT_EQ(large[12 * 20 + 3], kBlack);
    EXPECT_EQ(large[12 * 20 + 4], kWhite);
    DeleteDC(dc);
}

}  // namespace
}  // namespace gdi::testing
