// Where the horizon ellipse meets the map's edges. The box is held in 32
// bits, so that a satellite view zoomed far in (a box beyond 16 bits)
// still finds its crossings.
#pragma once
#include <cstdint>

struct EllipseBox {
    int32_t left, top, right, bottom;

    double cx() const { return (double(right) + left) / 2.0; }
    double cy() const { return (double(bottom) + top) / 2.0; }
    double a() const { return (double(right) - left) / 2.0; }
    double b() const { return (double(bottom) - top) / 2.0; }
    bool fits16() const;
};

// 1 when (x, y) lies strictly inside.
int isInsideEllipse(const EllipseBox& box, int32_t x, int32_t y);
// The next crossing of row y at or right of x; 0 if none.
int nextRowCrossing(const EllipseBox& box, int32_t& x, int32_t y);
// The next crossing of column x at or below y; 0 if none.
int nextColumnCrossing(const EllipseBox& box, int32_t x, int32_t& y);
// The crossings with the edges of a width x height map, clockwise from the
// top-left corner, with their edge codes (0 top, 1 right, 2 bottom, 3 left).
int mapEdgeCrossings(const EllipseBox& box, int width, int height, int32_t xs[8], int32_t ys[8],
                     int edges[8]);
