/*
 * Turns the source's loose pieces of shoreline, river and border into ranked lines, one list for
 * each map layer. joinedLayer picks a layer's pieces by key and joins them; finishLines then
 * rounds the lines to minutes, cuts them at the dateline, drops repeats and ranks what is left.
 * The memory of earlier lines lasts for one finishLines call, so repeats are not looked for
 * between layers, and of two equal lines the earlier one stays.
 */
#include "data/builder/layers.h"

#include <functional>
#include <iterator>

#include "data/builder/box_edges.h"
#include "data/builder/dateline.h"
#include "data/builder/doubled_lines.h"
#include "data/builder/line_join.h"
#include "data/builder/minute_line.h"
#include "data/builder/rank.h"

namespace gzmdata {
namespace {

enum class ShoreLayer { None, Coast, Island, Lake, River };

// The ice front is taken as level 1 whatever its own level, so its area still decides between
// coast and island. An area of exactly 1000 is coast. A negative area turns level 2 into a river
// but leaves level 4 a lake.
ShoreLayer shoreLayerOf(const ShorePolygon& p) {
    if (p.groundingLine) return ShoreLayer::None;
    const int level = p.antarcticIce ? 1 : p.level;
    switch (level) {
        case 1: return p.areaKm2 >= kCoastMinAreaKm2 ? ShoreLayer::Coast : ShoreLayer::Island;
        case 3: return ShoreLayer::Island;
        case 2: return p.areaKm2 < 0 ? ShoreLayer::River : ShoreLayer::Lake;
        case 4: return ShoreLayer::Lake;
        default: return ShoreLayer::None;
    }
}

std::vector<RankedLine> joinedLayer(const std::vector<GridPiece>& pieces, const GridScale& scale,
                                    const std::function<bool(int key)>& wanted,
                                    LineCut cut = nullptr, Repeats repeats = Repeats::Exact) {
    std::vector<GridPiece> chosen;
    for (const GridPiece& p : pieces)
        if (wanted(p.key)) chosen.push_back(p);
    std::vector<std::vector<GridPoint>> lines;
    for (JoinedLine& j : joinPieces(chosen, scale.fullTurn)) lines.push_back(std::move(j.points));
    return finishLines(lines, scale, cut, repeats);
}

}  // namespace

std::vector<RankedLine> finishLines(const std::vector<std::vector<GridPoint>>& lines,
                                    const GridScale& scale, LineCut cut, Repeats repeats) {
    std::vector<RankedLine> out;
    RepeatedLines repeated;
    DoubledLines doubled;
    for (const auto& line : lines) {
        for (auto& dated : splitAtDateline(toMinutes(line, scale))) {
            if (repeated.seenBefore(dated)) continue;
            // keepNew reads the line's first point, which is there because splitAtDateline leaves
            // out pieces of fewer than two points. In exact mode the piece is wrapped in a list of
            // one, so both modes share the loop.
            for (auto& part : repeats == Repeats::Near
                                  ? doubled.keepNew(dated)
                                  : std::vector<std::vector<MinutePoint>>{std::move(dated)}) {
                if (cut == nullptr) {
                    out.push_back(rankLine(std::move(part)));
                    continue;
                }
                for (RankedLine& r : cut(part)) out.push_back(std::move(r));
            }
        }
    }
    return out;
}

LayerSet buildLayers(const ShoreData& shore, const LineData& rivers, const LineData& borders) {
    auto shoreIs = [&](ShoreLayer layer) {
        // layer is captured by value because the returned test runs after shoreIs has returned and
        // its parameter is gone.
        return [&shore, layer](int id) { return shoreLayerOf(shore.polygons[size_t(id)]) == layer; };
    };
    auto classIn = [](int low, int high) {
        return [low, high](int c) { return c >= low && c <= high; };
    };
    LayerSet s;
    s.coast = joinedLayer(shore.pieces, shore.scale, shoreIs(ShoreLayer::Coast));
    s.island = joinedLayer(shore.pieces, shore.scale, shoreIs(ShoreLayer::Island));
    s.lake = joinedLayer(shore.pieces, shore.scale, shoreIs(ShoreLayer::Lake), cutLakeLine);
    s.river = joinedLayer(rivers.pieces, rivers.scale, classIn(1, 4));
    // The banks need a call of their own, as their keys are polygon ids and not river classes.
    std::vector<RankedLine> banks =
        joinedLayer(shore.pieces, shore.scale, shoreIs(ShoreLayer::River));
    s.river.insert(s.river.end(), std::make_move_iterator(banks.begin()),
                   std::make_move_iterator(banks.end()));
    s.country = joinedLayer(borders.pieces, borders.scale, classIn(1, 1));
    s.state = joinedLayer(borders.pieces, borders.scale, classIn(2, 2), cutStateLine, Repeats::Near);
    return s;
}

}  // namespace gzmdata
