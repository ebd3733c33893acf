// A picture drawn directly and the same picture recorded and played back
// must give the same pixels, one case per kind of record we write.
#include <gtest/gtest.h>

#include "gdi/objects.h"
#include "test_surface.h"
#include "tests/support/case_name.h"

namespace {

using gdi::testing::TestSurface;

// Large enough for the biggest placement, 300 by 225, and for the 200 by 150 scene drawn one to
// one.
constexpr int kWidth = 320, kHeight = 240;

// Each drawing makes and deletes its own objects, as the drawing pass does,
// and leaves the stock pen and brush selected.
void lines(HDC dc) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
    SelectObject(dc, pen);
    MoveTo(dc, 0, 0);
    // The remainders spread the ends over the whole 200 by 150 scene and give lines of many
    // slopes: (37, 53), (74, 106), (111, 9) and so on.
    for (int i = 1; i < 40; ++i) LineTo(dc, (i * 37) % 200, (i * 53) % 150);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
    SelectObject(dc, wide);  // the pass retires a pen while another is selected
    DeleteObject(pen);
    // Selecting the stock pen first means that the wide one is no longer in use when it is
    // deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

void polyline(HDC dc) {
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
    SelectObject(dc, wide);
    const POINT line[] = {{10, 140}, {50, 100}, {90, 140}, {130, 100}};
    Polyline(dc, line, 4);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

// A line of no length with a pen three wide. It must still leave ink, as the test fails a case
// that draws nothing.
void wideDot(HDC dc) {
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
    SelectObject(dc, wide);
    MoveTo(dc, 150, 20);
    LineTo(dc, 150, 20);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

// Six rows, from y 10 to 135 in steps of 25.
void dottedGrid(HDC dc) {
    HPEN pen = CreatePen(PS_DOT, 1, RGB(160, 160, 164));
    SelectObject(dc, pen);
    for (int y = 10; y < 150; y += 25) {
        MoveTo(dc, 0, y);
        LineTo(dc, 199, y);
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

void filledShapes(HDC dc) {
    const HBRUSH solid = CreateSolidBrush(RGB(200, 180, 0));
    SelectObject(dc, solid);
    Rectangle(dc, 20, 20, 60, 50);
    Ellipse(dc, 70, 20, 120, 60);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(solid);
}

// The interior must stay untouched: the ellipse lies inside the rectangle, so a brush played back
// as a solid one would change the pixels there.
void hollowShapes(HDC dc) {
    LOGBRUSH hollowBrush{BS_HOLLOW, 0, 0};
    const HBRUSH hollow = CreateBrushIndirect(&hollowBrush);
    SelectObject(dc, hollow);
    Rectangle(dc, 5, 5, 195, 145);
    Ellipse(dc, 130, 60, 190, 120);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hollow);
}

// Half of the circle of radius 30 around (50, 90), from its right end to its left.
void arc(HDC dc) { Arc(dc, 20, 60, 80, 120, 80, 90, 20, 90); }

// The edges of the star cross each other, and its middle is filled under WINDING but left open
// under the alternate mode. Losing the mode in the recording would therefore show.
void windingPolygon(HDC dc) {
    const HBRUSH solid = CreateSolidBrush(RGB(200, 180, 0));
    SetPolyFillMode(dc, WINDING);
    SelectObject(dc, solid);
    const POINT star[] = {{100, 70}, {115, 130}, {70, 90}, {130, 90}, {85, 130}};
    Polygon(dc, star, 5);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(solid);
}

// The line drawn with R2_NOT depends on the pixels below it, so the rectangle has to come first.
// The last line starts at the current position, so both DCs must also agree on what the restore
// does to that.
void savedRasterOp(HDC dc) {
    Rectangle(dc, 0, 60, 199, 90);
    SaveDC(dc);
    SetROP2(dc, R2_NOT);
    MoveTo(dc, 0, 75);
    LineTo(dc, 199, 75);
    RestoreDC(dc, -1);
    LineTo(dc, 199, 0);  // back to copying pixels
}

void pixel(HDC dc) { SetPixel(dc, 3, 3, RGB(255, 0, 0)); }

void text(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(128, 0, 0));
    TextOut(dc, 30, 125, "Gazmor", 6);
}

struct Primitive {
    const char* name;
    void (*draw)(HDC dc);
};

// Lets the test library print the name instead of the raw bytes of the struct. It is found by
// argument lookup, so it must stay in the namespace of Primitive.
void PrintTo(const Primitive& primitive, std::ostream* os) { *os << primitive.name; }

// clang-format off
const Primitive kPrimitives[] = {
    {"lines", lines},
    {"polyline", polyline},
    {"wide_dot", wideDot},
    {"dotted_pen", dottedGrid},
    {"filled_rectangle_and_ellipse", filledShapes},
    {"hollow_rectangle_and_ellipse", hollowShapes},
    {"arc", arc},
    {"winding_polygon", windingPolygon},
    {"raster_op_saved_and_restored", savedRasterOp},
    {"pixel", pixel},
    {"text", text},
};
// clang-format on

void drawScene(HDC dc, const Primitive& primitive) {
    // The extent is part of the picture, while the viewport comes from place. With a viewport of
    // 300 by 225 the scene grows by 300 / 200 = 1.5 both ways; 150 by 100 shrinks it by 0.75
    // across and about 0.67 down.
    SetWindowExt(dc, 200, 150);
    primitive.draw(dc);
}

struct Placement {
    const char* name;
    int mapMode;
    // Read only for MM_ANISOTROPIC.
    int viewportX, viewportY;
};

// What PrepareMetaFile does before a picture is played.
void place(HDC dc, const Placement& p) {
    // The mode has to be set first, since a viewport extent has no effect in MM_TEXT.
    SetMapMode(dc, p.mapMode);
    if (p.mapMode == MM_ANISOTROPIC) SetViewportExt(dc, p.viewportX, p.viewportY);
}

class MetafileRoundTrip : public ::testing::TestWithParam<Primitive> {};

// Records the scene once, then for each placement draws it directly on one new surface and plays
// the recording on another. Using one picture three times also shows that a play does not use it
// up.
TEST_P(MetafileRoundTrip, PlayedPictureEqualsTheDirectDrawing) {
    // clang-format off
    const Placement placements[] = {
        {"one to one", MM_TEXT, 0, 0},
        {"stretched", MM_ANISOTROPIC, 300, 225},
        {"shrunk", MM_ANISOTROPIC, 150, 100},
    };
    // clang-format on
    const size_t objectsBefore = gdi::liveObjectCount();
    const HDC recorder = CreateMetaFile(nullptr);
    drawScene(recorder, GetParam());
    const HMETAFILE picture = CloseMetaFile(recorder);
    ASSERT_NE(picture, 0);

    for (const Placement& p : placements) {
        TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
        place(direct.dc(), p);
        drawScene(direct.dc(), GetParam());
        place(played.dc(), p);
        ASSERT_TRUE(PlayMetaFile(played.dc(), picture));

        const auto want = direct.snapshot(), got = played.snapshot();
        // The index of the first difference is turned into a position for the message: 3203 is
        // column 3 of row 10 at a width of 320.
        int differences = 0, first = -1;
        for (size_t i = 0; i < want.size(); ++i) {
            if (want[i] != got[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differences;
            }
        }
        EXPECT_GT(direct.countInked(), 0) << p.name;  // the case really drew
        EXPECT_EQ(differences, 0) << p.name << ": first at (" << first % kWidth << ", "
                                  << first / kWidth << ")";
    }
    DeleteMetaFile(picture);
    // By now the picture is deleted too, so drawing, recording and playing must have cleaned up
    // after themselves.
    EXPECT_EQ(gdi::liveObjectCount(), objectsBefore);
}

INSTANTIATE_TEST_SUITE_P(EachPrimitive, MetafileRoundTrip, ::testing::ValuesIn(kPrimitives),
                         testsupport::CaseName());

// Playback leaves the target as it found it: its own pen and brush
// selected, and no object of the picture left behind.
TEST(MetafileRoundTripTarget, TargetKeepsItsPenAndBrush) {
    const HDC recorder = CreateMetaFile(nullptr);
    // All drawings go into one picture, so slots are freed and taken again many times before it
    // ends.
    for (const Primitive& primitive : kPrimitives) drawScene(recorder, primitive);
    const HMETAFILE picture = CloseMetaFile(recorder);

    TestSurface canvas(kWidth, kHeight);
    const HPEN mine = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HBRUSH myBrush = CreateSolidBrush(RGB(4, 5, 6));
    SelectObject(canvas.dc(), mine);
    SelectObject(canvas.dc(), myBrush);
    // Counted with the test's own pen and brush and the picture already there, so the play alone
    // can change it.
    const size_t objectsBefore = gdi::liveObjectCount();
    ASSERT_TRUE(PlayMetaFile(canvas.dc(), picture));
    EXPECT_EQ(gdi::liveObjectCount(), objectsBefore);
    // SelectObject returns what was selected before, which shows the pen the play left behind and
    // frees it for deletion.
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(BLACK_PEN)), mine);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH)), myBrush);
    DeleteObject(mine);
    DeleteObject(myBrush);
    DeleteMetaFile(picture);
}

}  // namespace
