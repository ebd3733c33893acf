#include "render/crossing.h"

#include <algorithm>
#include <cmath>

namespace {

// Narrows [enter, leave] to the part of the line on the inner side of one
// edge: p is the coordinate's change along the segment, q the room the
// start has to the edge.
bool narrow(double p, double q, double& enter, double& leave) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
        if (t > leave) return false;
        enter = std::max(enter, t);
    } else {
        if (t < enter) return false;
        leave = std::min(leave, t);
    }
    return true;
}

int32_t along(int32_t from, double delta, double t, int32_t last) {
    return static_cast<int32_t>(std::clamp(std::trunc(from + delta * t), 0.0, double(last)));
}

}  // namespace

bool clipcrossing(int32_t width, int32_t height, int32_t& x1, int32_t& y1, int32_t& x2,
                  int32_t& y2) {
    const int32_t right = width - 1, bottom = height - 1;
    if (right < 0 || bottom < 0) return false;
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    double enter = 0, leave = 1;
    if (!narrow(-dx, double(x1) - 0, enter, leave) ||
        !narrow(dx, double(right) - x1, enter, leave) ||
        !narrow(-dy, double(y1) - 0, enter, leave) || !narrow(dy, double(bottom) - y1, enter, leave))
        return false;
    if (enter > leave) return false;
    const int32_t ex = along(x1, dx, enter, right), ey = along(y1, dy, enter, bottom);
    x2 = along(x1, dx, leave, right);
    y2 = along(y1, dy, leave, bottom);
    x1 = ex;
    y1 = ey;
    return true;
}
