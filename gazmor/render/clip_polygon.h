// A closed polygon in map pixels cut to the map's rectangle.
#pragma once
#include <vector>

struct PixelPoint {
    double x, y;
};

// The part of a convex or star-shaped closed polygon within
// [0, width] x [0, height]: a closed polygon again, which runs along the
// map's edges where the polygon reached beyond them; empty when nothing
// of it is on the map.
std::vector<PixelPoint> clipToMap(const std::vector<PixelPoint>& polygon, double width,
                                  double height);
