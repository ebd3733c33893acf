// Mollweide (1805): equal-area, the world an ellipse twice as wide as
// high, straight parallels, elliptic meridians.
// Degrees in, radii out; the inverse is false outside the world's outline.
#pragma once
#include "sphere_plane.h"

namespace projections {

PlanePoint mollweide(double lon, double lat);
bool mollweideInverse(PlanePoint p, double& lon, double& lat);

// The forward is {lon * DegToRad * mollweideXScale(lat), mollweideY(lat)},
// bit for bit, so either may be tabled by latitude.
double mollweideXScale(double lat);
double mollweideY(double lat);

// The outline's extent: x at ±180° on the equator, y at the poles.
double mollweideXMax();
double mollweideYMax();

}  // namespace projections
