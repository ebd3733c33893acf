/*
 * Tells whether a point on the globe lies within a satellite's horizon, and at what angle from
 * straight down it appears. The sines and cosines of the position are tabled on first need and
 * again once latitude or longitude has changed. A visibility test leaves its point's angle,
 * distance and trigonometry in the object, where angCoods picks them up. The order is therefore
 * getHorzLim, a test, then angCoods, with the position unchanged between the last two.
 */
#include "render/satview.h"

#include <algorithm>
#include <cmath>

#include "render/minutes.h"
#include "render/pi.h"

namespace {

// Not the exact values: the written-out constants decide which pixel a
// point falls on; k is 3.14159265359 / 180.
constexpr double R = 3443.92;
// Twice R and R squared as literals: a change to R must be carried into both.
constexpr double TwoR = 6887.84;
constexpr double RSquared = 11860584.9664;
constexpr double k = 0.017453292519944444;

double sink(double degrees) { return std::sin(degrees * k); }
double cosk(double degrees) { return std::cos(degrees * k); }

}  // namespace

// Every value is the expression it stands for, evaluated once.
struct TSatView::Trig {
    struct OfLatitude {
        double sin, cos;  // of a point's latitude
    };
    struct OfLongitude {
        double cosTo, sinFrom;  // of the longitude from the sub-point to a point, and back
    };

    // Declared ahead of the tables because members are initialised in this order and the function
    // handed to ofLon reads longitude. trig() also compares them to see whether the tables still
    // fit.
    int16_t latitude, longitude;  // of the sub-point
    double sinLat, cosLat;
    TMinuteTable<OfLatitude> ofLat;
    TMinuteTable<OfLongitude> ofLon;

    Trig(int16_t lat, int16_t lon)
        : latitude(lat),
          longitude(lon),
          sinLat(sink(lat)),
          cosLat(cosk(lat)),
          ofLat(90 * 60, trigOfLatitude),
          ofLon(180 * 60, [this](double p) { return trigOfLongitude(p); }) {}

    static OfLatitude trigOfLatitude(double lat) { return {sink(lat), cosk(lat)}; }
    // Differences past 180 degrees need no wrapping: from 170 to -170 the sine is that of -340, or
    // 0.342, so the point rightly counts as 20 degrees east.
    OfLongitude trigOfLongitude(double lon) const {
        return {std::cos((longitude - lon) * k), std::sin((lon - longitude) * k)};
    }
    OfLatitude latitudeTabled(double lat) const { return ofLat.at(lat, trigOfLatitude); }
    OfLongitude longitudeTabled(double lon) const {
        return ofLon.at(lon, [this](double p) { return trigOfLongitude(p); });
    }
};

TSatView::TSatView(int lat, int lon, long alt, int rot)
    : latitude(static_cast<int16_t>(lat)),
      longitude(static_cast<int16_t>(lon)),
      altitude(static_cast<int32_t>(alt)),
      rotation(static_cast<int16_t>(rot)) {}

TSatView::~TSatView() = default;

// Asked for with every point: the check inline, the making apart.
inline const TSatView::Trig& TSatView::trig() {
    // Only latitude and longitude are compared, since altitude and rotation do not enter the
    // tables.
    if (!trig_ || trig_->latitude != latitude || trig_->longitude != longitude) [[unlikely]]
        makeTrig();
    return *trig_;
}

// The old tables die here, and with them any reference trig() gave out before.
void TSatView::makeTrig() { trig_ = std::make_unique<Trig>(latitude, longitude); }

double TSatView::getHorzLim() {
    const double h = altitude;
    // The tangent from the satellite to the globe. With altitude equal to R it is R times the root
    // of 3, about 5965, and the angle returned is asin(1/2), 30 degrees.
    horzDist = std::sqrt((h + TwoR) * h);
    return std::asin(R / (h + R)) / k;
}

int TSatView::isVisible(double lat, double lon) {
    pointLat = lat;
    pointLon = lon;
    const Trig& g = trig();
    const Trig::OfLatitude p = g.latitudeTabled(lat);
    const Trig::OfLongitude q = g.longitudeTabled(lon);
    return isVisibleFrom(g, p.sin, p.cos, q.cosTo, q.sinFrom);
}

int TSatView::isVisibleAtMinutes(int16_t lat, int16_t lon) {
    const Trig& g = trig();
    const auto* p = g.ofLat.minute(lat);
    const auto* q = g.ofLon.minute(lon);
    // One minute value outside its table sends both through degrees: 2730 becomes 45.5.
    if (!p || !q) return isVisible(lat / 60.0, lon / 60.0);
    pointLat = p->degrees;
    pointLon = q->degrees;
    return isVisibleFrom(g, p->value.sin, p->value.cos, q->value.cosTo, q->value.sinFrom);
}

int TSatView::isVisibleFrom(const Trig& g, double sinP, double cosP, double cosTo, double sinFrom) {
    pointSin_ = sinP;
    pointCos_ = cosP;
    sinFrom_ = sinFrom;
    double t = g.cosLat;
    t = t * cosP;
    t = t * cosTo;
    cosAngle = g.sinLat * sinP + t;
    const double centre = altitude + R;
    // Law of cosines in the triangle centre, satellite, point. A point on the horizon gives
    // horzDist itself and counts as visible.
    pointDist = std::sqrt(centre * centre + RSquared - centre * 2.0 * R * cosAngle);
    return pointDist <= horzDist ? 1 : 0;
}

void TSatView::angCoods(double& x, double& y) {
    // Rounding can push the cosine just past 1 next to the sub-point.
    const double c = std::clamp(cosAngle, -1.0, 1.0);
    const double C = std::acos(c);
    const double d = std::atan2(R * std::sin(C), (altitude + R) - R * cosAngle) / k;

    const Trig& g = trig();
    // East and north parts of the bearing, both scaled by cosLat so that nothing is divided by it.
    // Both are zero at the sub-point, where the bearing is set to 0.
    const double E = sinFrom_ * pointCos_ * g.cosLat;
    const double G = pointSin_ - g.sinLat * cosAngle;
    double az = (E == 0.0 && G == 0.0) ? 0.0 : std::atan2(E, G);
    // Over a pole every bearing formula degenerates.
    if (latitude == 90) {
        az = (longitude + (180 - pointLon)) * Pi / 180;
    } else if (latitude == -90) {
        az = (pointLon - longitude) * Pi / 180;
    }
    // A rotation of 90 brings a point due east of the sub-point to the top of the picture.
    az = az - rotation * Pi / 180;
    x = std::sin(az) * d;
    y = std::cos(az) * d;
}
