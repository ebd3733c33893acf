// Each world projection against itself: the inverse undoes the forward,
// the outline bounds both, and the separable ones are their tables' sum.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/projections/tests/world_projections.h"
#include "tests/support/case_name.h"

namespace projections {
namespace {

// Holds no state of its own: the parameter is one row of WorldProjections, so each test below runs
// once for every projection.
class RoundTripTest : public testing::TestWithParam<WorldProjection> {};

TEST_P(RoundTripTest, InverseUndoesTheForwardAndTheOutlineBoundsIt) {
    const WorldProjection& projection = GetParam();
    const double xMax = projection.xMax(), yMax = projection.yMax();
    // Exact, because the sweep below allows the forward no slack past xMax; the pole's height is
    // compared more loosely.
    EXPECT_EQ(xMax, projection.forward(180, 0).x);
    EXPECT_NEAR(yMax, projection.forward(0, 90).y, 1e-7);
    // Steps of 0.25 and 7.5 are exact in binary, so the sweep lands on the poles, the equator and
    // ±180° themselves.
    for (double lat = -90; lat <= 90; lat += 0.25) {
        for (double lon = -180; lon <= 180; lon += 7.5) {
            SCOPED_TRACE(testing::Message() << "lon " << lon << ", lat " << lat);
            const PlanePoint p = projection.forward(lon, lat);
            EXPECT_LE(std::fabs(p.x), xMax);
            EXPECT_LE(std::fabs(p.y), yMax);
            Place back;
            ASSERT_TRUE(projection.inverse(p, back.lon, back.lat));
            // Within a degree of a pole the degrees may not come back: on Mollweide's pole every
            // longitude gives the same point. There it is enough that the answer projects to the
            // same place.
            if (std::fabs(lat) < 89) {
                EXPECT_NEAR(back.lat, lat, Tolerance);
                EXPECT_NEAR(back.lon, lon, Tolerance);
            } else {
                EXPECT_TRUE(samePlace(projection, back, {lon, lat}));
            }
        }
    }
}

TEST_P(RoundTripTest, InverseTakesTheEdgeAndRefusesWhatLiesBeyondIt) {
    const WorldProjection& projection = GetParam();
    double lon, lat;
    // Stops short of the poles, where Mollweide's edge x shrinks to nothing and scaling it would
    // not leave the outline.
    for (double edgeLat = -89.5; edgeLat <= 89.5; edgeLat += 0.5) {
        SCOPED_TRACE(testing::Message() << "lat " << edgeLat);
        for (const double edgeLon : {-180.0, 180.0}) {
            const PlanePoint edge = projection.forward(edgeLon, edgeLat);
            ASSERT_TRUE(projection.inverse(edge, lon, lat));
            EXPECT_NEAR(lon, edgeLon, Tolerance);
            EXPECT_LE(std::fabs(lon), 180);
            // With y unchanged, a separable projection's longitude grows by the same factor: 180°
            // becomes 180.00018°, about 3e-6 radians too far and well over EdgeSlack's 1e-9.
            EXPECT_FALSE(projection.inverse({edge.x * (1 + 1e-6), edge.y}, lon, lat));
        }
    }
    const double xMax = projection.xMax(), yMax = projection.yMax();
    // The two corner points lie inside the box of xMax and yMax but outside the curved outline, so
    // a range check on x and y alone would not refuse them.
    const PlanePoint beyond[] = {
        {0, yMax * (1 + 1e-6)}, {0, -yMax * (1 + 1e-6)}, {xMax * (1 + 1e-6), 0},
        {-xMax * (1 + 1e-6), 0}, {xMax, yMax},         {-xMax * 0.99, -yMax * 0.99},
        {10, 10},               {std::numeric_limits<double>::quiet_NaN(), 0},
        {0, std::numeric_limits<double>::quiet_NaN()},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const PlanePoint& p : beyond)
        EXPECT_FALSE(projection.inverse(p, lon, lat)) << "x " << p.x << ", y " << p.y;
}

INSTANTIATE_TEST_SUITE_P(World, RoundTripTest, testing::ValuesIn(WorldProjections),
                         testsupport::CaseName());

std::vector<WorldProjection> separable() {
    std::vector<WorldProjection> all;
    // Winkel Tripel has null xScale and y, which SeparableTest would call.
    for (const WorldProjection& projection : WorldProjections)
        if (projection.xScale) all.push_back(projection);
    return all;
}

class SeparableTest : public testing::TestWithParam<WorldProjection> {};

// The tables of a whole-minute latitude give the forward bit for bit.
TEST_P(SeparableTest, ForwardIsItsLatitudeFunctions) {
    const WorldProjection& projection = GetParam();
    for (int minute = -90 * 60; minute <= 90 * 60; ++minute) {
        const double lat = minute / 60.0;
        const double xScale = projection.xScale(lat), y = projection.y(lat);
        for (const double lon : {-180.0, -97.25, -0.5, 0.0, 13.0 / 60, 179.75, 180.0}) {
            const PlanePoint p = projection.forward(lon, lat);
            // The product is taken in the same order as in TWorldProjection::forward, since
            // another order could round the last bit differently and fail the exact comparison.
            ASSERT_EQ(p.x, lon * DegToRad * xScale) << "lon " << lon << ", lat " << lat;
            ASSERT_EQ(p.y, y) << "lon " << lon << ", lat " << lat;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(World, SeparableTest, testing::ValuesIn(separable()),
                         testsupport::CaseName());

}  // namespace
}  // namespace projections
