// A satellite map's pixel of an angular place known only to within a slack:
// the pixel ScaleCoods gives the exact place, or none where the slack, or
// the rounding of either scaling, could carry the place across a pixel's
// edge. The place is scaled here by a product instead of ScaleCoods'
// quotient, a few units in the last place apart, and scaling is monotonic,
// so a place clear of every edge by more than both lands where the exact one
// does.
#pragma once
#include <cmath>
#include <cstdint>

#include "model/bounds.h"
#include "render/satview.h"

class TAngularPixels {
public:
    TAngularPixels(int16_t width, int16_t height, const Bounds& drawn)
        : west_(drawn.west),
          north_(drawn.north),
          perDegreeX_(width / (drawn.east - drawn.west)),
          perDegreeY_(height / (drawn.north - drawn.south)),
          slackX_(std::fabs(perDegreeX_)),
          slackY_(std::fabs(perDegreeY_)) {}

    // The pixel of the satellite's last point tested, placed by nearAngCoods.
    bool find(TSatView& sat, int32_t& x, int32_t& y) const {
        double ax, ay, slack;
        sat.nearAngCoods(ax, ay, slack);
        return find(ax, ay, slack, x, y);
    }
    // False when the exact place must decide.
    bool find(double ax, double ay, double slack, int32_t& x, int32_t& y) const {
        const double px = (ax - west_) * perDegreeX_;
        const double py = (north_ - ay) * perDegreeY_;
        if (!clear(px, slackX_ * slack) || !clear(py, slackY_ * slack)) return false;
        x = static_cast<int32_t>(px);
        y = static_cast<int32_t>(py);
        return true;
    }

private:
    // Farther than `margin` from every whole number (truncation's edges),
    // with room for the two scalings' rounding; no number, or one near the
    // ends of 32 bits, is never clear.
    static bool clear(double p, double margin) {
        if (!(std::fabs(p) < 0x1p30)) return false;
        const double part = std::fabs(p - static_cast<double>(static_cast<int32_t>(p)));
        const double m = margin + (std::fabs(p) + 1.0) * 0x1p-48;
        return part > m && 1.0 - part > m;
    }

    double west_, north_;
    double perDegreeX_, perDegreeY_;
    double slackX_, slackY_;  // pixels a degree, either way
};
