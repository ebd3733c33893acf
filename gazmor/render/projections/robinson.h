// Robinson (1963): a compromise, neither equal-area nor conformal, defined
// by its table of widths and heights every 5° of latitude and cubics between.
// Degrees in, radii out; the inverse is false outside the world's outline.
#pragma once
#include "sphere_plane.h"

namespace projections {

PlanePoint robinson(double lon, double lat);
bool robinsonInverse(PlanePoint p, double& lon, double& lat);

// The forward is {lon * DegToRad * robinsonXScale(lat), robinsonY(lat)},
// bit for bit, so either may be tabled by latitude.
double robinsonXScale(double lat);
double robinsonY(double lat);

// The outline's extent: x at ±180° on the equator; y at the top, which the
// table's last cubic puts 7e-8 above the pole.
double robinsonXMax();
double robinsonYMax();

}  // namespace projections
