// The two sets of point files made from the layers.
#pragma once
#include <vector>

#include "data/builder/box_edges.h"
#include "data/builder/layers.h"
#include "data/builder/point_file.h"

namespace gzmdata {

// The six files the map program reads, in layer order, exactly as the
// preparation tool's processing makes them from the distributed files (its
// record cuts of the lake and state files, see cutRecords): lake records up
// to 70N stay, followed by those north of it and east of 0; those north of
// it and west of 0 go to the islands; only the state records west of 30W
// stay. Islands, lakes and states are numbered from bases 5, 6 and 4, the
// rest with running codes. Holds the lines that the cuts make.
class DrawingFiles {
public:
    explicit DrawingFiles(const LayerSet& layers);
    DrawingFiles(const DrawingFiles&) = delete;
    DrawingFiles& operator=(const DrawingFiles&) = delete;

    const std::vector<PointFile>& files() const { return files_; }

private:
    std::vector<RankedLine> lakes_, arcticEast_, arcticWest_, states_;
    std::vector<PointFile> files_;
};

// A box in minutes, bounds included.
struct RecordBox {
    int32_t latMin, latMax, lonMin, lonMax;
};

// The lines that a record cut of LINES by BOX leaves: each point inside
// the box is kept, a line's first point starting a line and any other
// going on with the line kept before it. Throws std::logic_error where a
// kept point has no line to go on with.
std::vector<RankedLine> cutRecords(const std::vector<RankedLine>& lines, const RecordBox& box);

// The files as distributed for the preparation tool's processing: the
// coastline in two halves, states, islands and lakes whole, running codes.
std::vector<PointFile> distributedFiles(const LayerSet& layers);

}  // namespace gzmdata
