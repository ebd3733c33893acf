#include "render/satview.h"

#include <algorithm>
#include <cmath>

#include "render/arc_tangent.h"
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

// What nearAngCoods needs of the turn, worked out once a view instead of
// once a point.
struct TSatView::Turn {
    struct SinCos {
        double sin, cos;
    };
    static SinCos of(double radians) { return {std::sin(radians), std::cos(radians)}; }

    int16_t latitude, longitude, rotation;  // of the view they were made for
    SinCos turn;
    // Each step of nearAngCoods is within a few units in the last place of
    // angCoods' own, but for its arc tangent, within 2^-48; the slack
    // allows 2^-40 of the viewing angle for each radian the turned bearing
    // can reach and 2^-44 for the arc tangent.
    double slackPerDegree;
    TMinuteTable<SinCos> overPole;  // empty off the poles

    explicit Turn(const TSatView& v)
        : latitude(v.latitude),
          longitude(v.longitude),
          rotation(v.rotation),
          turn(of(v.turn())),
          slackPerDegree((8.0 + std::fabs(v.turn())) * 0x1p-40 + 0x1p-44),
          overPole(v.latitude == 90 || v.latitude == -90
                       ? TMinuteTable<SinCos>(180 * 60,
                                              [&v](double lon) { return of(v.poleBearing(lon)); })
                       : TMinuteTable<SinCos>()) {}
};

TSatView::TSatView(const SatPosition& position)
    : latitude(position.latitude),
      longitude(position.longitude),
      altitude(position.altitude),
      rotation(position.rotation) {}

TSatView::TSatView(const SatPosition& position, TSatView& tablesOf) : TSatView(position) {
    horzDist = tablesOf.horzDist;
    tablesOf.trig();
    tablesOf.turned();
    trig_ = tablesOf.trig_;
    turn_ = tablesOf.turn_;
}

TSatView::~TSatView() = default;

// Asked for with every point: the check inline, the making apart.
inline const TSatView::Trig& TSatView::trig() {
    // Only latitude and longitude are compared, since altitude and rotation do not enter the
    // tables.
    if (!trig_ || trig_->latitude != latitude || trig_->longitude != longitude) [[unlikely]]
        makeTrig();
    return *trig_;
}

void TSatView::makeTrig() { trig_ = std::make_shared<const Trig>(latitude, longitude); }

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
    pointInMinutes_ = false;
    const Trig& g = trig();
    const Trig::OfLatitude p = g.latitudeTabled(lat);
    const Trig::OfLongitude q = g.longitudeTabled(lon);
    return isVisibleFrom(g, p.sin, p.cos, q.cosTo, q.sinFrom);
}

int TSatView::isVisibleAtMinutes(int16_t lat, int16_t lon) {
    const Trig& g = trig();
    const auto* p = g.ofLat.minute(lat);
    const auto* q = g.ofLon.minute(lon);
    if (!p || !q) return isVisible(lat / 60.0, lon / 60.0);
    pointLat = p->degrees;
    pointLon = q->degrees;
    pointMinuteLon_ = lon;
    pointInMinutes_ = true;
    return isVisibleFrom(g, p->value.sin, p->value.cos, q->value.cosTo, q->value.sinFrom);
}

inline int TSatView::isVisibleFrom(const Trig& g, double sinP, double cosP, double cosTo,
                                   double sinFrom) {
    pointSin_ = sinP;
    pointCos_ = cosP;
    sinFrom_ = sinFrom;
    double t = g.cosLat;
    t = t * cosP;
    t = t * cosTo;
    cosAngle = g.sinLat * sinP + t;
    const double centre = altitude + R;
    const double square = centre * centre + RSquared - centre * 2.0 * R * cosAngle;
    pointSquare_ = square;
    // As pointDist() <= horzDist, without the root.
    return square >= 0.0 && square <= seenSquare() ? 1 : 0;
}

// The root is correctly rounded and so monotonic: the squares whose root is
// at most horzDist are those up to the largest of them, found next to
// horzDist squared.
inline double TSatView::seenSquare() {
    if (horzDist == seenFor_) [[likely]]
        return seenSquare_;
    seenFor_ = horzDist;
    const double h = horzDist;
    double q = h * h;
    if (!(h >= 0.0)) {
        q = -INFINITY;  // no root is within a negative distance, nor within no number
    } else if (h < INFINITY) {
        while (q > 0.0 && std::sqrt(q) > h) q = std::nextafter(q, 0.0);
        while (std::sqrt(std::nextafter(q, INFINITY)) <= h) q = std::nextafter(q, INFINITY);
    }
    seenSquare_ = q;
    return q;
}

double TSatView::turn() const { return rotation * Pi / 180; }

double TSatView::poleBearing(double lon) const {
    const double az = latitude == 90 ? (longitude + (180 - lon)) * Pi / 180
                                     : (lon - longitude) * Pi / 180;
    return az - turn();
}

void TSatView::angCoods(double& x, double& y) {
    // Rounding can push the cosine just past 1 next to the sub-point.
    const double c = std::clamp(cosAngle, -1.0, 1.0);
    const double C = std::acos(c);
    const double d = std::atan2(R * std::sin(C), (altitude + R) - R * cosAngle) / k;

    double az;
    // Over a pole every bearing formula degenerates.
    if (latitude == 90 || latitude == -90) {
        az = poleBearing(pointLon);
    } else {
        const Trig& g = trig();
        const double E = sinFrom_ * pointCos_ * g.cosLat;
        const double G = pointSin_ - g.sinLat * cosAngle;
        az = (E == 0.0 && G == 0.0) ? 0.0 : std::atan2(E, G);
        az = az - turn();
    }
    x = std::sin(az) * d;
    y = std::cos(az) * d;
}

inline const TSatView::Turn& TSatView::turned() {
    if (!turn_ || turn_->latitude != latitude || turn_->longitude != longitude ||
        turn_->rotation != rotation) [[unlikely]]
        turn_ = std::make_shared<const Turn>(*this);
    return *turn_;
}

// The viewing angle from sin C = sqrt((1 - c)(1 + c)) (1 - c exact near the
// centre) and the near arc tangent of the quotient, whose denominator is
// positive with the satellite above the surface; the bearing's sine and
// cosine from E and G and their length, turned by the sine and cosine of
// the turn. Over a pole the turned bearing's sine and cosine are tabled
// exactly, so only the angle differs.
void TSatView::nearAngCoods(double& x, double& y, double& slack) {
    const double c = std::clamp(cosAngle, -1.0, 1.0);
    const double s = std::sqrt((1.0 - c) * (1.0 + c));
    const double d = nearArcTangent(R * s, (altitude + R) - R * cosAngle) / k;

    const Turn& t = turned();
    double sinAz, cosAz;
    if (latitude == 90 || latitude == -90) {
        const auto* e = pointInMinutes_ ? t.overPole.minute(pointMinuteLon_) : nullptr;
        const Turn::SinCos b = e ? e->value : Turn::of(poleBearing(pointLon));
        sinAz = b.sin;
        cosAz = b.cos;
    } else {
        const Trig& g = trig();
        const double E = sinFrom_ * pointCos_ * g.cosLat;
        const double G = pointSin_ - g.sinLat * cosAngle;
        double sinB = 0.0, cosB = 1.0;
        if (E != 0.0 || G != 0.0) {
            const double r = 1.0 / std::sqrt(E * E + G * G);
            sinB = E * r;
            cosB = G * r;
        }
        sinAz = sinB * t.turn.cos - cosB * t.turn.sin;
        cosAz = cosB * t.turn.cos + sinB * t.turn.sin;
    }
    x = sinAz * d;
    y = cosAz * d;
    slack = d * t.slackPerDegree;
}
