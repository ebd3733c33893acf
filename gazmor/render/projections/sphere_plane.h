// A point of a world projection's plane, in units of the sphere's radius,
// and what the projections on the sphere share.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace projections {

struct PlanePoint {
    double x, y;
};

constexpr double DegToRad = std::numbers::pi / 180;
constexpr double RadToDeg = 180 / std::numbers::pi;

// How far past the outline an inverse still takes a point as on it: the
// rounding of a point on the edge as it passes through pixels or text,
// far below any visible distance.
constexpr double EdgeSlack = 1e-9;

// An inverse's longitude in degrees, false when it lies beyond ±180° by
// more than the slack (or is not a number); rounding just past the edge
// is put back on it.
inline bool longitudeOnWorld(double lonRadians, double& lonDegrees) {
    if (!(std::fabs(lonRadians) <= std::numbers::pi + EdgeSlack)) return false;
    lonDegrees = std::clamp(lonRadians * RadToDeg, -180.0, 180.0);
    return true;
}

}  // namespace projections
