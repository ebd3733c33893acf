/*
 * Checks with small lines in minutes how box_edges cuts at an edge: pieces stop one minute short
 * of it on either side. splitAtEdge is tried alone first, then the lake and state cuts with their
 * own edges.
 */
#include "data/builder/box_edges.h"

#include <gtest/gtest.h>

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

TEST(GzmdataCutLakeLine, AtSeventyNorthAndNorthOfItAtTheMeridian) {
    // From 69N 1W to 71N 1E, then west over the meridian.
    const Pieces pieces = cutLakeLine({{4140, -60}, {4260, 60}, {4260, -60}});
    // The first segment meets both edges at once, at {4200, 0}; the second crosses only the
    // meridian, so its ends are at 1 and -1.
    EXPECT_EQ(pieces, (Pieces{{{4140, -60}, {4199, -1}},
                              {{4201, 1}, {4260, 60}, {4260, 1}},
                              {{4260, -1}, {4260, -60}}}));
}

TEST(GzmdataCutLakeLine, SouthOfSeventyTheMeridianCutsNothing) {
    const Line lake = {{1000, -60}, {1000, 60}, {1100, 0}, {1000, -60}};
    EXPECT_EQ(cutLakeLine(lake), Pieces{lake});
    // State lines are cut at longitude -1800, at this latitude too.
    EXPECT_EQ(cutStateLine({{0, -2000}, {0, -1600}}),
              (Pieces{{{0, -2000}, {0, -1801}}, {{0, -1799}, {0, -1600}}}));
}

}  // namespace
}  // namespace gzmdata
