#include "render/satview.h"

#include <algorithm>
#include <cmath>

#include "render/minutes.h"
#include "render/pi.h"

namespace {

// Not the exact values: the written-out constants decide which pixel a
// point falls on; k is 3.14159265359 / 180.
constexpr double R = 3443.92;
constexpr double TwoR = 6887.84;
constexpr double RSquared = 11860584.9664;
constexpr double k = 0.017453292519944444;

double sink(double degrees) { return std::sin(degrees * k); }
double cosk(double degrees) { return std::cos(degrees * k); }

}  // namespace

// Every value is the expression it stands for, evaluated once.
struct TSatView::Trig {
    int16_t latitude, longitude;  // of the sub-point
    double sinLat, cosLat;
    TMinuteTable sinP, cosP;        // of a point's latitude
    TMinuteTable cosToP, sinFromP;  // of the longitude from the sub-point to a point

    Trig(int16_t lat, int16_t lon)
        : latitude(lat),
          longitude(lon),
          sinLat(sink(lat)),
          cosLat(cosk(lat)),
          sinP(90 * 60, sink),
          cosP(90 * 60, cosk),
          cosToP(180 * 60, [this](double p) { return cosTo(p); }),
          sinFromP(180 * 60, [this](double p) { return sinFrom(p); }) {}

    double sinOf(double lat) const { return sinP.at(lat, sink); }
    double cosOf(double lat) const { return cosP.at(lat, cosk); }
    double cosTo(double lon) const { return std::cos((longitude - lon) * k); }
    double sinFrom(double lon) const { return std::sin((lon - longitude) * k); }
    double cosToTabled(double lon) const {
        return cosToP.at(lon, [this](double p) { return cosTo(p); });
    }
    double sinFromTabled(double lon) const {
        return sinFromP.at(lon, [this](double p) { return sinFrom(p); });
    }
};

TSatView::TSatView(int lat, int lon, long alt, int rot)
    : latitude(static_cast<int16_t>(lat)),
      longitude(static_cast<int16_t>(lon)),
      altitude(static_cast<int32_t>(alt)),
      rotation(static_cast<int16_t>(rot)) {}

TSatView::~TSatView() = default;

const TSatView::Trig& TSatView::trig() {
    if (!trig_ || trig_->latitude != latitude || trig_->longitude != longitude)
        trig_ = std::make_unique<Trig>(latitude, longitude);
    return *trig_;
}

double TSatView::getHorzLim() {
    const double h = altitude;
    horzDist = std::sqrt((h + TwoR) * h);
    return std::asin(R / (h + R)) / k;
}

int TSatView::isVisible(double lat, double lon) {
    pointLat = lat;
    pointLon = lon;
    const Trig& g = trig();
    return isVisibleFrom(g, g.sinOf(lat), g.cosOf(lat), g.cosToTabled(lon), g.sinFromTabled(lon));
}

int TSatView::isVisibleAtMinutes(int16_t lat, int16_t lon) {
    const Trig& g = trig();
    const TMinuteTable::Entry *sinP = g.sinP.minute(lat), *cosP = g.cosP.minute(lat);
    const TMinuteTable::Entry *cosTo = g.cosToP.minute(lon), *sinFrom = g.sinFromP.minute(lon);
    if (!sinP || !cosTo) return isVisible(lat / 60.0, lon / 60.0);
    pointLat = sinP->degrees;
    pointLon = cosTo->degrees;
    return isVisibleFrom(g, sinP->value, cosP->value, cosTo->value, sinFrom->value);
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
    pointDist = std::sqrt(centre * centre + RSquared - centre * 2.0 * R * cosAngle);
    return pointDist <= horzDist ? 1 : 0;
}

void TSatView::angCoods(double& x, double& y) {
    // Rounding can push the cosine just past 1 next to the sub-point.
    const double c = std::clamp(cosAngle, -1.0, 1.0);
    const double C = std::acos(c);
    const double d = std::atan2(R * std::sin(C), (altitude + R) - R * cosAngle) / k;

    const Trig& g = trig();
    const double E = sinFrom_ * pointCos_ * g.cosLat;
    const double G = pointSin_ - g.sinLat * cosAngle;
    double az = (E == 0.0 && G == 0.0) ? 0.0 : std::atan2(E, G);
    // Over a pole every bearing formula degenerates.
    if (latitude == 90) {
        az = (longitude + (180 - pointLon)) * Pi / 180;
    } else if (latitude == -90) {
        az = (pointLon - longitude) * Pi / 180;
    }
    az = az - rotation * Pi / 180;
    x = std::sin(az) * d;
    y = std::cos(az) * d;
}
