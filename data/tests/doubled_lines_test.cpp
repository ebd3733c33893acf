#include "data/builder/doubled_lines.h"

#include <gtest/gtest.h>

namespace gzmdata {
namespace {

using Line = std::vector<MinutePoint>;
using Parts = std::vector<Line>;

TEST(GzmdataDoubledLines, KeepsWhatNoKeptLineDrawsYet) {
    // The kept line runs east along lat 100 from lon 0 to 60.
    const Line kept = {{100, 0}, {100, 20}, {100, 40}, {100, 60}};
    const struct {
        const char* what;
        Line offered;
        Parts parts;
        // clang-format off
    } cases[] = {
        {"the same border a minute off, other points", {{101, 0}, {101, 30}, {100, 60}}, {}},
        {"traced the other way", {{100, 60}, {100, 0}}, {}},
        {"two minutes off: another border", {{102, 0}, {102, 60}}, {{{102, 0}, {102, 60}}}},
        // Joined onto the kept line where the doubled stretch ends.
        {"a stretch of it in the middle",
         {{130, 10}, {101, 18}, {101, 42}, {130, 50}},
         {{{130, 10}, {101, 18}, {100, 18}}, {{100, 42}, {101, 42}, {130, 50}}}},
        {"meeting it at a point", {{100, 30}, {130, 30}}, {{{100, 30}, {130, 30}}}},
        {"crossing it", {{70, 30}, {130, 31}}, {{{70, 30}, {130, 31}}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        DoubledLines doubled;
        ASSERT_EQ(doubled.keepNew(kept), Parts{kept});
        EXPECT_EQ(doubled.keepNew(c.offered), c.parts) << c.what;
    }
}

TEST(GzmdataDoubledLines, ALineThatGoesOutAndBackKeepsTheWayOut) {
    DoubledLines doubled;
    EXPECT_EQ(doubled.keepNew({{2400, -6000}, {2400, -5718}, {2400, -6000}}),
              (Parts{{{2400, -6000}, {2400, -5718}}}));
    // Out along points a minute apart, back a minute off.
    Line spur;
    for (int lon = 0; lon <= 20; ++lon) spur.push_back({0, lon});
    for (int lon = 20; lon >= 0; lon -= 5) spur.push_back({1, lon});
    const Parts parts = DoubledLines().keepNew(spur);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].front(), (MinutePoint{0, 0}));
    EXPECT_LE(parts[0].size(), spur.size() - 3);
}

TEST(GzmdataDoubledLines, ADenseLineIsNotDoubledByItself) {
    // At 80N a minute of longitude is a sixth of a minute long.
    Line line;
    for (int lon = 0; lon <= 300; ++lon) line.push_back({4800, lon});
    EXPECT_EQ(DoubledLines().keepNew(line), Parts{line});
}

}  // namespace
}  // namespace gzmdata
