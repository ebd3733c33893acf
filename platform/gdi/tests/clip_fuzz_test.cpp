/*
 * Drives a DC's drawing calls with ordinary and far out-of-range input, then checks which pixels
 * changed. The first test makes 3000 random calls under changing mappings, pens, brushes and
 * raster operations and scans the surface once at the end, so a stray pixel is reported by its
 * position and not by the call that made it. The second test puts the clip where the surface has
 * no pixels and expects no ink.
 */
#include <random>

#include "test_surface.h"

namespace gdi::testing {
namespace {

// Random primitives, pens, raster operations and mappings, some far out of
// range: nothing may land outside the DC's clip (the surface keeps a border
// around it), and nothing may read or write outside the surface.
TEST(Clipping, RandomDrawingNeverLeavesTheClip) {
    constexpr int kW = 64, kH = 48;
    const RECT clip{8, 6, 56, 42};
    // The clip leaves a border 8 pixels wide at the left and right (0..8, 56..64) and 6 high at
    // the top and bottom (0..6, 42..48).
    TestSurface t(kW, kH, 3, -2, clip);
    const HDC dc = t.dc();
    // The fixed seed repeats the same numbers on each run. Adding, removing or moving a pick
    // changes the calls that follow it.
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // One value in ten spans nearly the whole 16-bit range; the others, -20 to 80, lie on or near
    // the surface.
    auto coord = [&]() { return pick(0, 9) == 0 ? pick(-32767, 32767) : pick(-20, 80); };
    const int styles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                          PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    for (int i = 0; i < 3000; ++i) {
        if (i % 50 == 0) {
            SetMapMode(dc, pick(MM_TEXT, MM_ANISOTROPIC));
            // Extents start at 1, so none is zero, and the random signs mirror the axes.
            SetWindowExt(dc, pick(1, 300) * (pick(0, 1) ? 1 : -1), pick(1, 300));
            SetViewportExt(dc, pick(1, 300), pick(1, 300) * (pick(0, 1) ? 1 : -1));
            SetWindowOrg(dc, pick(-50, 50), pick(-50, 50));
        }
        HPEN pen = CreatePen(styles[pick(0, 6)], pick(0, 9) < 7 ? pick(0, 1) : pick(2, 40),
                             RGB(pick(0, 255), 0, 0));
        LOGBRUSH lb{static_cast<UINT>(pick(0, 2)), RGB(0, pick(0, 255), 0), pick(0, 5)};
        HBRUSH brush = CreateBrushIndirect(&lb);
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        SetROP2(dc, pick(R2_BLACK, R2_WHITE));
        SetBkMode(dc, pick(TRANSPARENT, OPAQUE));
        const POINT pts[] = {{static_cast<int16_t>(coord()), static_cast<int16_t>(coord())},
                             {static_cast<int16_t>(coord()), static_cast<int16_t>(coord())},
                             {static_cast<int16_t>(coord()), static_cast<int16_t>(coord())},
                             {static_cast<int16_t>(coord()), static_cast<int16_t>(coord())}};
        // The two corners are not sorted, so left may exceed right and top may exceed bottom.
        const RECT r{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
        switch (pick(0, 10)) {
            case 0:
                MoveTo(dc, coord(), coord());
                LineTo(dc, coord(), coord());
                break;
            case 1: Rectangle(dc, coord(), coord(), coord(), coord()); break;
            case 2: Ellipse(dc, coord(), coord(), coord(), coord()); break;
            case 3:
                Arc(dc, coord(), coord(), coord(), coord(), coord(), coord(), coord(), coord());
                break;
            case 4: Polyline(dc, pts, 4); break;
            case 5: Polygon(dc, pts, pick(2, 4)); break;
            case 6: FillRect(dc, &r, brush); break;
            case 7: DrawFocusRect(dc, &r); break;
            case 8: TextOut(dc, coord(), coord(), "Clip", 4); break;
            case 9: SetPixel(dc, coord(), coord(), 0); break;
            default: {
                // A copy, because the random flags can include DT_CALCRECT, which writes the
                // measured size back into the rectangle.
                RECT box = r;
                DrawText(dc, "A &wrapped line of text", -1, &box, pick(0, 0xFFF));
            }
        }
        // The stock objects go in first, so the pen and brush are no longer selected when they are
        // deleted.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(pen);
        DeleteObject(brush);
    }
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) {
                ASSERT_FALSE(t.inked(x, y)) << x << "," << y;
            }
        }
    }
    // A surface left blank would pass the scan above; this proves that something was drawn inside
    // the clip.
    EXPECT_GT(t.countInked(), 100);
}

TEST(Clipping, AClipOutsideTheSurfaceDrawsNothing) {
    TestSurface t(20, 20, 0, 0, RECT{30, 30, 40, 40});
    HPEN wide = CreatePen(PS_SOLID, 9, 0);
    SelectObject(t.dc(), wide);
    SetROP2(t.dc(), R2_NOT);  // the masked wide path
    MoveTo(t.dc(), 0, 0);
    // The line and the ellipse both reach into the clip at 30..40, which lies past the last pixel
    // at 19.
    LineTo(t.dc(), 40, 40);
    Ellipse(t.dc(), 0, 0, 40, 40);
    TextOut(t.dc(), 0, 0, "x", 1);
    EXPECT_EQ(t.countInked(), 0);
    SelectObject(t.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

}  // namespace
}  // namespace gdi::testing
