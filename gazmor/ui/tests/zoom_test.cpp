// The Draw commands: which area each one draws and what the bound texts
// read afterwards. No layer is selected, so no point file is read.
#include <cmath>
#include <cstring>
#include <string>

#include "render/satview.h"
#include "ui/tests/ui_test_support.h"

namespace {

constexpr WPARAM DrawMap = 500, ZoomIn = 501, ZoomBack = 502, ZoomOut = 503, Redraw = 504;

class ZoomTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        WORD* sel = win->ParamBlockA.sel();
        for (int i = 0; i < LayerCount; ++i) sel[i] = 0;
        win->MapWidth = 600;
        win->MapHeight = 400;
    }
    void run(WPARAM command) { SendMessage(win->HWindow, WM_COMMAND, command, 0); }
    void select(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        win->ZoomRect[0] = left;
        win->ZoomRect[1] = top;
        win->ZoomRect[2] = right;
        win->ZoomRect[3] = bottom;
        win->HasZoomRect = 1;
    }
    std::string drw() const {
        char text[80];
        std::snprintf(text, sizeof text, "%g %g %g %g", win->DrwWest, win->DrwNorth,
                      win->DrwEast, win->DrwSouth);
        return text;
    }
    std::string texts() const {
        const ParamBlockA& a = win->ParamBlockA;
        return std::string(a.WestText) + " " + a.NorthText + " " + a.EastText + " " + a.SouthText;
    }
};

TEST_F(ZoomTest, DrawMapZoomInAndZoomBackOnTheWorld) {
    run(DrawMap);
    EXPECT_EQ(drw(), "-180 90 180 -90");
    EXPECT_NE(win->MapMeta, 0);
    EXPECT_EQ(win->DrawnOption, 0);

    select(150, 100, 450, 300);
    run(ZoomIn);
    EXPECT_EQ(drw(), "-90 45 90 -45");
    EXPECT_EQ(texts(), "-90.00 45.00 90.00 -45.00");
    EXPECT_EQ(win->CanZoomBack, 1);
    EXPECT_EQ(win->HasZoomRect, 0);

    run(ZoomBack);
    EXPECT_EQ(drw(), "-180 90 180 -90");
    EXPECT_EQ(texts(), "-180.00 90.00 180.00 -90.00");
    EXPECT_EQ(win->CanZoomBack, 0);
}

TEST_F(ZoomTest, ZoomOutDoublesTheAreaAndNormalisesTheTexts) {
    run(DrawMap);
    select(150, 100, 450, 300);
    run(ZoomIn);
    run(ZoomOut);
    EXPECT_EQ(drw(), "-180 90 180 -90");
    EXPECT_EQ(win->CanZoomBack, 0);  // Zoom Out keeps no way back
    run(ZoomOut);
    EXPECT_EQ(drw(), "-360 180 360 -180");
    EXPECT_EQ(texts(), "-180.00 90.00 180.00 -90.00");
    // The third from here needs more than seven characters per bound; the
    // texts still end normalised and the neighbouring fields intact.
    run(ZoomOut);
    run(ZoomOut);
    EXPECT_EQ(drw(), "-1440 720 1440 -720");
    EXPECT_EQ(texts(), "-180.00 90.00 180.00 -90.00");
    EXPECT_STREQ(win->ParamBlockA.GridLonText, "15");
    EXPECT_STREQ(win->ParamBlockA.MapResText, "3");
}

TEST_F(ZoomTest, RedrawKeepsTheAreaAndTheWayBack) {
    run(DrawMap);
    select(150, 100, 450, 300);
    run(ZoomIn);
    // A bound typed meanwhile is for Draw Map, not for Redraw.
    std::strcpy(win->ParamBlockA.WestText, "0");
    const HMETAFILE before = win->MapMeta;
    run(Redraw);
    EXPECT_NE(win->MapMeta, before);
    EXPECT_EQ(drw(), "-90 45 90 -45");
    EXPECT_EQ(win->CanZoomBack, 1);
    run(DrawMap);
    EXPECT_EQ(drw(), "0 45 90 -45");
    EXPECT_EQ(win->CanZoomBack, 0);
}

TEST_F(ZoomTest, SatelliteViewZoomsTheViewAnglesAndLeavesTheTexts) {
    win->ParamBlockB.optEquirect = 0;
    win->ParamBlockB.optSatellite = 1;
    run(DrawMap);
    const double h = win->SatView->getHorzLim();
    EXPECT_NEAR(h, 8.70045, 1e-5);
    EXPECT_EQ(win->DrwWest, -h);
    EXPECT_EQ(win->DrwNorth, h);
    EXPECT_EQ(win->DrwEast, h);
    EXPECT_EQ(win->DrwSouth, -h);
    EXPECT_EQ(win->DrawnOption, 2);
    const std::string globe = texts();

    select(150, 100, 450, 300);
    run(ZoomIn);
    EXPECT_NEAR(win->DrwWest, -h / 2, 1e-9);
    EXPECT_NEAR(win->DrwEast, h / 2, 1e-9);
    EXPECT_EQ(texts(), globe);
    run(ZoomBack);
    EXPECT_EQ(win->DrwWest, -h);
    EXPECT_EQ(texts(), globe);
}

}  // namespace
