#include "render/satview.h"

#include <algorithm>
#include <cmath>

namespace {

// Written as the program has always used them, so that every pixel stays
// where it was; 3.14159265359 / 180, not the exact value.
constexpr double R = 3443.92;
constexpr double TwoR = 6887.84;
constexpr double RSquared = 11860584.9664;
constexpr double k = 0.017453292519944444;
constexpr double Pi = 3.14159265359;

}  // namespace

TSatView::TSatView(int latitude, int longitude, long altitude, int rotation)
    : latitude(static_cast<int16_t>(latitude)),
      longitude(static_cast<int16_t>(longitude)),
      altitude(static_cast<int32_t>(altitude)),
      rotation(static_cast<int16_t>(rotation)) {}

double TSatView::getHorzLim() {
    const double h = altitude;
    horzDist = std::sqrt((h + TwoR) * h);
    return std::asin(R / (h + R)) / k;
}

int TSatView::isVisible(double lat, double lon) {
    pointLat = lat;
    pointLon = lon;
    double t = std::cos(latitude * k);
    t = t * std::cos(pointLat * k);
    t = t * std::cos((longitude - pointLon) * k);
    cosAngle = std::sin(latitude * k) * std::sin(pointLat * k) + t;
    const double centre = altitude + R;
    pointDist = std::sqrt(centre * centre + RSquared - centre * 2.0 * R * cosAngle);
    return pointDist <= horzDist ? 1 : 0;
}

void TSatView::angCoods(double& x, double& y) {
    // Rounding can push the cosine just past 1 next to the sub-point.
    const double c = std::clamp(cosAngle, -1.0, 1.0);
    const double C = std::acos(c);
    const double d = std::atan2(R * std::sin(C), (altitude + R) - R * cosAngle) / k;

    const double E = std::sin((pointLon - longitude) * k) * std::cos(pointLat * k) *
                     std::cos(latitude * k);
    const double G = std::sin(pointLat * k) - std::sin(latitude * k) * cosAngle;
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
