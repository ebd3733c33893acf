// The satellite geometry: horizon, visibility and angular places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "render/satview.h"
#include "tests/support/case_name.h"

namespace {

// A view over a position of its own, as the parameters hold one.
struct OwnPosition {
    SatPosition position;
};
struct TestSatView : OwnPosition, TSatView {
    TestSatView(int lat, int lon, long alt, int rot)
        : OwnPosition{{int16_t(lat), int16_t(lon), int32_t(alt), int16_t(rot)}},
          TSatView(position) {}
};

TEST(SatView, HorizonAngleAndDistance) {
    const struct {
        long altitude;
        double angle;
    } cases[] = {{19323, 8.70045}, {1, 88.6194}, {500, 60.8353}};
    for (const auto& c : cases) {
        TestSatView s(0, 0, c.altitude, 0);
        EXPECT_NEAR(s.getHorzLim(), c.angle, 5e-5) << c.altitude;
    }
    TestSatView s(0, 0, 19323, 0);
    s.getHorzLim();
    EXPECT_NEAR(s.horzDist, 22504.934, 5e-4);
}

// The satellite's place and rotation, then a point in degrees and its expected angles from the
// view's centre, also in degrees.
struct Place {
    const char* name;
    int latitude, longitude, rotation;
    double lat, lon;
    double x, y;
};

// For the point 10 degrees east, with radius 3443.92 and centre distance 22766.92, the angle is
// atan(598.0 / 19375.3) = 1.7679 degrees. A rotation of 90 is subtracted from the azimuth, which
// turns north to the left, at negative x.
class SatPlaceTest : public ::testing::TestWithParam<Place> {};

TEST_P(SatPlaceTest, AngularCoordinates) {
    const Place& c = GetParam();
    TestSatView s(c.latitude, c.longitude, 19323, c.rotation);
    s.getHorzLim();
    ASSERT_EQ(s.isVisible(c.lat, c.lon), 1);
    double x = NAN, y = NAN;
    s.angCoods(x, y);
    EXPECT_NEAR(x, c.x, 5e-6);
    EXPECT_NEAR(y, c.y, 5e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, SatPlaceTest,
                         ::testing::Values(Place{"East", 0, 0, 0, 0, 10, 1.76791, 0},
                                           Place{"North", 0, 0, 0, 10, 0, 0, 1.76791},
                                           Place{"NorthTurnedRight", 0, 0, 90, 10, 0, -1.76791, 0},
                                           Place{"SubPoint", 0, 0, 0, 0, 0, 0, 0},
                                           Place{"SubPointAwayFromTheEquator", 37, -122, 0, 37,
                                                 -122, 0, 0}),
                         testsupport::CaseName());

TEST(SatView, HorizonOnTheEquator) {
    TestSatView s(0, 0, 19323, 0);
    s.getHorzLim();
    EXPECT_EQ(s.isVisible(0, 81.29), 1);
    EXPECT_EQ(s.isVisible(0, 81.30), 0);
    EXPECT_EQ(s.isVisible(0, -81.29), 1);
    EXPECT_EQ(s.isVisible(0, 180), 0);
}

TEST(SatView, OverTheNorthPole) {
    TestSatView s(90, 0, 19323, 0);
    s.getHorzLim();
    double x, y;
    const struct {
        double lon;
        int sx, sy;  // signs of x and y; 0 for zero
    } cases[] = {{0, 0, -1}, {90, 1, 0}, {180, 0, 1}, {-90, -1, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(s.isVisible(80, c.lon), 1) << c.lon;
        s.angCoods(x, y);
        auto sign = [](double v) { return std::fabs(v) < 1e-9 ? 0 : v > 0 ? 1 : -1; };
        EXPECT_EQ(sign(x), c.sx) << c.lon;
        EXPECT_EQ(sign(y), c.sy) << c.lon;
    }
}

TEST(SatView, CosineJustBeyondOneIsNotANumberProblem) {
    TestSatView s(45, 45, 19323, 0);
    s.getHorzLim();
    s.isVisible(45, 45);
    s.cosAngle = 1 + 1e-15;  // as rounding can leave it next to the sub-point
    double x, y;
    s.angCoods(x, y);
    EXPECT_FALSE(std::isnan(x));
    EXPECT_FALSE(std::isnan(y));
}

}  // namespace

namespace {

// The geometry written out as plainly as it is defined, to hold the tabled
// implementation to the same bits.
constexpr double kK = 0.017453292519944444, kR = 3443.92;

// The parameters are set anew before every map: the tables of the last
// sub-point must not outlive it.
TEST(SatView, AMovedSubPointIsSeenFromTheNewPlace) {
    TestSatView moved(0, 0, 19323, 0);
    moved.getHorzLim();
    moved.isVisibleAtMinutes(600, 600);
    moved.position.latitude = 45;
    moved.position.longitude = -30;
    TestSatView fresh(45, -30, 19323, 0);
    fresh.getHorzLim();
    for (const auto& [lat, lon] : {std::pair{2700, -1800}, {3000, -600}, {-600, 1200}}) {
        ASSERT_EQ(moved.isVisibleAtMinutes(int16_t(lat), int16_t(lon)),
                  fresh.isVisibleAtMinutes(int16_t(lat), int16_t(lon)));
        double mx, my, fx, fy;
        moved.angCoods(mx, my);
        fresh.angCoods(fx, fy);
        EXPECT_EQ(moved.cosAngle, fresh.cosAngle);
        EXPECT_EQ(mx, fx);
        EXPECT_EQ(my, fy);
    }
}

// Both ways in, degrees and the point files' whole minutes, a little past
// the world's minutes too, where the tables end.
TEST(SatView, TabledMinutesGiveTheExactValues) {
    TestSatView s(37, -122, 19323, 30);
    s.getHorzLim();
    for (bool inMinutes : {false, true}) {
        for (int lat = -5573; lat <= 5573; lat += 173) {
            for (int lon = -11131; lon <= 11131; lon += 331) {
                const double la = lat / 60.0, lo = lon / 60.0;
                const int visible = inMinutes ? s.isVisibleAtMinutes(int16_t(lat), int16_t(lon))
                                              : s.isVisible(la, lo);
                double t = std::cos(37 * kK);
                t = t * std::cos(la * kK);
                t = t * std::cos((-122 - lo) * kK);
                const double c = std::sin(37 * kK) * std::sin(la * kK) + t;
                const double dist =
                    std::sqrt((19323 + kR) * (19323 + kR) + kR * kR - (19323 + kR) * 2.0 * kR * c);
                ASSERT_EQ(s.cosAngle, c) << lat << " " << lon;
                ASSERT_EQ(s.pointDist(), dist) << lat << " " << lon;
                ASSERT_EQ(visible, dist <= s.horzDist ? 1 : 0) << lat << " " << lon;
                ASSERT_EQ(s.pointLat, la);
                ASSERT_EQ(s.pointLon, lo);
                double x, y;
                s.angCoods(x, y);
                const double C = std::acos(std::clamp(c, -1.0, 1.0));
                const double d = std::atan2(kR * std::sin(C), (19323 + kR) - kR * c) / kK;
                const double E = std::sin((lo - -122) * kK) * std::cos(la * kK) * std::cos(37 * kK);
                const double G = std::sin(la * kK) - std::sin(37 * kK) * c;
                const double az = std::atan2(E, G) - 30 * 3.14159265359 / 180;
                ASSERT_EQ(x, std::sin(az) * d) << lat << " " << lon;
                ASSERT_EQ(y, std::cos(az) * d) << lat << " " << lon;
            }
        }
    }
}

// The visibility test compares squares with the square that rounds to the
// horizon distance: a point exactly at horzDist is seen, one a unit in the
// last place beyond it is not, at any distance horzDist is set to.
TEST(SatView, APointJustAtTheHorizonDistanceIsSeenAndOneJustBeyondIsNot) {
    TestSatView s(20, 10, 19323, 0);
    s.getHorzLim();
    for (const auto& [lat, lon] : {std::pair{20.0, 10.0}, {25.5, 40.25}, {-40.0, 60.0}}) {
        s.isVisible(lat, lon);
        const double dist = s.pointDist();
        for (const double horizon : {dist, std::nextafter(dist, 0.0), std::nextafter(dist, 1e9)}) {
            s.horzDist = horizon;
            EXPECT_EQ(s.isVisible(lat, lon), dist <= horizon ? 1 : 0)
                << lat << " " << lon << " at " << horizon - dist;
        }
    }
    s.horzDist = NAN;
    EXPECT_EQ(s.isVisible(20, 10), 0);
    s.horzDist = INFINITY;
    EXPECT_EQ(s.isVisible(-20, -170), 1);
}

}  // namespace
