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
// lakes and states are cut where the preparation tool's boxes have their
// edges (see box_edges.h);
// river: permanent rivers (classes 1-4), then the banks of the rivers that
// the shoreline draws with two (its river-lakes); country and state: borders
// of level 1 and 2.
LayerSet buildLayers(const ShoreData& shore, const LineData& rivers, const LineData& borders);

// Cuts a line in whole minutes into the pieces that a layer keeps, ranked.
using LineCut = std::vector<RankedLine> (*)(const std::vector<MinutePoint>&);

// What of a line that an earlier one already draws is left out: a line
// that traces the same points, or also any stretch that runs beside a kept
// one (see DoubledLines): the state borders, whose source holds many twice.
enum class Repeats { Exact, Near };

// Turns joined lines into finished ones: whole minutes, cut at the dateline,
// repeats left out, then cut by CUT if given, else ranked by rankLine.
std::vector<RankedLine> finishLines(const std::vector<std::vector<GridPoint>>& lines,
                                    const GridScale& scale, LineCut cut = nullptr,
                                    Repeats repeats = Repeats::Exact);

}  // namespace gzmdata
