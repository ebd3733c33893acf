/*
 * Lays out the finished layers as two sets of point files. DrawingFiles first makes its own cut
 * copies of the lake and state lines with cutRecords and then lists them, while distributedFiles
 * lists the layers' lines whole. The lists hold pointers and not lines, so the LayerSet must
 * outlive both results, and a DrawingFiles must outlive the use of its files.
 */
#include "data/builder/layouts.h"

#include <stdexcept>

namespace gzmdata {
namespace {

using Lines = std::vector<const RankedLine*>;

Lines all(const std::vector<RankedLine>& lines) {
    Lines out;
    for (const RankedLine& l : lines) out.push_back(&l);
    return out;
}

// The number of lines that hold the first half of the records, so that the
// cut falls at the line boundary nearest to the middle.
size_t halfOf(const Lines& lines) {
    // Stops before the line that would take the records past half: lines of 5, 3 and 4 records
    // give 1, as 2 * 5 <= 12 but 2 * 8 > 12.
    size_t total = 0;
    for (const RankedLine* l : lines) total += l->points.size();
    size_t count = 0, records = 0;
    while (count < lines.size() && 2 * (records + lines[count]->points.size()) <= total)
        records += lines[count++]->points.size();
    return count;
}

}  // namespace

std::vector<RankedLine> cutRecords(const std::vector<RankedLine>& lines, const RecordBox& box) {
    std::vector<RankedLine> out;
    for (const RankedLine& line : lines) {
        for (size_t i = 0; i < line.points.size(); ++i) {
            const MinutePoint& p = line.points[i];
            if (p.lat < box.latMin || p.lat > box.latMax || p.lon < box.lonMin || p.lon > box.lonMax)
                continue;
            // If a line has its first point outside the box and its second inside, the second is
            // added to the line kept before it.
            if (i == 0)
                out.emplace_back();
            else if (out.empty())
                throw std::logic_error("a record cut leaves a point with no line before it");
            out.back().points.push_back(p);
            out.back().levels.push_back(line.levels[i]);
        }
    }
    return out;
}

DrawingFiles::DrawingFiles(const LayerSet& layers) {
    constexpr int32_t south = -90 * 60, north = 90 * 60, west = -180 * 60, east = 180 * 60;
    lakes_ = cutRecords(layers.lake, {south, kIslandLakeMinLat, west, east});
    arcticEast_ = cutRecords(layers.lake, {kIslandLakeMinLat, north, kIslandLakeMaxLon, east});
    arcticWest_ = cutRecords(layers.lake, {kIslandLakeMinLat, north, west, kIslandLakeMaxLon});
    states_ = cutRecords(layers.state, {south, north, west, kStateMaxLon});
    // Pointers are taken only now that the four cut vectors are final; filling one again later
    // would leave them dangling.
    Lines island = all(layers.island), lake = all(lakes_), arctic = all(arcticWest_),
          lakeEast = all(arcticEast_);
    island.insert(island.end(), arctic.begin(), arctic.end());
    lake.insert(lake.end(), lakeEast.begin(), lakeEast.end());
    files_ = {
        {"coast.pnt", all(layers.coast)},
        {"island.pnt", island, 5},
        {"lake.pnt", lake, 6},
        {"river.pnt", all(layers.river)},
        {"country.pnt", all(layers.country)},
        {"state.pnt", all(states_), 4},
    };
}

std::vector<PointFile> distributedFiles(const LayerSet& layers) {
    const Lines coast = all(layers.coast);
    const size_t half = halfOf(coast);
    // coast2 goes on numbering where coast1 stops: with 100 lines in the first, its own first line
    // is number 101.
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
