// The box of the horizon ellipse, held in 32 bits so that a satellite view
// zoomed far in (a box beyond 16 bits) still finds where it meets the map's
// edges.
#pragma once
#include <cstdint>

#include "win16/types.h"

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

// 1 when (x, y) lies strictly inside.
int InEllipse(const EllipseBox& box, int32_t x, int32_t y);
// The next crossing of row y at or right of x; 0 if none.
int nextxEllipse(const EllipseBox& box, int32_t& x, int32_t y);
// The next crossing of column x at or below y; 0 if none.
int nextyEllipse(const EllipseBox& box, int32_t x, int32_t& y);
// The crossings with the edges of a map of width x height, clockwise from
// the top-left corner, with their edge codes (0 top, 1 right, 2 bottom,
// 3 left); their number.
int ptsInEllipse(const EllipseBox& box, int width, int height, int32_t xs[8], int32_t ys[8],
                 int edges[8]);
