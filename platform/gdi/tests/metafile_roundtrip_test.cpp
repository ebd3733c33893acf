// A picture drawn directly and the same picture recorded and played back
// must give the same pixels.
#include <gtest/gtest.h>

#include "test_surface.h"

namespace {

using gdi::testing::TestSurface;

constexpr int kWidth = 320, kHeight = 240;

// Every kind of record we write, with pens made and deleted on the way as
// the drawing pass does.
void drawScene(HDC dc) {
    SetWindowExt(dc, 200, 150);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
    SelectObject(dc, pen);
    MoveTo(dc, 0, 0);
    for (int i = 1; i < 40; ++i) LineTo(dc, (i * 37) % 200, (i * 53) % 150);

    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
    SelectObject(dc, wide);
    DeleteObject(pen);
    const POINT line[] = {{10, 140}, {50, 100}, {90, 140}, {130, 100}};
    Polyline(dc, line, 4);
    MoveTo(dc, 150, 20);
    LineTo(dc, 150, 20);  // a dot with a wide pen

    pen = CreatePen(PS_DOT, 1, RGB(160, 160, 164));
    SelectObject(dc, pen);
    DeleteObject(wide);
    for (int y = 10; y < 150; y += 25) {
        MoveTo(dc, 0, y);
        LineTo(dc, 199, y);
    }

    const HBRUSH solid = CreateSolidBrush(RGB(200, 180, 0));
    LOGBRUSH hollowBrush{BS_HOLLOW, 0, 0};
    const HBRUSH hollow = CreateBrushIndirect(&hollowBrush);
    SelectObject(dc, solid);
    Rectangle(dc, 20, 20, 60, 50);
    Ellipse(dc, 70, 20, 120, 60);
    SelectObject(dc, hollow);
    Rectangle(dc, 5, 5, 195, 145);
    Ellipse(dc, 130, 60, 190, 120);
    Arc(dc, 20, 60, 80, 120, 80, 90, 20, 90);

    SetPolyFillMode(dc, WINDING);
    SelectObject(dc, solid);
    const POINT star[] = {{100, 70}, {115, 130}, {70, 90}, {130, 90}, {85, 130}};
    Polygon(dc, star, 5);

    SaveDC(dc);
    SetROP2(dc, R2_NOT);
    MoveTo(dc, 0, 75);
    LineTo(dc, 199, 75);
    RestoreDC(dc, -1);
    LineTo(dc, 199, 0);  // back to copying pixels

    SetPixel(dc, 3, 3, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(128, 0, 0));
    TextOut(dc, 30, 125, "Gazmor", 6);

    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(solid);
    DeleteObject(hollow);
}

struct Placement {
    const char* name;
    int mapMode;
    int viewportX, viewportY;
};

// What PrepareMetaFile does before a picture is played.
void place(HDC dc, const Placement& p) {
    SetMapMode(dc, p.mapMode);
    if (p.mapMode == MM_ANISOTROPIC) SetViewportExt(dc, p.viewportX, p.viewportY);
}

TEST(MetafileRoundTrip, PlayedPictureEqualsTheDirectDrawing) {
    const Placement placements[] = {
        {"one to one", MM_TEXT, 0, 0},
        {"stretched", MM_ANISOTROPIC, 300, 225},
        {"shrunk", MM_ANISOTROPIC, 150, 100},
    };
    const HDC recorder = CreateMetaFile(nullptr);
    drawScene(recorder);
    const HMETAFILE picture = CloseMetaFile(recorder);
    ASSERT_NE(picture, 0);

    for (const Placement& p : placements) {
        TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
        place(direct.dc(), p);
        drawScene(direct.dc());
        place(played.dc(), p);
        ASSERT_TRUE(PlayMetaFile(played.dc(), picture));

        const auto want = direct.snapshot(), got = played.snapshot();
        int differences = 0, first = -1;
        for (size_t i = 0; i < want.size(); ++i) {
            if (want[i] != got[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++differences;
            }
        }
        EXPECT_GT(direct.countInked(), 1000) << p.name;  // the scene really drew
        EXPECT_EQ(differences, 0) << p.name << ": first at (" << first % kWidth << ", "
                                  << first / kWidth << ")";
    }
    DeleteMetaFile(picture);
}

// Playback leaves the target as it found it: its own pen and brush
// selected, and no object of the picture left behind.
TEST(MetafileRoundTrip, TargetKeepsItsPenAndBrush) {
    const HDC recorder = CreateMetaFile(nullptr);
    drawScene(recorder);
    const HMETAFILE picture = CloseMetaFile(recorder);

    TestSurface canvas(kWidth, kHeight);
    const HPEN mine = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HBRUSH myBrush = CreateSolidBrush(RGB(4, 5, 6));
    SelectObject(canvas.dc(), mine);
    SelectObject(canvas.dc(), myBrush);
    PlayMetaFile(canvas.dc(), picture);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(BLACK_PEN)), mine);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH)), myBrush);
    DeleteObject(mine);
    DeleteObject(myBrush);
    DeleteMetaFile(picture);
}

}  // namespace
