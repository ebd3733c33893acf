// Gives each point of a line its detail level, 1 (finest) to 5 (always kept).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "data/builder/grid_piece.h"
#include "data/builder/point_file.h"

namespace gzmdata {

// Deviations, in minutes of arc, from which a point has level 2, 3, 4 and 5.
constexpr std::array<double, 4> kLevelThresholds = {1.0, 2.5, 6.0, 15.0};

// Ranks by repeated Douglas-Peucker splitting: a point's deviation is its
// distance from the chord of the span it splits (longitude scaled by the
// cosine of latitude), capped at the deviation of the point that made the
// span, so that every level holds the points of the levels above it and
// keeping the levels from n up is exactly the simplification at that
// tolerance. A ring's chord at first is its closing point itself. The first
// and the last point are level 5. Returns one level per point.
std::vector<int16_t> rankPoints(const std::vector<MinutePoint>& line);

// Ranks a closed ring (first point equal to the last) so that every level
// shows it whole or not at all: the levels that its farthest point from the
// start reaches show points that enclose area (points farthest off the line
// to that farthest point are raised to them as needed), and the levels
// above show only its start, as the mark of a single point. The ring must
// enclose area (see enclosesArea).
std::vector<int16_t> rankRing(const std::vector<MinutePoint>& ring);

// Whether a closed ring encloses any area at all; one that does not would
// only ever be drawn as a dash.
bool enclosesArea(const std::vector<MinutePoint>& ring);

// A finished line: a closed ring by rankRing, or its single point if it
// encloses no area (a mark where the map shows it), any other by rankPoints.
RankedLine rankLine(std::vector<MinutePoint> points);

// The level of a point of the given deviation.
int16_t levelOf(double deviation);

}  // namespace gzmdata
