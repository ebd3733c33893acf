// The edges of the boxes that gzmprep's processing cuts the distributed lake
// and state files by, record by record, and the cutting of lines at them so
// that the record cut keeps or drops whole lines.
#pragma once
#include <cstdint>
#include <vector>

#include "data/builder/grid_piece.h"
#include "data/builder/point_file.h"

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

// A ring with each point on 70N moved a minute off it, to the side it comes
// from, so that the lake cut lies on the edge and nothing else; a ring that
// only touches 70N then stays whole. Other lines come back as they are.
std::vector<MinutePoint> offTheLakeEdge(const std::vector<MinutePoint>& ring);

// A lake at 70N, and north of it at the prime meridian, ranked. A lake ring
// that crosses 70N with its northern part on one side of the meridian is
// cut exactly on 70N, so that its outline stays closed through the record
// cut: that cut keeps the records on the edge on both sides, so each stretch
// of it is written as two lines that each side reads differently (see
// crossingLakeLines). Any other line is cut by splitAtEdge, the pieces then
// open a minute either side of the edge.
std::vector<RankedLine> cutLakeLine(const std::vector<MinutePoint>& line);

// For a ring that crosses 70N, with no point on it, the lines of the distributed lake file such
// that the record cut of 70N gives each southern stretch whole, from edge to
// edge, and the cut north of it each northern stretch as two lines that meet
// (the distributed lines themselves are not meant to be drawn). Empty where
// the ring does not cross 70N that way.
std::vector<RankedLine> crossingLakeLines(const std::vector<MinutePoint>& ring);

// A state border at 30W, ranked.
std::vector<RankedLine> cutStateLine(const std::vector<MinutePoint>& line);

}  // namespace gzmdata
