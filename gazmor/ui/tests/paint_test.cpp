// What the window shows: a picture played at the place its record asks for.
#include "user/observe.h"
#include "ui/tests/ui_test_support.h"

namespace {

class PaintTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(sizeClient(600, 400));
    }
    // Sizes the window so that its client area is width x height.
    void sizeClient(int width, int height) {
        RECT outer{}, client{};
        GetWindowRect(win->HWindow, &outer);
        GetClientRect(win->HWindow, &client);
        MoveWindow(win->HWindow, outer.left, outer.top,
                   outer.right - outer.left + width - client.right,
                   outer.bottom - outer.top + height - client.bottom, TRUE);
        ASSERT_EQ(win->MapWidth, width);
        ASSERT_EQ(win->MapHeight, height);
    }
    // A cross over a 100 x 100 window, as another program might draw it.
    void showCross(METAFILEPICT pict) {
        HDC dc = CreateMetaFile(nullptr);
        SetWindowExt(dc, 100, 100);
        MoveTo(dc, 0, 0);
        LineTo(dc, 100, 100);
        MoveTo(dc, 100, 0);
        LineTo(dc, 0, 100);
        win->MapMeta = CloseMetaFile(dc);
        win->MapPict = pict;
        InvalidateRect(win->HWindow, nullptr, TRUE);
        UpdateWindow(win->HWindow);
    }
    bool inked(int x, int y) {
        const gdi::Surface* buffer = user::inspect::backBuffer(win->HWindow);
        const auto client = user::inspect::clientInBuffer(win->HWindow);
        const uint32_t pixel = buffer->pixels[(client.top + y) * buffer->stride + client.left + x];
        return pixel != gdi::pixelFromColor(GetSysColor(COLOR_WINDOW));
    }
};

TEST_F(PaintTest, ProportionsFillWholeMultiplesOfTheirRectangle) {
    showCross({MM_ANISOTROPIC, -1000, -1000, 0});
    // 200 x 200 at the top left: the diagonals meet at (100, 100).
    EXPECT_TRUE(inked(100, 100));
    EXPECT_TRUE(inked(150, 150));
    EXPECT_TRUE(inked(150, 50));
    EXPECT_FALSE(inked(250, 250));
    EXPECT_FALSE(inked(150, 100));
}

TEST_F(PaintTest, NoSizeStretchesOverHalfTheClientArea) {
    showCross({MM_ANISOTROPIC, 0, 0, 0});
    EXPECT_TRUE(inked(150, 100));
    EXPECT_TRUE(inked(225, 150));
    EXPECT_FALSE(inked(150, 150));
    EXPECT_FALSE(inked(350, 250));
}

TEST_F(PaintTest, PhysicalSizeShowsAtTheDrawnSizeAfterResize) {
    // Drawn on this display in a 600 x 400 window, then the window grows.
    ASSERT_NO_FATAL_FAILURE(sizeClient(800, 600));
    showCross({MM_ANISOTROPIC, 18000, 12000, 0});
    EXPECT_TRUE(inked(300, 200));
    EXPECT_TRUE(inked(450, 300));
    EXPECT_FALSE(inked(500, 500));
    EXPECT_FALSE(inked(700, 100));
}

TEST_F(PaintTest, NoPictureShowsTheBackground) {
    win->MapPict = {MM_ANISOTROPIC, 18000, 12000, 0};
    InvalidateRect(win->HWindow, nullptr, TRUE);
    UpdateWindow(win->HWindow);
    EXPECT_FALSE(inked(300, 200));
    EXPECT_FALSE(inked(10, 10));
}

}  // namespace
