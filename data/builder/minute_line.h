// Rounds grid points to whole minutes of arc.
#pragma once
#include <vector>

#include "data/builder/grid_piece.h"

namespace gzmdata {

// Each point to the nearest minute (halves upward); longitude keeps the
// line's unwrapping, latitude counts from the equator. Repeats are dropped.
std::vector<MinutePoint> toMinutes(const std::vector<GridPoint>& points, const GridScale& scale);

// Removes each point equal to the one before it.
void dropRepeats(std::vector<MinutePoint>& points);

}  // namespace gzmdata
