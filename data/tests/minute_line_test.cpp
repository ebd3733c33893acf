/*
 * Checks the conversion of grid points to whole minutes and the detection of lines traced twice.
 * Grid y counts up from the south pole, so 0 becomes latitude -5400, while x maps to longitude
 * without wrapping.
 */
#include "data/builder/minute_line.h"

#include <gtest/gtest.h>

namespace gzmdata {
namespace {

TEST(GzmdataToMinutes, RoundsToTheNearestMinuteFromTheSouthPole) {
    const GridScale scale{300, 72 * 65535};  // 5-degree bins
    // 65535 units are 300 minutes: 218.45 units a minute.
    // clang-format off
    const std::vector<GridPoint> pts = {
        {0, 0, false},                     // lon 0, lat -90
        {65535, 18 * 65535, false},        // lon 300, lat 0
        {109, 109, false},                 // 0.499 minute: down
        {110, 110, false},                 // 0.5036 minute: up
        {-110, 36 * 65535, false},         // unwrapped west of 0, north pole
    };
    // clang-format on
    EXPECT_EQ(toMinutes(pts, scale),
              (std::vector<MinutePoint>{{-5400, 0}, {0, 300}, {-5400, 0}, {-5399, 1}, {5400, -1}}));
}

TEST(GzmdataToMinutes, DropsPointsThatRoundToTheOneBefore) {
    const GridScale scale{300, 72 * 65535};
    // The second and third points round to the first and go; 700 units are 3.2 minutes. The last
    // equals the first but not its predecessor, so it stays and a ring remains closed.
    const std::vector<GridPoint> pts = {
        {0, 0, false}, {10, 20, false}, {40, 30, false}, {700, 0, false}, {0, 0, false}};
    EXPECT_EQ(toMinutes(pts, scale), (std::vector<MinutePoint>{{-5400, 0}, {-5400, 3}, {-5400, 0}}));
}

TEST(GzmdataRepeatedLines, FindsALineTracedAgainInEitherDirection) {
    RepeatedLines repeated;
    // Same ends and length, so only the middle point tells them apart.
    const std::vector<MinutePoint> a = {{1, 1}, {2, 2}, {3, 1}}, b = {{1, 1}, {2, 3}, {3, 1}};
    EXPECT_FALSE(repeated.seenBefore(a));
    EXPECT_FALSE(repeated.seenBefore(b));
    EXPECT_TRUE(repeated.seenBefore({a.rbegin(), a.rend()}));
    EXPECT_TRUE(repeated.seenBefore(b));
}

}  // namespace
}  // namespace gzmdata
