#include "data/builder/layouts.h"

#include <algorithm>
#include <functional>

namespace gzmdata {
namespace {

using Lines = std::vector<const RankedLine*>;

Lines all(const std::vector<RankedLine>& lines) {
    Lines out;
    for (const RankedLine& l : lines) out.push_back(&l);
    return out;
}

Lines select(const std::vector<RankedLine>& lines, const std::function<bool(const MinutePoint&)>& inside, bool keep) {
    Lines out;
    for (const RankedLine& l : lines)
        if (std::all_of(l.points.begin(), l.points.end(), inside) == keep) out.push_back(&l);
    return out;
}

bool inIslandLakeBox(const MinutePoint& p) { return p.lat >= kIslandLakeMinLat && p.lon <= kIslandLakeMaxLon; }
bool inStateArea(const MinutePoint& p) { return p.lon <= kStateMaxLon; }

// The number of lines that hold the first half of the records, so that the
// cut falls at the line boundary nearest to the middle.
size_t halfOf(const Lines& lines) {
    size_t total = 0;
    for (const RankedLine* l : lines) total += l->points.size();
    size_t count = 0, records = 0;
    while (count < lines.size() && 2 * (records + lines[count]->points.size()) <= total)
        records += lines[count++]->points.size();
    return count;
}

}  // namespace

std::vector<PointFile> drawingFiles(const LayerSet& layers) {
    Lines island = all(layers.island);
    const Lines moved = select(layers.lake, inIslandLakeBox, true);
    island.insert(island.end(), moved.begin(), moved.end());
    return {
        {"coast.pnt", all(layers.coast)},
        {"island.pnt", island, 5},
        {"lake.pnt", select(layers.lake, inIslandLakeBox, false), 6},
        {"river.pnt", all(layers.river)},
        {"country.pnt", all(layers.country)},
        {"state.pnt", select(layers.state, inStateArea, true), 4},
    };
}

std::vector<PointFile> distributedFiles(const LayerSet& layers) {
    const Lines coast = all(layers.coast);
    const size_t half = halfOf(coast);
    return {
        {"coast1.pnt", Lines(coast.begin(), coast.begin() + long(half))},
        {"coast2.pnt", Lines(coast.begin() + long(half), coast.end()), 0, int64_t(half) + 1},
        {"country.pnt", all(layers.country)},
        {"island.pnt", all(layers.island)},
        {"lake.pnt", all(layers.lake)},
        {"river.pnt", all(layers.river)},
        {"state.pnt", all(layers.state)},
    };
}

}  // namespace gzmdata
