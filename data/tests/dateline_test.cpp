/*
 * Checks how splitAtDateline cuts a line of minute points at the 180-degree meridian. Points are
 * latitude first, then longitude, and the input longitude may run past 10800 or below -10800. A
 * table compares exact pieces for chosen cases, and a second test checks the piece count and
 * longitude bounds on a long spiral.
 */
#include "data/builder/dateline.h"

#include <gtest/gtest.h>

namespace gzmdata {
namespace {

using Pieces = std::vector<std::vector<MinutePoint>>;

TEST(GzmdataSplitAtDateline, CasesTable) {
    const struct {
        const char* what;
        // Unwrapped longitudes are reduced by whole turns of 21600, so 21500 becomes -100. At a
        // cut both pieces get the meridian point, once as 10800 and once as -10800, with the same
        // interpolated latitude.
        std::vector<MinutePoint> line;
        Pieces expected;
        // clang-format off
    } cases[] = {
        {"no crossing, already in range", {{0, -100}, {5, 100}}, {{{0, -100}, {5, 100}}}},
        {"unwrapped east of 180 is brought back", {{0, 21500}, {5, 21700}}, {{{0, -100}, {5, 100}}}},
        {"eastward crossing, latitude interpolated",
         {{0, 10790}, {10, 10810}},
         {{{0, 10790}, {5, 10800}}, {{5, -10800}, {10, -10790}}}},
        {"westward crossing", {{0, -10790}, {10, -10810}}, {{{0, -10790}, {5, -10800}}, {{5, 10800}, {10, 10790}}}},
        {"touching 180 without crossing", {{0, 10790}, {1, 10800}, {2, 10790}}, {{{0, 10790}, {1, 10800}, {2, 10790}}}},
        {"crossing from a point on 180", {{0, 10790}, {1, 10800}, {2, 10810}},
         {{{0, 10790}, {1, 10800}}, {{1, -10800}, {2, -10790}}}},
        {"starting on 180 and going east", {{0, 10800}, {1, 10810}}, {{{0, -10800}, {1, -10790}}}},
        {"ring cut twice: last and first pieces joined",
         {{0, 10790}, {0, 10810}, {10, 10810}, {10, 10790}, {0, 10790}},
         {{{0, -10800}, {0, -10790}, {10, -10790}, {10, -10800}}, {{10, 10800}, {10, 10790}, {0, 10790}, {0, 10800}}}},
        {"ring round the pole becomes one open piece",
         {{-4000, 0}, {-4000, 7200}, {-4000, 14400}, {-4000, 21600}},
         {{{-4000, -10800}, {-4000, -7200}, {-4000, 0}, {-4000, 7200}, {-4000, 10800}}}},
        {"a single point is no line", {{0, 0}}, {}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(splitAtDateline(c.line), c.expected) << c.what;
}

TEST(GzmdataSplitAtDateline, NoPieceJumpsAcrossTheMap) {
    std::vector<MinutePoint> line;
    for (int i = 0; i <= 200; ++i)
        line.push_back({i, -30000 + i * 500});  // two and a half turns eastward
    // Longitude runs from -30000 to 70000 and passes -10800, 10800, 32400 and 54000. Four cuts
    // make five pieces.
    const Pieces pieces = splitAtDateline(line);
    EXPECT_EQ(pieces.size(), 5u);
    for (const auto& piece : pieces) {
        for (size_t i = 0; i < piece.size(); ++i) {
            EXPECT_LE(std::abs(piece[i].lon), kHalfTurnMinutes);
            // The first point has no predecessor within its piece. Between pieces the longitude
            // does flip sign, so only neighbours inside one piece are compared.
            if (i > 0) {
                EXPECT_LE(std::abs(piece[i].lon - piece[i - 1].lon), kHalfTurnMinutes);
            }
        }
    }
}

}  // namespace
}  // namespace gzmdata
