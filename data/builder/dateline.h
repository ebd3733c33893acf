// Cuts lines where they cross the 180-degree meridian.
#pragma once
#include <vector>

#include "data/builder/grid_piece.h"

namespace gzmdata {

constexpr int32_t kHalfTurnMinutes = 10800;
constexpr int32_t kFullTurnMinutes = 21600;

// Takes a line with unwrapped longitudes and returns its pieces with
// longitudes in -10800..10800. Where the line crosses 180 degrees one piece
// ends at +-10800 and the next starts at the opposite sign, at the latitude
// interpolated there, so no piece jumps across the map. A closed ring that
// is cut has its last and first pieces joined again, as the ring's start is
// arbitrary. Pieces of fewer than two points are left out.
std::vector<std::vector<MinutePoint>> splitAtDateline(const std::vector<MinutePoint>& line);

}  // namespace gzmdata
