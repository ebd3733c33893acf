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
        std::snprintf(text, sizeof text, "%g %g %g %g", win->View.Drw.west, win->View.Drw.north, win->View.Drw.east,
                      win->View.Drw.south);
        return text;
    }
    std::string texts() const {
        const ParamBlockA& a = win->Params.ParamBlockA;
        return std::string(a.WestText) + " " + a.NorthText + " " + a.EastText + " " + a.SouthText;
    }
};

TEST_F(ZoomTest, DrawMapZoomInAndZoomBackOnTheWorld) {
    command(DrawMap);
    EXPECT_EQ(drw(), "-180 90 180 -90");
    EXPECT_NE(win->Doc.MapMeta, 0);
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
    EXPECT_STREQ(win->Params.ParamBlockA.GridLonText, "15");
    EXPECT_STREQ(win->Params.ParamBlockA.MapResText, "3");
}

TEST_F(ZoomTest, RedrawKeepsTheAreaAndTheWayBack) {
    command(DrawMap);
    select(150, 100, 450, 300);
    command(ZoomIn);
    // A bound typed meanwhile is for Draw Map, not for Redraw.
    std::strcpy(win->Params.ParamBlockA.WestText, "0");
    const HMETAFILE before = win->Doc.MapMeta;
    command(Redraw);
    EXPECT_NE(win->Doc.MapMeta, before);
    EXPECT_EQ(drw(), "-90 45 90 -45");
    EXPECT_EQ(win->CanZoomBack, 1);
    command(DrawMap);
    EXPECT_EQ(drw(), "0 45 90 -45");
    EXPECT_EQ(win->CanZoomBack, 0);
}

TEST_F(ZoomTest, SatelliteViewZoomsTheViewAnglesAndLeavesTheTexts) {
    win->Params.ParamBlockB.optEquirect = 0;
    win->Params.ParamBlockB.optSatellite = 1;
    command(DrawMap);
    const double h = win->Projections.SatView().getHorzLim();
    EXPECT_NEAR(h, 8.70045, 1e-5);
    EXPECT_EQ(win->View.Drw.west, -h);
    EXPECT_EQ(win->View.Drw.north, h);
    EXPECT_EQ(win->View.Drw.east, h);
    EXPECT_EQ(win->View.Drw.south, -h);
    EXPECT_EQ(win->DrawnOption, 2);
    const std::string globe = texts();

    select(150, 100, 450, 300);
    command(ZoomIn);
    EXPECT_NEAR(win->View.Drw.west, -h / 2, 1e-9);
    EXPECT_NEAR(win->View.Drw.east, h / 2, 1e-9);
    EXPECT_EQ(texts(), globe);
    command(ZoomBack);
    EXPECT_EQ(win->View.Drw.west, -h);
    EXPECT_EQ(texts(), globe);
}

// Selections the drawing could not scale are dropped as a straight-line one
// is: the map, its bounds and the way back stay as they were.
TEST_F(ZoomTest, SelectionsWithoutDrawableAreaAreRefused) {
    struct Case {
        const char* name;
        int16_t left, top, right, bottom;
    };
    auto refused = [&](const Case& c) {
        const std::string before = drw();
        const int16_t back = win->CanZoomBack;
        const HMETAFILE map = win->Doc.MapMeta;
        select(c.left, c.top, c.right, c.bottom);
        command(ZoomIn);
        EXPECT_EQ(drw(), before) << c.name;
        EXPECT_EQ(win->CanZoomBack, back) << c.name;
        EXPECT_EQ(win->Doc.MapMeta, map) << c.name;
        EXPECT_EQ(win->HasZoomRect, 0) << c.name;
    };
    command(DrawMap);
    refused({"Straight", 100, 100, 300, 100});

    // Mercator zoomed out: the top rows lie above 85 degrees.
    win->Params.ParamBlockB.optEquirect = 0;
    win->Params.ParamBlockB.optMercator = 1;
    command(DrawMap);
    command(ZoomOut);
    refused({"AboveTheMercatorRows", 0, 0, 600, 40});
    refused({"BelowTheMercatorRows", 0, 370, 600, 400});
    select(0, 0, 600, 200);  // partly above: drawn
    command(ZoomIn);
    EXPECT_EQ(win->CanZoomBack, 1);

    // One pixel at a time: the third level would put the far side of the
    // globe beyond the 32-bit pixel range.
    command(DrawMap);
    for (int level = 0; level < 2; ++level) {
        select(300, 200, 301, 201);
        command(ZoomIn);
        ASSERT_EQ(win->CanZoomBack, 1) << level;
    }
    refused({"TooDeep", 300, 200, 301, 201});
}

}  // namespace
