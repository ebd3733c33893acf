// Equal Earth (Šavrič, Patterson and Jenny, 2018): equal-area, straight
// parallels, meridians bent by a polynomial, on the unit sphere.
// Degrees in, radii out; the inverse is false outside the world's outline.
#pragma once
#include "sphere_plane.h"

namespace projections {

PlanePoint equalEarth(double lon, double lat);
bool equalEarthInverse(PlanePoint p, double& lon, double& lat);

// The forward is {lon * DegToRad * equalEarthXScale(lat), equalEarthY(lat)},
// bit for bit, so either may be tabled by latitude.
double equalEarthXScale(double lat);
double equalEarthY(double lat);

// The outline's extent: x at ±180° on the equator, y at the poles.
double equalEarthXMax();
double equalEarthYMax();

}  // namespace projections
