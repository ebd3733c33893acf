// Sorts the source's features into the six map layers.
#pragma once
#include <vector>

#include "data/builder/gshhg_reader.h"
#include "data/builder/point_file.h"

namespace gzmdata {

struct LayerSet {
    std::vector<RankedLine> coast, island, lake, river, country, state;
};

// Area that separates coastlines from islands, in square kilometres.
constexpr double kCoastMinAreaKm2 = 1000;

// Joins, rounds, cuts at the dateline and ranks every feature:
// coast: land of at least kCoastMinAreaKm2 (the Antarctic ice front counts as land);
// island: smaller land and islands in lakes; lake: lakes and ponds in islands;
// river: permanent rivers (classes 1-4), then the banks of the rivers that
// the shoreline draws with two (its river-lakes); country and state: borders
// of level 1 and 2.
LayerSet buildLayers(const ShoreData& shore, const LineData& rivers, const LineData& borders);

// Turns joined lines into finished ones: whole minutes, cut at the dateline,
// ranked; a line that repeats an earlier one is left out.
std::vector<RankedLine> finishLines(const std::vector<std::vector<GridPoint>>& lines, const GridScale& scale);

}  // namespace gzmdata
