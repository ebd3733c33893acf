#include "winkel_tripel.h"

namespace projections {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double CosPhi1 = 2 / Pi;  // the standard parallel's cosine

WinkelLatitude latitudeOf(double phi) { return {phi, std::sin(phi), std::cos(phi)}; }
WinkelLongitude longitudeOf(double lam) { return {lam, std::sin(lam / 2), std::cos(lam / 2)}; }

PlanePoint plane(double lam, double phi) {
    return winkelTripelOf(longitudeOf(lam), latitudeOf(phi));
}

// The partial derivatives of the plane point at (λ, φ) in radians.
struct Derivatives {
    PlanePoint byLon, byLat;
};

Derivatives derivatives(double lam, double phi) {
    const double sc = std::sin(lam / 2), cc = std::cos(lam / 2);
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double d = cp * cc, u = 1 - d;
    // k and dk/dD are 0/0 at the centre, where their series serve.
    double k, dk;
    if (u < 1e-6) {
        k = 1 + u / 3;
        dk = -1.0 / 3 - 4 * u / 15;
    } else {
        const double alpha = std::acos(d);
        k = alpha / std::sin(alpha);
        dk = (d * k - 1) / (1 - d * d);
    }
    const double dDdLon = -cp * sc / 2, dDdLat = -sp * cc;
    return {
        {cp * (dk * dDdLon * sc + k * cc / 2) + CosPhi1 / 2, dk * dDdLon * sp / 2},
        {cp * sc * dk * dDdLat - k * sp * sc, (dk * dDdLat * sp + k * cp + 1) / 2},
    };
}

}  // namespace

// With c = λ/2, D = cos φ cos c and α = acos D, Aitoff is
// x = 2 k cos φ sin c, y = k sin φ, k = α / sin α; sin α from D, as
// sqrt((1 - D)(1 + D)), which keeps its precision near the centre.
PlanePoint winkelTripelOf(const WinkelLongitude& lon, const WinkelLatitude& lat) {
    const double d = lat.cosPhi * lon.cosHalf;
    const double alpha = std::acos(d);
    const double k = alpha != 0 ? alpha / std::sqrt((1 - d) * (1 + d)) : 1;
    return {(2 * k * lat.cosPhi * lon.sinHalf + lon.lam * CosPhi1) / 2,
            (k * lat.sinPhi + lat.phi) / 2};
}

WinkelLatitude winkelTripelLatitude(double lat) { return latitudeOf(lat * DegToRad); }
WinkelLongitude winkelTripelLongitude(double lon) { return longitudeOf(lon * DegToRad); }

PlanePoint winkelTripel(double lon, double lat) {
    return winkelTripelOf(winkelTripelLongitude(lon), winkelTripelLatitude(lat));
}

bool winkelTripelInverse(PlanePoint p, double& lon, double& lat) {
    if (!(std::fabs(p.y) <= Pi / 2 + EdgeSlack && std::fabs(p.x) <= winkelTripelXMax() + EdgeSlack))
        return false;
    // Near the centre y ≈ φ, and a parallel's x runs from λ (1 + c1) / 2 on
    // the equator to λ c1 / 2 on the pole line.
    double phi = std::clamp(p.y, -Pi / 2, Pi / 2);
    double lam = 2 * p.x / (std::cos(phi) + CosPhi1);
    for (int i = 0; i < 50; ++i) {
        const PlanePoint at = plane(lam, phi);
        const Derivatives j = derivatives(lam, phi);
        const double ex = at.x - p.x, ey = at.y - p.y;
        const double det = j.byLon.x * j.byLat.y - j.byLat.x * j.byLon.y;
        const double dLon = (ex * j.byLat.y - ey * j.byLat.x) / det;
        const double dLat = (ey * j.byLon.x - ex * j.byLon.y) / det;
        // Kept on the sphere, with room past ±180° so that a point beyond
        // the outline shows as a longitude beyond it.
        lam = std::clamp(lam - dLon, -1.5 * Pi, 1.5 * Pi);
        phi = std::clamp(phi - dLat, -Pi / 2, Pi / 2);
        if (std::fabs(dLon) < 1e-15 && std::fabs(dLat) < 1e-15) break;
    }
    const PlanePoint back = plane(lam, phi);
    if (!(std::fabs(back.x - p.x) < 1e-11 && std::fabs(back.y - p.y) < 1e-11)) return false;
    lat = phi * RadToDeg;
    return longitudeOnWorld(lam, lon);
}

double winkelTripelXMax() { return Pi / 2 + 1; }  // (π + π c1) / 2
double winkelTripelYMax() { return Pi / 2; }

}  // namespace projections
