// What the devices that draw in vectors (cairo, SVG) share on top of the
// basic state: logical points as device points, a pixel's centre, a box's
// corners, the pen's device width and style, and where an arc runs.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "gdi/basic_dc.h"

namespace gdi {

struct Xy {
    double x, y;
    bool operator==(const Xy&) const = default;
};

// An arc of the ellipse in a box: its centre and radii (the outline's
// middle, half a pixel in), and its angles, counterclockwise on the screen
// from `from` down to `to`.
struct ArcPlace {
    double cx, cy, rx, ry, from, to;
};

class VectorDC : public BasicDC {
public:
    // Both gather strokes until the state changes.
    bool toldOfEveryDeletion() const override { return true; }
    // One polygon is a poly-polygon of one.
    BOOL polygon(const POINT* points, int count) override {
        if (!points || count < 2) return FALSE;
        const int counts[] = {count};
        return polyPolygon(points, counts);
    }

protected:
    Xy device(int64_t x, int64_t y) const {
        return {static_cast<double>(state_.mapping.toDeviceX(x)),
                static_cast<double>(state_.mapping.toDeviceY(y))};
    }
    // From a logical point to the centre of the pixel it stands for: the
    // device pixel it falls on, or where a logical pixel covers more than
    // one (a picture drawn larger, as on a printer) the logical pixel, so
    // that a line keeps to the pixels it covers at its own size.
    static double towardCentre(double factor) { return std::abs(factor) > 1 ? 0.5 * factor : 0.5; }
    Xy centre(int64_t x, int64_t y) const {
        const Xy d = device(x, y);
        return {d.x + towardCentre(state_.mapping.factorX),
                d.y + towardCentre(state_.mapping.factorY)};
    }
    // The box's corners on the device, ordered; false when it is empty.
    bool box(int left, int top, int right, int bottom, Xy& a, Xy& b) const {
        const Xy p = device(left, top), q = device(right, bottom);
        a = {std::min(p.x, q.x), std::min(p.y, q.y)};
        b = {std::max(p.x, q.x), std::max(p.y, q.y)};
        return a.x < b.x && a.y < b.y;
    }
    ArcPlace arcPlace(Xy a, Xy b, int xStart, int yStart, int xEnd, int yEnd) const {
        ArcPlace p{(a.x + b.x) / 2,
                   (a.y + b.y) / 2,
                   std::max(0.5, (b.x - a.x - 1) / 2),
                   std::max(0.5, (b.y - a.y - 1) / 2),
                   0,
                   0};
        const Xy s = device(xStart, yStart), e = device(xEnd, yEnd);
        p.from = std::atan2((s.y - p.cy) / p.ry, (s.x - p.cx) / p.rx);
        p.to = std::atan2((e.y - p.cy) / p.ry, (e.x - p.cx) / p.rx);
        // Counterclockwise on the screen is decreasing angle.
        if (p.to >= p.from) p.to -= 2 * std::numbers::pi;
        return p;
    }
    int64_t penWidth() const {
        return std::max<int64_t>(
            1, state_.mapping.widthToDevice(std::abs(state_.penInfo.lopnWidth.x)));
    }
    bool widePen() const { return penWidth() > 1; }
    int penStyle() const { return static_cast<int>(state_.penInfo.lopnStyle & PS_STYLE_MASK); }
    bool nullPen() const { return penStyle() == PS_NULL; }
};

}  // namespace gdi
