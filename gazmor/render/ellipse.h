// The box of the horizon ellipse, held in 32 bits so that a satellite view
// zoomed far in (a box beyond 16 bits) still finds where it meets the map's
// edges (TGazmorWindow's InEllipse, nextxEllipse, nextyEllipse and
// ptsInEllipse).
#pragma once
#include <cstdint>

#include "win16.h"

struct EllipseBox {
    int32_t left, top, right, bottom;

    EllipseBox(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    EllipseBox(const RECT& r) : EllipseBox(r.left, r.top, r.right, r.bottom) {}

    double cx() const { return (double(right) + left) / 2.0; }
    double cy() const { return (double(bottom) + top) / 2.0; }
    double a() const { return (double(right) - left) / 2.0; }
    double b() const { return (double(bottom) - top) / 2.0; }
    bool fits16() const;
};
