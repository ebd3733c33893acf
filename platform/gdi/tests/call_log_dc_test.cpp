/*
 * Plays one fixed sequence of twelve GDI calls into a logging DC at four levels of detail and
 * compares the written log, the running count and the state the DC reports afterwards. The drawing
 * code is shared, so a difference between cases comes from the detail level alone.
 */
#include "gdi/testing/call_log_dc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win16/gdi.h"

namespace gdi::testing {
namespace {

using Log = std::vector<std::string>;

// The same calls at each detail: what is written down and what counted.
TEST(CallLogDC, WritesDownAsMuchAsItIsAsked) {
    const HPEN pen = CreatePen(PS_DOT, 2, RGB(1, 0, 0));
    const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 2));
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}, {5, 6}};
    const int rings[] = {2, 2};
    auto draw = [&](HDC dc) {
        SetWindowExt(dc, 100, 50);
        SetROP2(dc, R2_NOT);
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        MoveTo(dc, 1, 2);
        LineTo(dc, 3, 4);
        Polyline(dc, points, 3);
        PolyPolygon(dc, points, rings, 2);
        TextOut(dc, 7, 8, "map", 3);
        SetPixel(dc, 9, 9, RGB(3, 0, 0));
        SaveDC(dc);
        RestoreDC(dc, -1);
    };
    struct Case {
        Detail detail;
        Log expected;
    };
    // Strokes leaves out SetROP2, SaveDC and RestoreDC and shortens the rest: Polyline gives its
    // point count and PolyPolygon its ring count. Everything adds the points and colours, so
    // RGB(0, 0, 2) is written as 2 << 16 = 131072.
    const Case cases[] = {
        {Detail::Nothing, {}},
        {Detail::Count, {}},
        {Detail::Strokes,
         {"SetWindowExt 100 50", "SelectPen 2 2 1", "SelectBrush 0", "MoveTo 1 2", "LineTo 3 4",
          "Polyline 3", "PolyPolygon 2", "TextOut 7 8", "SetPixel 9 9"}},
        {Detail::Everything,
         {"SetWindowExt 100 50", "SetROP2 6", "SelectPen 2 2 1", "SelectBrush 0 131072",
          "MoveTo 1 2", "LineTo 3 4", "Polyline 1,2 3,4 5,6", "PolyPolygon 1,2 3,4 | 5,6 5,6",
          "TextOut 7 8 map", "SetPixel 9 9 3", "SaveDC", "RestoreDC -1"}},
    };
    for (const Case& c : cases) {
        // A new surface per case starts with an empty log and a zero count.
        const LoggedSurface surface(c.detail);
        draw(surface.handle);
        EXPECT_EQ(surface.log->calls, c.expected) << static_cast<int>(c.detail);
        // The count is 9 even where Everything writes 12 lines: it matches the calls Strokes
        // writes.
        EXPECT_EQ(surface.log->count, c.detail == Detail::Nothing ? 0 : 9)
            << static_cast<int>(c.detail);
        // The DC keeps what it is given, as a real one does.
        EXPECT_EQ(surface.log->pen, pen);
        EXPECT_EQ(GetWindowExt(surface.handle), MAKELONG(100, 50));
        const DWORD lineEnd = c.detail == Detail::Nothing ? MAKELONG(1, 2) : MAKELONG(3, 4);
        EXPECT_EQ(MoveTo(surface.handle, 0, 0), lineEnd) << "LineTo keeps no place in Nothing";
    }
    DeleteObject(pen);
    DeleteObject(brush);
}

}  // namespace
}  // namespace gdi::testing
