#include "equal_earth.h"

namespace projections {

namespace {

constexpr double A1 = 1.340264, A2 = -0.081106, A3 = 0.000893, A4 = 0.003796;
constexpr double M = std::numbers::sqrt3 / 2;
constexpr double PsiMax = std::numbers::pi / 3;  // asin(M)

// The parametric latitude ψ, sin ψ = M sin φ, on which both x and y hang.
double psiOf(double lat) { return std::asin(M * std::sin(lat * DegToRad)); }

double yOfPsi(double psi) {
    const double p2 = psi * psi, p6 = p2 * p2 * p2;
    return psi * (A1 + A2 * p2 + p6 * (A3 + A4 * p2));
}

// dy/dψ, which also sets the meridians' spacing, keeping areas true.
double slopeOfPsi(double psi) {
    const double p2 = psi * psi, p6 = p2 * p2 * p2;
    return A1 + 3 * A2 * p2 + p6 * (7 * A3 + 9 * A4 * p2);
}

double xScaleOfPsi(double psi) { return std::cos(psi) / (M * slopeOfPsi(psi)); }

}  // namespace

double equalEarthXScale(double lat) { return xScaleOfPsi(psiOf(lat)); }
double equalEarthY(double lat) { return yOfPsi(psiOf(lat)); }

PlanePoint equalEarth(double lon, double lat) {
    const double psi = psiOf(lat);
    return {lon * DegToRad * xScaleOfPsi(psi), yOfPsi(psi)};
}

bool equalEarthInverse(PlanePoint p, double& lon, double& lat) {
    if (!(std::fabs(p.y) <= equalEarthYMax() + EdgeSlack)) return false;
    // y(ψ) rises steadily and nearly straight: Newton from ψ = y settles in
    // a few steps.
    double psi = p.y;
    for (int i = 0; i < 20; ++i) {
        const double step = (yOfPsi(psi) - p.y) / slopeOfPsi(psi);
        psi -= step;
        if (std::fabs(step) < 1e-15) break;
    }
    psi = std::clamp(psi, -PsiMax, PsiMax);
    lat = std::asin(std::clamp(std::sin(psi) / M, -1.0, 1.0)) * RadToDeg;
    return longitudeOnWorld(p.x / xScaleOfPsi(psi), lon);
}

double equalEarthXMax() { return equalEarth(180, 0).x; }
double equalEarthYMax() { return equalEarthY(90); }

}  // namespace projections
