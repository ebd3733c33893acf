// The rubber-band outline and the mouse selection of a zoom rectangle.
#include <cstring>
#include <vector>

#include "ui/invrect.h"
#include "ui/tests/ui_test_support.h"

namespace {

// A 40 x 30 surface of stripes, so that inversion shows on every pixel.
struct Canvas {
    // The surface points into this vector and the DC is made from the surface's address, so the
    // vector must not be resized nor a Canvas copied.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(40 * 30);
    gdi::Surface surface{nullptr, 40, 30, 40};
    HDC dc = 0;
    Canvas() {
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 7) * 0x102030;
        surface.pixels = pixels.data();
        dc = gdi::createSurfaceDC(&surface, 0, 0, RECT{0, 0, 40, 30});
    }
    ~Canvas() { DeleteDC(dc); }
};

TEST(InvertRectTest, SecondInversionRestoresEveryPixel) {
    uitest::prepareProcess();
    Canvas canvas;
    const std::vector<uint32_t> before = canvas.pixels;
    TInvertRect outline(5, 4, 30, 20);
    outline.Invert(canvas.dc);
    EXPECT_NE(canvas.pixels, before);
    // The interior and everything outside the outline are left alone.
    EXPECT_EQ(canvas.pixels[10 * 40 + 10], before[10 * 40 + 10]);
    EXPECT_EQ(canvas.pixels[25 * 40 + 35], before[25 * 40 + 35]);
    // Pixel (5, 4) has index 165, and 165 % 7 is 4, so its colour is 0x4080C0 and turns into
    // 0xBF7F3F. The mask keeps the comparison to 24 bits.
    EXPECT_EQ(canvas.pixels[4 * 40 + 5], ~before[4 * 40 + 5] & 0xFFFFFF);
    outline.Invert(canvas.dc);
    EXPECT_EQ(canvas.pixels, before);
    // Raster operation and brush are as they were.
    EXPECT_EQ(GetROP2(canvas.dc), R2_COPYPEN);
}

TEST(InvertRectTest, CornerOrderDoesNotMatterAndAPointDrawsNothing) {
    uitest::prepareProcess();
    Canvas forward, backward, point;
    TInvertRect(5, 4, 30, 20).Invert(forward.dc);
    TInvertRect(30, 20, 5, 4).Invert(backward.dc);
    EXPECT_EQ(forward.pixels, backward.pixels);
    const std::vector<uint32_t> before = point.pixels;
    TInvertRect(8, 8, 8, 8).Invert(point.dc);
    EXPECT_EQ(point.pixels, before);
}

TEST(InvertRectTest, MoveErasesTheOldOutline) {
    uitest::prepareProcess();
    Canvas moved, direct;
    TInvertRect outline(2, 2, 10, 10);
    outline.Invert(moved.dc);
    // The outline is on the canvas before the move, so the result can match a single fresh Invert
    // only if the old outline was taken off.
    outline.Move(moved.dc, 3, 5, 25, 28);
    TInvertRect(3, 5, 25, 28).Invert(direct.dc);
    EXPECT_EQ(moved.pixels, direct.pixels);
    // The new corners are kept, as the next Move has to erase from there.
    EXPECT_EQ(outline.Bounds[2], 25);
}

class SelectionTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        // A drag starts only when there is a picture, so every test here begins with one.
        win->Doc.MapMeta = newPicture(10);
    }
    void mouse(UINT message, int x, int y) {
        // SendMessage returns after the window has handled the message, so state can be checked at
        // once. Coordinates travel as 16-bit words: -40 is sent as 0xFFD8 and has to be read back
        // as signed.
        SendMessage(win->HWindow, message, 0, MAKELPARAM(x, y));
    }
    void drag(int x0, int y0, int x1, int y1) {
        mouse(WM_LBUTTONDOWN, x0, y0);
        mouse(WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2);
        mouse(WM_MOUSEMOVE, x1, y1);
        mouse(WM_LBUTTONUP, x1, y1);
    }
    std::vector<int> zoomRect() const {
        return {win->ZoomRect[0], win->ZoomRect[1], win->ZoomRect[2], win->ZoomRect[3]};
    }
};

TEST_F(SelectionTest, DragSelectsANormalisedRectangle) {
    drag(450, 300, 150, 100);
    EXPECT_EQ(zoomRect(), (std::vector<int>{150, 100, 450, 300}));
    EXPECT_EQ(win->HasZoomRect, 1);
    EXPECT_EQ(win->IsDragging, 0);
    // The outline object exists only during a drag.
    EXPECT_EQ(win->InvRect, nullptr);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(SelectionTest, DragHoldsTheCaptureAndMayLeaveTheClientArea) {
    mouse(WM_LBUTTONDOWN, 20, 30);
    EXPECT_EQ(win->IsDragging, 1);
    EXPECT_EQ(GetCapture(), win->HWindow);
    mouse(WM_MOUSEMOVE, -40, -8);
    mouse(WM_LBUTTONUP, -40, -8);
    // The corners are sorted but not clipped to the client area, so negative values stay.
    EXPECT_EQ(zoomRect(), (std::vector<int>{-40, -8, 20, 30}));
    EXPECT_EQ(win->HasZoomRect, 1);
}

TEST_F(SelectionTest, ClickDropsTheSelection) {
    drag(10, 10, 60, 40);
    ASSERT_EQ(win->HasZoomRect, 1);
    // Pressing the button already drops the old selection; letting go at the same point makes no
    // new one.
    mouse(WM_LBUTTONDOWN, 30, 30);
    EXPECT_EQ(win->HasZoomRect, 0);
    mouse(WM_LBUTTONUP, 30, 30);
    EXPECT_EQ(win->HasZoomRect, 0);
}

TEST_F(SelectionTest, StraightDragCountsAsASelection) {
    // Width 190 and height 0 are enough: a drag is a click only when both are 0.
    drag(10, 50, 200, 50);
    EXPECT_EQ(win->HasZoomRect, 1);
}

TEST_F(SelectionTest, IgnoredWithoutPictureOrDrag) {
    mouse(WM_MOUSEMOVE, 5, 5);
    mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(win->HasZoomRect, 0);
    // The handle is set to 0 as it is deleted, so the window never holds a dead one.
    DeleteMetaFile(std::exchange(win->Doc.MapMeta, 0));
    mouse(WM_LBUTTONDOWN, 5, 5);
    EXPECT_EQ(win->IsDragging, 0);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(SelectionTest, ZoomInRefusesASelectionWithoutArea) {
    // Nothing has been drawn in this test, so the size and bounds of a drawn map are filled in by
    // hand.
    win->View.MapWidth = 600;
    win->View.MapHeight = 400;
    win->View.Drw.west = -180;
    win->View.Drw.north = 90;
    win->View.Drw.east = 180;
    win->View.Drw.south = -90;
    win->DrawnOption = win->Params.MapOption;
    drag(300, 100, 300, 300);  // vertical line
    ASSERT_EQ(win->HasZoomRect, 1);
    const ParamBlockA texts = win->Params.ParamBlockA;
    const HMETAFILE map = win->Doc.MapMeta;

    // The selection is 0 wide and 200 high. Zooming to it would make west and east equal, so the
    // command drops the selection and leaves map, bounds and texts alone.
    command(501);

    EXPECT_EQ(win->Doc.MapMeta, map);  // no drawing pass
    EXPECT_EQ(win->View.Drw.west, -180);
    EXPECT_EQ(win->View.Drw.east, 180);
    EXPECT_EQ(win->CanZoomBack, 0);
    EXPECT_EQ(win->HasZoomRect, 0);
    EXPECT_EQ(std::memcmp(&texts, &win->Params.ParamBlockA, sizeof texts), 0);
}

}  // namespace
