// Degrees to pixels and back in the three projections.
#include <cmath>
#include <string>

#include "render/projections/mercator.h"
#include "render/tests/render_test_support.h"

namespace {

class ProjectionTest : public rendertest::DrawingTest {};

TEST_F(ProjectionTest, Equirectangular) {
    map(ProjEquirect, 720, 360, -180, 90, 180, -90);
    // The map has two pixels to a degree, and fractions are cut toward zero, not floored: -180.2
    // gives -0.4 and so column 0, -180.6 gives -1.2 and so -1. The east and south bounds land on
    // 720 and 360, one past the last pixel, which InWin must refuse.
    const struct {
        double lon, lat;
        int32_t x, y;
    } cases[] = {{0, 0, 360, 180},         {-180, 90, 0, 0},     {180, -90, 720, 360},
                 {-180.2, 0, 0, 180},      {-180.6, 0, -1, 180}, {179.99, -89.99, 719, 359},
                 {10.0 / 60, 0, 360, 180}, {-0.1, 0.1, 359, 179}};
    for (const auto& c : cases)
        EXPECT_EQ(scale(c.lon, c.lat), std::make_pair(c.x, c.y)) << c.lon << " " << c.lat;
    EXPECT_EQ(view.InWin(720, 0), 0);
    EXPECT_EQ(view.InWin(0, 360), 0);
    EXPECT_EQ(view.InWin(719, 359), 1);
}

TEST_F(ProjectionTest, MercatorRows) {
    map(ProjMercator, 720, 400, -180, 85, 180, -85);
    // The row is 200 - 200 * Y2Lat(lat) / Y2Lat(85), cut toward zero: for 45 that is 200 - 56.3 =
    // 143.7, so 143. Latitude 89 is north of the bound and gets a negative row, not a clamped one.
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
    // These are the rows of a linear scale: 5 * 400 / 180 = 11.1 gives 11, and 175 * 400 / 180 =
    // 388.9 gives 388.
    EXPECT_EQ(scale(0, 85).second, 11);
    EXPECT_EQ(scale(0, -85).second, 388);
}

// Y2Lat takes a latitude in degrees and gives its Mercator ordinate, for 45 the logarithm of tan
// 67.5 degrees; Lat2Y turns an ordinate back into degrees.
TEST_F(ProjectionTest, MercatorOrdinates) {
    EXPECT_NEAR(Y2Lat(45), 0.88137, 5e-6);
    EXPECT_NEAR(Lat2Y(Y2Lat(45)), 45, 1e-12);
    EXPECT_NEAR(Y2Lat(0), 0, 1e-12);
    EXPECT_NEAR(Y2Lat(85), 3.1313, 5e-5);
}

TEST_F(ProjectionTest, TabledOrdinatesAreTheExactValues) {
    // Steps of 7 minutes share no factor with 60, so every minute of a degree gets its turn. The
    // start is exactly -90, the last sample 89.9.
    for (int minutes = -5400; minutes <= 5400; minutes += 7) {
        const double lat = minutes / 60.0;
        const double tabled = Y2Lat(lat);
        const double direct =
            std::log(std::tan(lat * 3.14159265359 / 180.0 / 2.0 + 0.7853981633975));
        // The comparison is exact, so the formula above must keep its rounded constants and order
        // of operations. NaN never equals itself, hence the second clause.
        ASSERT_TRUE(tabled == direct || (std::isnan(tabled) && std::isnan(direct))) << minutes;
    }
}

TEST_F(ProjectionTest, SatelliteCentre) {
    map(ProjSatellite, 641, 481, 0, 0, 0, 0);
    const double h = projections.SatView().getHorzLim();
    map(ProjSatellite, 641, 481, -h, h, h, -h);
    // isVisible has to come before scale, which takes the point from that call. The centre is 641
    // / 2 = 320.5 and 481 / 2 = 240.5, cut to 320 and 240.
    ASSERT_EQ(projections.SatView().isVisible(0, 0), 1);
    EXPECT_EQ(scale(99, 99), std::make_pair(320, 240));  // lon and lat are not used
}

TEST_F(ProjectionTest, AnOptionWithoutAProjectionIsDrawnEquirectangular) {
    map(9, 720, 360, -180, 90, 180, -90);
    EXPECT_EQ(&projection(), &projections.at(ProjEquirect));
    EXPECT_EQ(scale(90, 45), std::make_pair(540, 90));
}

// The rectangle ends at 600 and 400, the exclusive edges, so it spans the bounds exactly. The
// second Mercator case is lopsided about the equator, which a mapping relying on symmetry would
// fail.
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
        const Bounds b = projection().UnScaleRect(view, RECT{0, 0, 600, 400});
        EXPECT_NEAR(b.west, c.w, 1e-9);
        EXPECT_NEAR(b.north, c.n, 1e-9);
        EXPECT_NEAR(b.east, c.e, 1e-9);
        EXPECT_NEAR(b.south, c.s, 1e-9);
    }
}

TEST_F(ProjectionTest, UnScaleZoomRectangle) {
    map(ProjEquirect, 600, 400, -180, 90, 180, -90);
    const Bounds b = projection().UnScaleRect(view, RECT{150, 100, 450, 300});
    EXPECT_DOUBLE_EQ(b.west, -90);
    EXPECT_DOUBLE_EQ(b.north, 45);
    EXPECT_DOUBLE_EQ(b.east, 90);
    EXPECT_DOUBLE_EQ(b.south, -45);
}

TEST_F(ProjectionTest, UnScaleMercatorInvertsTheRows) {
    map(ProjMercator, 720, 400, -180, 85, 180, -85);
    // The rows of latitudes 45 and -60 come back as those latitudes, to
    // within the pixel that the truncation lost.
    const Bounds b = projection().UnScaleRect(view, RECT{0, 143, 720, 284});
    // Row 143 stands for 143.7 before the cut, and a row here is about 0.63 degrees high, so the
    // latitude returned is about 0.45 too far north.
    EXPECT_NEAR(b.north, 45, 0.5);
    EXPECT_NEAR(b.south, -60, 0.5);
    for (double lat : {b.north, b.south}) {
        const int32_t y = scale(0, lat).second;
        // Scaling back may fall a hair short of the whole row and be cut to the one before, so 142
        // and 283 pass too.
        EXPECT_TRUE(y == 143 || y == 142 || y == 284 || y == 283) << lat << " " << y;
    }
    // At the cap the linear estimate is kept.
    const Bounds top = projection().UnScaleRect(view, RECT{0, 0, 360, 200});
    EXPECT_DOUBLE_EQ(top.north, 85);
}

}  // namespace
