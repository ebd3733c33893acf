/*
 * Cuts a closed polygon to the map by passing it through the four edges in turn, each cut working
 * on the points the previous one left.
 */
#include "render/clip_polygon.h"

namespace {

// One edge of the rectangle: which side is inside and where a segment
// crosses it.
struct Edge {
    bool (*inside)(const PixelPoint&, double limit);
    PixelPoint (*cross)(const PixelPoint&, const PixelPoint&, double limit);
    double limit;
};

PixelPoint atX(const PixelPoint& a, const PixelPoint& b, double x) {
    // The divisor is not zero, as cut() asks for a crossing only when a and b lie on different
    // sides of x.
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}
PixelPoint atY(const PixelPoint& a, const PixelPoint& b, double y) {
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

// Sutherland and Hodgman: the polygon cut by each edge in turn.
std::vector<PixelPoint> cut(const std::vector<PixelPoint>& in, const Edge& e) {
    std::vector<PixelPoint> out;
    if (in.empty()) return out;
    out.reserve(in.size() + 4);
    // Starting from the last point tests the closing segment too.
    PixelPoint prev = in.back();
    bool prevIn = e.inside(prev, e.limit);
    for (const PixelPoint& p : in) {
        const bool pIn = e.inside(p, e.limit);
        // The crossing goes in before p to keep the outline's order: (-2, 0) to (2, 4) at x = 0
        // adds (0, 2), then (2, 4).
        if (pIn != prevIn) out.push_back(e.cross(prev, p, e.limit));
        if (pIn) out.push_back(p);
        prev = p;
        prevIn = pIn;
    }
    return out;
}

}  // namespace

std::vector<PixelPoint> clipToMap(const std::vector<PixelPoint>& polygon, double width,
                                  double height) {
    const Edge edges[] = {
        {[](const PixelPoint& p, double l) { return p.x >= l; }, atX, 0},
        {[](const PixelPoint& p, double l) { return p.x <= l; }, atX, width},
        {[](const PixelPoint& p, double l) { return p.y >= l; }, atY, 0},
        {[](const PixelPoint& p, double l) { return p.y <= l; }, atY, height},
    };
    std::vector<PixelPoint> out = polygon;
    // Once nothing is left, the remaining cuts return empty.
    for (const Edge& e : edges) out = cut(out, e);
    return out;
}
