// Winkel Tripel (1921): the mean of the Aitoff and the equirectangular
// projections, the latter with the standard parallel acos(2/π).
// Degrees in, radii out; the inverse is false outside the world's outline.
#pragma once
#include "sphere_plane.h"

namespace projections {

PlanePoint winkelTripel(double lon, double lat);
bool winkelTripelInverse(PlanePoint p, double& lon, double& lat);

// The outline's extent: x at ±180° on the equator, y at the poles.
double winkelTripelXMax();
double winkelTripelYMax();

}  // namespace projections
