#include "data/builder/layouts.h"

#include <algorithm>

namespace gzmdata {
namespace {

using Lines = std::vector<const RankedLine*>;

Lines all(const std::vector<RankedLine>& lines) {
    Lines out;
    for (const RankedLine& l : lines) out.push_back(&l);
    return out;
}

bool inIslandLakeBox(const MinutePoint& p) {
    return p.lat >= kIslandLakeMinLat && p.lon <= kIslandLakeMaxLon;
}
bool inArcticEast(const MinutePoint& p) {
    return p.lat >= kIslandLakeMinLat && p.lon >= kIslandLakeMaxLon;
}
bool inStateArea(const MinutePoint& p) { return p.lon <= kStateMaxLon; }

bool wholly(const RankedLine& l, bool (*inside)(const MinutePoint&)) {
    return std::all_of(l.points.begin(), l.points.end(), inside);
}

// The lakes in the order that the preparation tool's cut gives them: those
// reaching south of 70N first, then the Arctic ones east of 0; the Arctic
// ones west of 0 go to the islands.
struct LakeSplit {
    Lines lakes, islands;
    explicit LakeSplit(const std::vector<RankedLine>& all) {
        Lines arcticEast;
        for (const RankedLine& l : all) {
            if (wholly(l, inIslandLakeBox))
                islands.push_back(&l);
            else if (wholly(l, inArcticEast))
                arcticEast.push_back(&l);
            else
                lakes.push_back(&l);
        }
        lakes.insert(lakes.end(), arcticEast.begin(), arcticEast.end());
    }
};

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
    const LakeSplit lakes(layers.lake);
    Lines island = all(layers.island);
    island.insert(island.end(), lakes.islands.begin(), lakes.islands.end());
    Lines states;
    for (const RankedLine& l : layers.state)
        if (wholly(l, inStateArea)) states.push_back(&l);
    return {
        {"coast.pnt", all(layers.coast)},     {"island.pnt", island, 5},
        {"lake.pnt", lakes.lakes, 6},         {"river.pnt", all(layers.river)},
        {"country.pnt", all(layers.country)}, {"state.pnt", states, 4},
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
