// The two sets of point files made from the layers.
#pragma once
#include <vector>

#include "data/builder/box_edges.h"
#include "data/builder/layers.h"
#include "data/builder/point_file.h"

namespace gzmdata {

// The six files the map program reads, in layer order, as the preparation
// tool's processing makes them from the distributed files but cut by whole
// lines: lakes lying wholly north of 70N and west of 0 go with the islands,
// those wholly north of 70N and east of 0 come after the other lakes, and
// only the state borders lying wholly west of 30W are kept. Islands, lakes
// and states are numbered from bases 5, 6 and 4, the rest with running codes.
std::vector<PointFile> drawingFiles(const LayerSet& layers);

// The files as distributed for the preparation tool's processing: the
// coastline in two halves, states, islands and lakes whole, running codes.
std::vector<PointFile> distributedFiles(const LayerSet& layers);

}  // namespace gzmdata
