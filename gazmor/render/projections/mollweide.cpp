#include "mollweide.h"

namespace projections {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double XScale0 = 2 * std::numbers::sqrt2 / Pi;
constexpr double YScale = std::numbers::sqrt2;

// e - sin e for small e, by its series: the difference itself would
// cancel away every digit.
double chordGap(double e) {
    const double e2 = e * e;
    return e * e2 * (1.0 / 6 - e2 * (1.0 / 120 - e2 * (1.0 / 5040 - e2 / 362880)));
}
double chordGapSlope(double e) {
    const double e2 = e * e;
    return e2 * (1.0 / 2 - e2 * (1.0 / 24 - e2 * (1.0 / 720 - e2 / 40320)));
}

// Newton on t + sin t = k from t. Each step squares the error: after one
// below 1e-9 what is left is below what the double holds (even where the
// slope is smallest here), and a further step would chase rounding's noise.
double newtonOnT(double t, double k) {
    for (int i = 0; i < 50; ++i) {
        const double step = (t + std::sin(t) - k) / (1 + std::cos(t));
        t -= step;
        if (std::fabs(step) < 1e-9) break;
    }
    return t;
}

// The auxiliary angle θ, 2θ + sin 2θ = π sin φ, by Newton on t = 2θ.
// t + sin t is concave on (0, π), so Newton from below climbs to the root
// without overshooting. Near a pole the slope at the root vanishes and the
// climb slows, so there it starts from the cubic that t + sin t is at π;
// nearer still the unknown is e = π - t, solving e - sin e = π (1 - sin φ)
// with both sides computed without cancelling.
double thetaOf(double lat) {
    const double a = std::fabs(lat);
    if (!(a < 90)) return std::copysign(Pi / 2, lat);
    double t;
    if (a < 60) {
        const double k = Pi * std::sin(a * DegToRad);
        t = newtonOnT(k / 2, k);
    } else {
        const double half = (90 - a) * DegToRad / 2;  // 90 - a is exact here
        const double r = 2 * Pi * std::sin(half) * std::sin(half);
        if (r < 1e-4) {
            double e = std::cbrt(6 * r);
            for (int i = 0; i < 10 && e > 0; ++i) {
                const double step = (chordGap(e) - r) / chordGapSlope(e);
                e -= step;
                if (std::fabs(step) < 1e-16 * e) break;
            }
            t = Pi - e;
        } else {
            t = newtonOnT(Pi - std::cbrt(6 * r), Pi * std::sin(a * DegToRad));
        }
    }
    return std::copysign(t / 2, lat);
}

double xScaleOfTheta(double theta) { return XScale0 * std::cos(theta); }
double yOfTheta(double theta) { return YScale * std::sin(theta); }

}  // namespace

double mollweideXScale(double lat) { return xScaleOfTheta(thetaOf(lat)); }
double mollweideY(double lat) { return yOfTheta(thetaOf(lat)); }

PlanePoint mollweide(double lon, double lat) {
    const double theta = thetaOf(lat);
    return {lon * DegToRad * xScaleOfTheta(theta), yOfTheta(theta)};
}

bool mollweideInverse(PlanePoint p, double& lon, double& lat) {
    const double s = p.y / YScale;  // sin θ
    if (!(std::fabs(s) <= 1 + EdgeSlack)) return false;
    const double theta = std::asin(std::clamp(s, -1.0, 1.0));
    const double halfWidth = xScaleOfTheta(theta);
    if (halfWidth > 0.04 * XScale0) {
        lat = std::asin((2 * theta + std::sin(2 * theta)) / Pi) * RadToDeg;
    } else {
        // Near a pole sin φ is too near 1 to carry φ: work from e = π - 2θ,
        // as the forward does, so that the answer projects back onto p.
        const double e = Pi - 2 * std::fabs(theta);
        const double half = std::asin(std::sqrt(chordGap(e) / (2 * Pi)));
        lat = std::copysign(90 - 2 * half * RadToDeg, theta);
    }
    // The poles are points: any longitude is theirs.
    if (std::fabs(p.x) <= EdgeSlack && halfWidth <= EdgeSlack) {
        lon = 0;
        return true;
    }
    return longitudeOnWorld(p.x / halfWidth, lon);
}

double mollweideXMax() { return mollweide(180, 0).x; }
double mollweideYMax() { return mollweideY(90); }

}  // namespace projections
