// The globe seen from a satellite: horizon, visibility of a point and its
// angular place in the picture. Angles across the interface are degrees.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>

#include "model/map_params.h"

class TSatView {
public:
    // The position the view follows, as the parameters hold it.
    const int16_t& latitude;  // of the sub-satellite point
    const int16_t& longitude;
    const int32_t& altitude;  // nautical miles above the surface, at least 1
    const int16_t& rotation;  // of the picture
    double horzDist;   // satellite to horizon, set by getHorzLim
    double cosAngle;   // at the centre, sub-point to the last point tested
    double pointLat, pointLon;

    explicit TSatView(const SatPosition& position);
    // A view of `position` for another thread, sharing the tables of
    // `tablesOf` (made first, here) and its horizon: each view keeps its
    // own last point.
    TSatView(const SatPosition& position, TSatView& tablesOf);
    ~TSatView();
    TSatView(const TSatView&) = delete;
    TSatView& operator=(const TSatView&) = delete;

    // The horizon angle at the satellite from straight down; sets horzDist.
    double getHorzLim();
    // 1 when the point is on the visible side of the horizon; records it
    // for angCoods.
    int isVisible(double lat, double lon);
    // The same for a point given in whole minutes, as the point files hold
    // it: the same fields and result, from the tables without a search.
    int isVisibleAtMinutes(int16_t lat, int16_t lon);
    // Satellite to the last point tested. Rooted only when asked: the pass
    // decides visibility from the square alone.
    double pointDist() const { return std::sqrt(pointSquare_); }
    // The last point tested, as seen from the satellite: x right, y up.
    void angCoods(double& x, double& y);
    // The same place by cheaper formulas (one arc tangent, two square
    // roots); each coordinate lies within `slack` degrees of angCoods' own.
    void nearAngCoods(double& x, double& y, double& slack);

private:
    // The sines and cosines of the satellite's position and of every whole
    // minute a point can be at, made again when the position changes.
    struct Trig;
    const Trig& trig();
    void makeTrig();
    // From the sines and cosines of the point's position to cosAngle and
    // the square of pointDist; what angCoods needs of them is kept.
    int isVisibleFrom(const Trig& g, double sinP, double cosP, double cosTo, double sinFrom);
    // The largest square of a distance that counts as within horzDist.
    double seenSquare();
    // The picture's turn in radians, and over a pole the turned bearing of
    // a point at that longitude, as angCoods computes them.
    double turn() const;
    double poleBearing(double lon) const;
    // The sine and cosine of the turn, and over a pole those of the turned
    // bearing of every whole minute of longitude, made again when the
    // position or the turn changes.
    struct Turn;
    const Turn& turned();
    // Never changed once made, so that views on other threads can share them.
    std::shared_ptr<const Trig> trig_;
    std::shared_ptr<const Turn> turn_;
    double seenFor_ = NAN, seenSquare_ = -INFINITY;  // horzDist and its seenSquare
    double pointSin_ = 0, pointCos_ = 0, sinFrom_ = 0;  // of the last point tested
    double pointSquare_ = 0;                            // pointDist squared
    int pointMinuteLon_ = 0;  // the last point's longitude in minutes, when it was given so
    bool pointInMinutes_ = false;
};
