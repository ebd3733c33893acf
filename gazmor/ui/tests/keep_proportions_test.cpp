// Keep proportions: the map fitted into the window at its true shape and
// centred, the picture the map alone, the selection taken on the map.
#include "resources/commands.h"
#include "ui/tests/ui_test_support.h"

namespace {

class KeepProportionsTest : public uitest::BlankMapTest {
protected:
    void draw(int16_t option, WORD keep) {
        Params().ParamBlockB.optEquirect = option == ProjEquirect;
        Params().ParamBlockB.optMercator = option == ProjMercator;
        Params().ParamBlockB.optSatellite = option == ProjSatellite;
        Params().ParamBlockC = {};
        Params().ParamBlockC.isKeepAspect = keep;
        command(IDM_DRAWMAP);
    }
    TMapParams& Params() { return win->Params; }
    // The picture's size in pixels of the small screen (0.3 mm a pixel).
    std::pair<long, long> picture() const {
        return {win->Doc.MapPict.xExt / 30, win->Doc.MapPict.yExt / 30};
    }
};

TEST_F(KeepProportionsTest, TheGlobeIsRoundInAWideWindow) {
    draw(ProjSatellite, 1);
    EXPECT_EQ(picture(), std::make_pair(400L, 400L));
    POINT origin;
    const TMapView shown = win->shownMap(origin);
    EXPECT_EQ(shown.MapWidth, 400);
    EXPECT_EQ(shown.MapHeight, 400);
    EXPECT_EQ(origin.x, 100);
    EXPECT_EQ(origin.y, 0);
}

TEST_F(KeepProportionsTest, FlatMapsTakeTheirBoundsShape) {
    draw(ProjEquirect, 1);
    EXPECT_EQ(picture(), std::make_pair(600L, 300L));
    draw(ProjMercator, 1);  // 2π wide over twice the ordinate of 85°, 6.2626
    EXPECT_EQ(picture(), std::make_pair(401L, 400L));
}

// The picture stays where it was drawn while the options change before the
// next map.
TEST_F(KeepProportionsTest, ThePictureStaysCentredUntilTheNextMap) {
    draw(ProjSatellite, 1);
    Params().ParamBlockC.isKeepAspect = 0;
    Params().ParamBlockB.optSatellite = 0;
    Params().ParamBlockB.optEquirect = 1;
    win->GetDlgPlt();
    POINT origin;
    win->shownMap(origin);
    EXPECT_EQ(origin.x, 100);
}

// Off, every projection fills the window as before.
TEST_F(KeepProportionsTest, OffTheMapFillsTheWindow) {
    for (int16_t option : {ProjEquirect, ProjMercator, ProjSatellite}) {
        draw(option, 0);
        EXPECT_EQ(picture(), std::make_pair(600L, 400L)) << option;
        POINT origin;
        win->shownMap(origin);
        EXPECT_EQ(origin.x, 0);
    }
}

// A selection on the centred globe is taken where it lies on the map: its
// left half.
TEST_F(KeepProportionsTest, ASelectionIsTakenOnTheMapWhereItLies) {
    draw(ProjSatellite, 1);
    const double h = win->View.Drw.east;
    select(100, 0, 300, 400);
    command(IDM_ZOOMIN);
    EXPECT_NEAR(win->View.Drw.west, -h, 1e-9);
    EXPECT_NEAR(win->View.Drw.east, 0, 1e-9);
    EXPECT_EQ(picture(), std::make_pair(200L, 400L));
}

}  // namespace
