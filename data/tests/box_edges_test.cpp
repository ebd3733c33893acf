#include "data/builder/box_edges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace gzmdata {
namespace {

using Line = std::vector<MinutePoint>;
using Pieces = std::vector<Line>;

TEST(GzmdataSplitAtEdge, PiecesKeepOffTheEdge) {
    // Cut ends are interpolated: from {90, 0} to {100, 5}, latitude 99 is reached at 4.5, expected
    // as 5.
    const struct {
        const char* what;
        Line line;
        Pieces pieces;
        // clang-format off
    } cases[] = {
        {"wholly on one side", {{10, 0}, {20, 5}, {30, 0}}, {{{10, 0}, {20, 5}, {30, 0}}}},
        {"crossing", {{90, 0}, {110, 20}}, {{{90, 0}, {99, 9}}, {{101, 11}, {110, 20}}}},
        {"touching at a point", {{90, 0}, {100, 10}, {90, 20}}, {{{90, 0}, {99, 9}}, {{99, 11}, {90, 20}}}},
        {"along the edge", {{90, 0}, {100, 5}, {100, 15}, {110, 20}}, {{{90, 0}, {99, 5}}, {{101, 16}, {110, 20}}}},
        {"wholly on the edge", {{100, 0}, {100, 9}}, {}},
        {"a ring across, its last and first pieces joined",
         {{90, 0}, {90, 10}, {110, 10}, {110, 0}, {90, 0}},
         {{{101, 10}, {110, 10}, {110, 0}, {101, 0}}, {{99, 0}, {90, 0}, {90, 10}, {99, 10}}}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(splitAtEdge(c.line, Axis::Lat, 100), c.pieces) << c.what;
}

Pieces pointsOf(const std::vector<RankedLine>& lines) {
    Pieces out;
    for (const RankedLine& l : lines) out.push_back(l.points);
    return out;
}

TEST(GzmdataCutLakeLine, AtSeventyNorthAndNorthOfItAtTheMeridian) {
    // From 69N 1W to 71N 1E, then west over the meridian.
    const Pieces pieces = pointsOf(cutLakeLine({{4140, -60}, {4260, 60}, {4260, -60}}));
    EXPECT_EQ(pieces, (Pieces{{{4140, -60}, {4199, -1}},
                              {{4201, 1}, {4260, 60}, {4260, 1}},
                              {{4260, -1}, {4260, -60}}}));
}

TEST(GzmdataCutLakeLine, SouthOfSeventyTheMeridianCutsNothing) {
    const Line lake = {{1000, -60}, {1000, 60}, {1100, 0}, {1000, -60}};
    EXPECT_EQ(pointsOf(cutLakeLine(lake)), Pieces{lake});
    EXPECT_EQ(pointsOf(cutStateLine({{0, -2000}, {0, -1600}})),
              (Pieces{{{0, -2000}, {0, -1801}}, {{0, -1799}, {0, -1600}}}));
}

TEST(GzmdataCutLakeLine, ARingThatOnlyTouchesSeventyNorthStaysWhole) {
    EXPECT_EQ(pointsOf(cutLakeLine({{4100, 10}, {4200, 20}, {4100, 30}, {4100, 10}})),
              (Pieces{{{4100, 10}, {4199, 20}, {4100, 30}, {4100, 10}}}));
}

// The record cuts of the tool, in minutes, bounds included.
bool inSouth(const MinutePoint& p) { return p.lat <= 4200; }
bool inNorthEast(const MinutePoint& p) { return p.lat >= 4200 && p.lon >= 0; }
bool inNorthWest(const MinutePoint& p) { return p.lat >= 4200 && p.lon <= 0; }

// The lines that the record cut by INSIDE makes of LINES, as the tool's cut
// makes them: a kept line start begins a line, any other kept point goes on.
Pieces recordCut(const std::vector<RankedLine>& lines, bool (*inside)(const MinutePoint&)) {
    Pieces out;
    for (const RankedLine& l : lines)
        for (size_t i = 0; i < l.points.size(); ++i) {
            if (!inside(l.points[i])) continue;
            if (i == 0) out.emplace_back();
            EXPECT_FALSE(out.empty()) << "a point with no line before it";
            if (!out.empty()) out.back().push_back(l.points[i]);
        }
    return out;
}

TEST(GzmdataCrossingLakeLines, ASquareAcrossSeventyNorth) {
    const Line ring = {{4100, 100}, {4100, 300}, {4300, 300}, {4300, 100}, {4100, 100}};
    const std::vector<RankedLine> lines = crossingLakeLines(ring);
    EXPECT_EQ(recordCut(lines, inSouth),
              (Pieces{{{4200, 100}, {4100, 100}, {4100, 300}, {4200, 300}}}));
    EXPECT_EQ(recordCut(lines, inNorthEast),
              (Pieces{{{4200, 100}, {4300, 100}}, {{4300, 100}, {4300, 300}, {4200, 300}}}));
    EXPECT_EQ(recordCut(lines, inNorthWest), Pieces{});
}

// The undirected segments of PIECES, each once per time it is drawn.
std::multiset<std::pair<MinutePoint, MinutePoint>> segmentsOf(const Pieces& pieces) {
    std::multiset<std::pair<MinutePoint, MinutePoint>> out;
    for (const Line& p : pieces)
        for (size_t i = 1; i < p.size(); ++i) out.insert(std::minmax(p[i - 1], p[i]));
    return out;
}

TEST(GzmdataCrossingLakeLines, BothSidesTogetherDrawTheWholeOutlineOnce) {
    // West of 0, two lobes north of 70N; then a ring east of it that runs
    // along 70N itself, which goes to the side it comes from. The ring with
    // the cut points put in, computed here the same way.
    const struct {
        const char* what;
        Line ring;
        bool (*north)(const MinutePoint&);
        Line outline;
        // clang-format off
    } cases[] = {
        {"two lobes", {{4100, -500}, {4300, -450}, {4150, -400}, {4300, -350}, {4100, -300}, {4100, -500}},
         inNorthWest,
         {{4100, -500}, {4200, -475}, {4300, -450}, {4200, -417}, {4150, -400}, {4200, -383}, {4300, -350},
          {4200, -325}, {4100, -300}, {4100, -500}}},
        {"along the edge", {{4100, 50}, {4200, 60}, {4200, 80}, {4300, 90}, {4100, 99}, {4100, 50}},
         inNorthEast,
         {{4100, 50}, {4199, 60}, {4199, 80}, {4200, 80}, {4300, 90}, {4200, 95}, {4100, 99}, {4100, 50}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::vector<RankedLine> lines = crossingLakeLines(offTheLakeEdge(c.ring));
        ASSERT_FALSE(lines.empty()) << c.what;
        Pieces drawn = recordCut(lines, inSouth);
        for (Line& p : recordCut(lines, c.north)) drawn.push_back(std::move(p));
        EXPECT_EQ(segmentsOf(drawn), segmentsOf({c.outline})) << c.what;
        EXPECT_EQ(recordCut(lines, c.north == inNorthEast ? inNorthWest : inNorthEast), Pieces{})
            << c.what;
        for (const RankedLine& l : lines) EXPECT_EQ(l.points.size(), l.levels.size()) << c.what;
    }
}

TEST(GzmdataCrossingLakeLines, LeavesOtherLinesToTheCutOffTheEdge) {
    const struct {
        const char* what;
        Line line;
    } cases[] = {
        {"wholly south", {{4100, 10}, {4150, 20}, {4100, 30}, {4100, 10}}},
        {"open", {{4100, 10}, {4300, 20}}},
        {"north across the meridian",
         {{4100, -10}, {4300, -10}, {4300, 10}, {4100, 10}, {4100, -10}}},
    };
    for (const auto& c : cases) EXPECT_TRUE(crossingLakeLines(c.line).empty()) << c.what;
}

}  // namespace
}  // namespace gzmdata
