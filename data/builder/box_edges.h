// The edges of the boxes that gzmprep's processing cuts the distributed lake
// and state files by, record by record, and the cutting of lines at them so
// that the record cut keeps or drops whole lines.
#pragma once
#include <cstdint>
#include <vector>

#include "data/builder/grid_piece.h"

namespace gzmdata {

// Box of the lakes that the drawing set shows as islands, in minutes.
constexpr int32_t kIslandLakeMinLat = 70 * 60;
constexpr int32_t kIslandLakeMaxLon = 0;
// East limit of the state borders of the drawing set, in minutes.
constexpr int32_t kStateMaxLon = -30 * 60;

enum class Axis { Lat, Lon };

// Cuts a line into pieces that each lie wholly on one side of the edge,
// none of their points on it: a stretch that crosses the edge ends one
// minute before it and goes on one minute after it, and points on the edge
// are left out. A record cut with bounds on the edge, included on both sides,
// then keeps whole pieces and never a point of the other side. A closed ring
// that is cut has its last and first pieces joined again. Pieces of fewer
// than two points are left out.
std::vector<std::vector<MinutePoint>> splitAtEdge(const std::vector<MinutePoint>& line, Axis axis,
                                                  int32_t edge);

// A lake at 70N, and north of it at the prime meridian.
std::vector<std::vector<MinutePoint>> cutLakeLine(const std::vector<MinutePoint>& line);

// A state border at 30W.
std::vector<std::vector<MinutePoint>> cutStateLine(const std::vector<MinutePoint>& line);

}  // namespace gzmdata
