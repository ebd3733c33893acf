#include "data/builder/rank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gzmdata {
namespace {

TEST(GzmdataLevelOf, ThresholdsSeparateTheFiveLevels) {
    const struct {
        double deviation;
        int16_t level;
    } cases[] = {{0, 1},    {0.99, 1}, {1.0, 2},   {2.49, 2}, {2.5, 3},
                 {5.99, 3}, {6.0, 4},  {14.99, 4}, {15.0, 5}, {900, 5}};
    for (const auto& c : cases) EXPECT_EQ(levelOf(c.deviation), c.level) << c.deviation;
}

TEST(GzmdataRankPoints, EndsAreLevelFiveAndAStraightRunIsFinest) {
    EXPECT_EQ(rankPoints({{0, 0}, {0, 1}}), (std::vector<int16_t>{5, 5}));
    EXPECT_EQ(rankPoints({{0, 0}, {0, 10}, {0, 20}, {0, 30}}), (std::vector<int16_t>{5, 1, 1, 5}));
}

TEST(GzmdataRankPoints, ChildDeviationIsCappedAtItsParents) {
    // The point at lon 50 splits the line first (deviation 10, level 4). The
    // point at lon 35 lies 15.7 from the chord of its half but only 9 from
    // the whole line's chord: left at level 5 it would show where its parent
    // does not.
    const std::vector<MinutePoint> line = {{0, 0}, {-9, 35}, {10, 50}, {0, 100}};
    EXPECT_EQ(rankPoints(line), (std::vector<int16_t>{5, 4, 4, 5}));
}

TEST(GzmdataRankPoints, RingIsRankedFromItsClosingPoint) {
    // A 40-minute square: the corner farthest from the start is far above 15.
    const std::vector<MinutePoint> ring = {{0, 0}, {0, 40}, {40, 40}, {40, 0}, {0, 0}};
    EXPECT_EQ(rankPoints(ring), (std::vector<int16_t>{5, 5, 5, 5, 5}));
    const std::vector<MinutePoint> tiny = {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}};
    EXPECT_EQ(rankPoints(tiny), (std::vector<int16_t>{5, 2, 3, 2, 5}));
}

TEST(GzmdataRankRing, ShowsAnAreaOrOnlyItsStartAtEveryLevel) {
    const struct {
        const char* what;
        std::vector<MinutePoint> ring;
        std::vector<int16_t> levels;
        // clang-format off
    } cases[] = {
        {"large: as ranked", {{0, 0}, {0, 40}, {40, 40}, {40, 0}, {0, 0}}, {5, 5, 5, 5, 5}},
        // Its far corner is level 3: the closing point goes with it, and a
        // second corner is raised to it so that level 3 shows a triangle.
        {"small: a triangle up to its size, its start above", {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}},
         {5, 3, 3, 2, 3}},
        // A zigzag whose level-2 points fold back onto one line.
        {"folded", {{4593, -1238}, {4592, -1235}, {4593, -1232}, {4592, -1234}, {4593, -1236}, {4593, -1238}},
         {5, 2, 2, 2, 2, 2}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(rankRing(c.ring), c.levels) << c.what;
}

TEST(GzmdataRankRing, ANeedleKeepsAThirdPointAtTheTop) {
    // A thin island 120' long and 6' wide: ranked as a line, level 5 would
    // hold only its start and its far end.
    std::vector<MinutePoint> ring;
    for (int i = 0; i <= 12; ++i) ring.push_back({2400 + (i % 2), 10 * i});
    for (int i = 12; i >= 0; --i) ring.push_back({2406 - (i % 3 == 0), 10 * i});
    ring.push_back(ring.front());
    const std::vector<int16_t> levels = rankRing(ring);
    std::vector<MinutePoint> top;
    for (size_t i = 0; i < ring.size(); ++i)
        if (i == 0 || levels[i] == 5) top.push_back(ring[i]);
    EXPECT_GE(top.size(), 4u);
    EXPECT_TRUE(enclosesArea(top));
}

TEST(GzmdataEnclosesArea, OnlyRingsThatAreNotOnOneLine) {
    EXPECT_TRUE(enclosesArea({{0, 0}, {0, 1}, {1, 1}, {0, 0}}));
    EXPECT_FALSE(enclosesArea({{0, 0}, {0, 1}, {0, 0}}));
    EXPECT_FALSE(enclosesArea({{0, 0}, {1, 1}, {3, 3}, {0, 0}}));
}

// Distance from p to chord a-b in the builder's metric (cosine of the chord's mean latitude).
double chordDistance(const MinutePoint& p, const MinutePoint& a, const MinutePoint& b) {
    const double k = std::cos((a.lat + b.lat) / 2.0 / 60.0 * 3.14159265358979 / 180.0);
    const double px = (p.lon - a.lon) * k, py = p.lat - a.lat, bx = (b.lon - a.lon) * k,
                 by = b.lat - a.lat;
    const double len2 = bx * bx + by * by;
    const double t = len2 == 0 ? 0 : std::clamp((px * bx + py * by) / len2, 0.0, 1.0);
    return std::hypot(px - t * bx, py - t * by);
}

TEST(GzmdataRankPoints, EachLevelFromTheTopIsASimplificationWithinItsThreshold) {
    // A wandering line at 50N; from every level up, the points left out must
    // lie within that level's threshold of the chord between the kept points
    // around them, and the kept points must include all of the level above.
    std::vector<MinutePoint> line;
    uint32_t seed = 12345;
    MinutePoint p{3000, 0};
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        p.lat += int32_t(seed >> 16) % 9 - 4;
        p.lon += 1 + int32_t(seed >> 8) % 6;
        line.push_back(p);
    }
    const std::vector<int16_t> levels = rankPoints(line);
    for (int16_t level = 2; level <= 5; ++level) {
        const double tolerance = kLevelThresholds[size_t(level - 2)];
        size_t kept = 0;
        for (size_t i = 1; i < line.size(); ++i) {
            if (levels[i] < level) continue;
            for (size_t j = kept + 1; j < i; ++j)
                EXPECT_LT(chordDistance(line[j], line[kept], line[i]), tolerance)
                    << "level " << level << " point " << j;
            kept = i;
        }
    }
}

}  // namespace
}  // namespace gzmdata
