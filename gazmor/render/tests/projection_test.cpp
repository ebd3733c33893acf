// Degrees to pixels and back in the three projections.
#include <cmath>
#include <string>

#include "render/satview.h"
#include "ui/tests/ui_test_support.h"

namespace {

// Checks the window's mapping from longitude and latitude to pixels, and back from a pixel
// rectangle to bounds, against worked numbers. A test sets the projection, map size and drawing
// bounds with map(), then reads pixels through scale() or hands UnScaleRect a rectangle. The
// satellite projection needs more order: the horizon angle is fetched first because the bounds are
// made from it, and isVisible must pick the place before ScaleCoods is asked for its pixel.
class ProjectionTest : public uitest::MainWindowTest {
protected:
    // Sets only the drawing bounds, which scale() passes on to ScaleCoods; the Lim fields keep
    // what they had.
    void map(int16_t option, int16_t width, int16_t height, double w, double n, double e, double s) {
        win->MapOption = option;
        win->MapWidth = width;
        win->MapHeight = height;
        win->DrwWest = w;
        win->DrwNorth = n;
        win->DrwEast = e;
        win->DrwSouth = s;
    }
    std::pair<int32_t, int32_t> scale(double lon, double lat) {
        // The odd start value shows whether ScaleCoods wrote to the pixel at all.
        int32_t x = 12345, y = 12345;
        win->ScaleCoods(x, y, lon, win->DrwWest, win->DrwEast, lat, win->DrwSouth, win->DrwNorth);
        return {x, y};
    }
};

// At two pixels per degree the fraction is cut off towards zero, not rounded down: -180.2 gives
// -0.4 and column 0, -180.6 gives -1.2 and column -1. The east and south bounds map to 720 and
// 360, one past the last pixel, which InWin rejects.
TEST_F(ProjectionTest, Equirectangular) {
    map(ProjEquirect, 720, 360, -180, 90, 180, -90);
    const struct {
        double lon, lat;
        int32_t x, y;
    } cases[] = {{0, 0, 360, 180},         {-180, 90, 0, 0},     {180, -90, 720, 360},
                 {-180.2, 0, 0, 180},      {-180.6, 0, -1, 180}, {179.99, -89.99, 719, 359},
                 {10.0 / 60, 0, 360, 180}, {-0.1, 0.1, 359, 179}};
    for (const auto& c : cases)
        EXPECT_EQ(scale(c.lon, c.lat), std::make_pair(c.x, c.y)) << c.lon << " " << c.lat;
    EXPECT_EQ(win->InWin(720, 0), 0);
    EXPECT_EQ(win->InWin(0, 360), 0);
    EXPECT_EQ(win->InWin(719, 359), 1);
}

// The equator is row 200 and 85 degrees has the ordinate 3.1313. Latitude 45 has 0.88137, so it
// lies 0.88137 / 3.1313 * 200 = 56.3 rows higher, at 143.7, cut to 143.
TEST_F(ProjectionTest, MercatorRows) {
    map(ProjMercator, 720, 400, -180, 85, 180, -85);
    const struct {
        double lat;
        int32_t y;
    } cases[] = {{0, 200}, {45, 143}, {60, 115}, {-60, 284}, {85, 0}, {89, -102}};
    for (const auto& c : cases) EXPECT_EQ(scale(0, c.lat).second, c.y) << c.lat;
    EXPECT_EQ(scale(-90, 0).first, 180);
}

TEST_F(ProjectionTest, MercatorPolesLieBeyondTheRows) {
    map(ProjMercator, 720, 400, -180, 85, 180, -85);
    EXPECT_LT(scale(0, 90).second, 0);
    EXPECT_GE(scale(0, -90).second, 400);
    // Bounds beyond the cap: the capped rows sit inside the map.
    map(ProjMercator, 720, 400, -180, 90, 180, -90);
    // Row 11 and not 0: the bound of 90 gets a finite ordinate somewhat larger than that of 85.
    EXPECT_EQ(scale(0, 85).second, 11);
    EXPECT_EQ(scale(0, -85).second, 388);
}

TEST_F(ProjectionTest, MercatorOrdinates) {
    // Y2Lat takes a latitude in degrees and returns its Mercator ordinate; Lat2Y goes the other
    // way.
    EXPECT_NEAR(win->Y2Lat(45), 0.88137, 5e-6);
    EXPECT_NEAR(win->Lat2Y(win->Y2Lat(45)), 45, 1e-12);
    EXPECT_NEAR(win->Y2Lat(0), 0, 1e-12);
    EXPECT_NEAR(win->Y2Lat(85), 3.1313, 5e-5);
}

TEST_F(ProjectionTest, TabledOrdinatesAreTheExactValues) {
    for (int minutes = -5400; minutes <= 5400; minutes += 7) {
        const double lat = minutes / 60.0;
        const double tabled = win->Y2Lat(lat);
        const double direct =
            std::log(std::tan(lat * 3.14159265359 / 180.0 / 2.0 + 0.7853981633975));
        // Compared exactly, so the constants and the order of operations matter. At -5400 minutes
        // the tangent is taken of almost zero, where the logarithm may be no number, and NaN never
        // equals itself.
        ASSERT_TRUE(tabled == direct || (std::isnan(tabled) && std::isnan(direct))) << minutes;
    }
}

TEST_F(ProjectionTest, SatelliteCentre) {
    map(ProjSatellite, 641, 481, 0, 0, 0, 0);
    const double h = win->SatView->getHorzLim();
    map(ProjSatellite, 641, 481, -h, h, h, -h);
    ASSERT_EQ(win->SatView->isVisible(0, 0), 1);
    // The place comes from the isVisible call before it. Half of 641 by 481 is 320.5 and 240.5,
    // cut to 320 and 240.
    EXPECT_EQ(scale(99, 99), std::make_pair(320, 240));  // lon and lat are not used
}

TEST_F(ProjectionTest, OtherOptionsLeaveThePixelAlone) {
    map(3, 720, 360, -180, 90, 180, -90);
    EXPECT_EQ(scale(0, 0), std::make_pair(12345, 12345));
}

TEST_F(ProjectionTest, UnScaleWholeMapKeepsTheBounds) {
    const struct {
        int16_t option;
        double w, n, e, s;
    } cases[] = {{ProjEquirect, -180, 90, 180, -90},
                 {ProjMercator, -180, 85, 180, -85},
                 {ProjMercator, -30, 60, 40, -20},
                 {ProjSatellite, -8.7, 8.7, 8.7, -8.7}};
    for (const auto& c : cases) {
        map(c.option, 600, 400, c.w, c.n, c.e, c.s);
        // The rectangle is both input and output: it goes in with the current bounds and comes
        // back with those of the pixel rectangle.
        dRect b{c.w, c.n, c.e, c.s};
        win->UnScaleRect(b, RECT{0, 0, 600, 400});
        EXPECT_NEAR(b.left, c.w, 1e-9);
        EXPECT_NEAR(b.top, c.n, 1e-9);
        EXPECT_NEAR(b.right, c.e, 1e-9);
        EXPECT_NEAR(b.bottom, c.s, 1e-9);
    }
}

TEST_F(ProjectionTest, UnScaleZoomRectangle) {
    map(ProjEquirect, 600, 400, -180, 90, 180, -90);
    dRect b{-180, 90, 180, -90};
    win->UnScaleRect(b, RECT{150, 100, 450, 300});
    // Column 150 is a quarter of 600, so a quarter of 360 degrees is added to -180.
    EXPECT_DOUBLE_EQ(b.left, -90);
    EXPECT_DOUBLE_EQ(b.top, 45);
    EXPECT_DOUBLE_EQ(b.right, 90);
    EXPECT_DOUBLE_EQ(b.bottom, -45);
}

TEST_F(ProjectionTest, UnScaleMercatorInvertsTheRows) {
    map(ProjMercator, 720, 400, -180, 85, 180, -85);
    dRect b{-180, 85, 180, -85};
    // The rows of latitudes 45 and -60 come back as those latitudes, to
    // within the pixel that the truncation lost.
    win->UnScaleRect(b, RECT{0, 143, 720, 284});
    EXPECT_NEAR(b.top, 45, 0.5);
    EXPECT_NEAR(b.bottom, -60, 0.5);
    for (double lat : {b.top, b.bottom}) {
        const int32_t y = scale(0, lat).second;
        // A latitude recovered from a row lies right on that row's edge, so a rounding error can
        // drop it into the row above.
        EXPECT_TRUE(y == 143 || y == 142 || y == 284 || y == 283) << lat << " " << y;
    }
    // At the cap the linear estimate is kept.
    dRect top{-180, 85, 180, -85};
    win->UnScaleRect(top, RECT{0, 0, 360, 200});
    EXPECT_DOUBLE_EQ(top.top, 85);
}

}  // namespace
