#include "data/builder/layers.h"

#include <gtest/gtest.h>

namespace gzmdata {
namespace {

constexpr GridScale kScale{300, 72 * 65535};

// A closed square of side 5000 grid units (about 23 minutes) at a place of its own.
GridPiece square(int key, int place) {
    const int64_t x = 20000 + place * 10000, y = 18 * 65535;
    return {key,
            {{x, y, false},
             {x + 5000, y, false},
             {x + 5000, y + 5000, false},
             {x, y + 5000, false},
             {x, y, false}}};
}

TEST(GzmdataBuildLayers, SortsShorePolygonsRiversAndBordersIntoTheirLayers) {
    ShoreData shore;
    shore.scale = kScale;
    shore.polygons = {
        {1, false, false, 5000},  // 0 land: coast
        {1, false, false, 10},    // 1 small land: island
        {1, true, false, 50},     // 2 small ice-front island: island
        {1, true, false, 1.2e7},  // 3 the ice-front continent: coast
        {6, false, true, 1.2e7},  // 4 grounding line: left out
        {2, false, false, 300},   // 5 lake
        {3, false, false, 20},    // 6 island in a lake
        {4, false, false, 1},     // 7 pond on an island in a lake
        {2, false, false, -40},   // 8 river-lake: the banks of a river
    };
    for (int id = 0; id < 9; ++id) shore.pieces.push_back(square(id, id));
    LineData rivers{kScale, {}}, borders{kScale, {}};
    for (int c : {0, 1, 4, 5, 8}) rivers.pieces.push_back(square(c, 20 + c));
    for (int c : {1, 2, 3}) borders.pieces.push_back(square(c, 40 + c));

    const LayerSet s = buildLayers(shore, rivers, borders);
    EXPECT_EQ(s.coast.size(), 2u);
    EXPECT_EQ(s.island.size(), 3u);
    EXPECT_EQ(s.lake.size(), 2u);
    ASSERT_EQ(s.river.size(), 3u);
    EXPECT_EQ(s.river[2].points.front(), (MinutePoint{0, 458}))
        << "the banks come after the river lines";
    EXPECT_EQ(s.country.size(), 1u);
    EXPECT_EQ(s.state.size(), 1u);

    // Each is a closed ring in whole minutes with its ends at level 5.
    const RankedLine& first = s.coast[0];
    ASSERT_EQ(first.points.size(), 5u);
    EXPECT_EQ(first.points.front(), first.points.back());
    EXPECT_EQ(first.points[0], (MinutePoint{0, 92}));  // 20000 units are 91.55 minutes
    EXPECT_EQ(first.levels.back(), 5);
}

TEST(GzmdataFinishLines, CutsAtTheDatelineAndRanksEachPiece) {
    // From 179.5E to 179.5W along the equator, unwrapped.
    const int64_t x = 36 * 65535;  // 180 degrees
    const std::vector<std::vector<GridPoint>> lines = {
        {{x - 6554, 18 * 65535, false}, {x + 6554, 18 * 65535, false}}};
    const auto out = finishLines(lines, kScale);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].points, (std::vector<MinutePoint>{{0, 10770}, {0, 10800}}));
    EXPECT_EQ(out[1].points, (std::vector<MinutePoint>{{0, -10800}, {0, -10770}}));
    EXPECT_EQ(out[1].levels, (std::vector<int16_t>{5, 5}));
}

}  // namespace
}  // namespace gzmdata
