// Winkel Tripel (1921): the mean of the Aitoff and the equirectangular
// projections, the latter with the standard parallel acos(2/π).
// Degrees in, radii out; the inverse is false outside the world's outline.
#pragma once
#include "sphere_plane.h"

namespace projections {

PlanePoint winkelTripel(double lon, double lat);
// The forward from what it needs of the latitude and of the longitude, so
// that either may be tabled: winkelTripel(lon, lat) is
// winkelTripelOf(winkelTripelLongitude(lon), winkelTripelLatitude(lat)).
struct WinkelLatitude {
    double phi, sinPhi, cosPhi;
};
struct WinkelLongitude {
    double lam, sinHalf, cosHalf;
};
WinkelLatitude winkelTripelLatitude(double lat);
WinkelLongitude winkelTripelLongitude(double lon);
PlanePoint winkelTripelOf(const WinkelLongitude& lon, const WinkelLatitude& lat);
bool winkelTripelInverse(PlanePoint p, double& lon, double& lat);

// The outline's extent: x at ±180° on the equator, y at the poles.
double winkelTripelXMax();
double winkelTripelYMax();

}  // namespace projections
