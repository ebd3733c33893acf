// The Draw commands: which area each one draws and what the bound texts
// read afterwards.
#include <cstring>
#include <string>

#include "render/satview.h"
#include "ui/tests/ui_test_support.h"

namespace {

constexpr WPARAM DrawMap = 500, ZoomIn = 501, ZoomBack = 502, ZoomOut = 503, Redraw = 504;

class ZoomTest : public uitest::BlankMapTest {
protected:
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
    command(DrawMap);
    EXPECT_EQ(drw(), "-180 90 180 -90");
    EXPECT_NE(win->MapMeta, 0);
    EXPECT_EQ(win->DrawnOption, 0);

    select(150, 100, 450, 300);
    command(ZoomIn);
    EXPECT_EQ(drw(), "-90 45 90 -45");
    EXPECT_EQ(texts(), "-90.00 45.00 90.00 -45.00");
    EXPECT_EQ(win->CanZoomBack, 1);
    EXPECT_EQ(win->HasZoomRect, 0);

    command(ZoomBack);
    EXPECT_EQ(drw(), "-180 90 180 -90");
    EXPECT_EQ(texts(), "-180.00 90.00 180.00 -90.00");
    EXPECT_EQ(win->CanZoomBack, 0);
}

TEST_F(ZoomTest, ZoomOutDoublesTheAreaAndNormalisesTheTexts) {
    command(DrawMap);
    select(150, 100, 450, 300);
    command(ZoomIn);
    command(ZoomOut);
    EXPECT_EQ(drw(), "-180 90 180 -90");
    EXPECT_EQ(win->CanZoomBack, 0);  // Zoom Out keeps no way back
    command(ZoomOut);
    EXPECT_EQ(drw(), "-360 180 360 -180");
    EXPECT_EQ(texts(), "-180.00 90.00 180.00 -90.00");
    // The third from here needs more than seven characters per bound; the
    // texts still end normalised and the neighbouring fields intact.
    command(ZoomOut);
    command(ZoomOut);
    EXPECT_EQ(drw(), "-1440 720 1440 -720");
    EXPECT_EQ(texts(), "-180.00 90.00 180.00 -90.00");
    EXPECT_STREQ(win->ParamBlockA.GridLonText, "15");
    EXPECT_STREQ(win->ParamBlockA.MapResText, "3");
}

TEST_F(ZoomTest, RedrawKeepsTheAreaAndTheWayBack) {
    command(DrawMap);
    select(150, 100, 450, 300);
    command(ZoomIn);
    // A bound typed meanwhile is for Draw Map, not for Redraw.
    std::strcpy(win->ParamBlockA.WestText, "0");
    const HMETAFILE before = win->MapMeta;
    command(Redraw);
    EXPECT_NE(win->MapMeta, before);
    EXPECT_EQ(drw(), "-90 45 90 -45");
    EXPECT_EQ(win->CanZoomBack, 1);
    command(DrawMap);
    EXPECT_EQ(drw(), "0 45 90 -45");
    EXPECT_EQ(win->CanZoomBack, 0);
}

TEST_F(ZoomTest, SatelliteViewZoomsTheViewAnglesAndLeavesTheTexts) {
    win->ParamBlockB.optEquirect = 0;
    win->ParamBlockB.optSatellite = 1;
    command(DrawMap);
    const double h = win->SatView->getHorzLim();
    EXPECT_NEAR(h, 8.70045, 1e-5);
    EXPECT_EQ(win->DrwWest, -h);
    EXPECT_EQ(win->DrwNorth, h);
    EXPECT_EQ(win->DrwEast, h);
    EXPECT_EQ(win->DrwSouth, -h);
    EXPECT_EQ(win->DrawnOption, 2);
    const std::string globe = texts();

    select(150, 100, 450, 300);
    command(ZoomIn);
    EXPECT_NEAR(win->DrwWest, -h / 2, 1e-9);
    EXPECT_NEAR(win->DrwEast, h / 2, 1e-9);
    EXPECT_EQ(texts(), globe);
    command(ZoomBack);
    EXPECT_EQ(win->DrwWest, -h);
    EXPECT_EQ(texts(), globe);
}

}  // namespace
