// The raster engine: lines, spans, ellipses, polygons and wide strokes on
// 0x00RRGGBB pixels, GDI-exact: integer line stepping without the last
// pixel, outlines that touch each pixel once, binary raster operations.
// Coordinates are surface pixels in 64 bits, so nothing wraps however far
// outside the surface a shape lies.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace gdi::raster {

struct Point {
    int64_t x, y;
};

// The pixels drawn on, and the clip inside them (right/bottom exclusive).
struct Canvas {
    uint32_t* pixels = nullptr;
    ptrdiff_t stride = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    // When long drawing gives up, what is left undrawn; nullptr: never.
    const std::chrono::steady_clock::time_point* deadline = nullptr;

    bool overdue() const { return deadline && std::chrono::steady_clock::now() > *deadline; }

    bool empty() const { return left >= right || top >= bottom; }
    bool contains(int64_t x, int64_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    uint32_t* at(int64_t x, int64_t y) const { return pixels + y * stride + x; }
};

// A binary raster operation with its pen colour folded in: every one of the
// sixteen is d = (d & andMask) ^ xorMask per bit.
struct PixelOp {
    uint32_t andMask = 0, xorMask = 0;

    static PixelOp make(int rop2, uint32_t pen) {
        // The copy pen (R2_COPYPEN), nearly every pen a map selects, is the
        // pen's colour alone.
        constexpr int kCopyPen = 13;
        return rop2 == kCopyPen ? PixelOp{0, pen & 0x00FFFFFFu} : fromTruthTable(rop2, pen);
    }
    static PixelOp fromTruthTable(int rop2, uint32_t pen);
    void apply(uint32_t& d) const { d = (d & andMask) ^ xorMask; }
    // Applying it twice equals applying it once (so overlaps do no harm).
    bool idempotent() const { return (andMask & xorMask) == 0; }
};

// Alternating on and off runs of a styled pen, in pixels.
struct DashPattern {
    uint8_t runs[6];
    int count;
    int period;
};
// nullptr for the solid styles.
const DashPattern* dashPattern(int penStyle);

struct Stroke {
    PixelOp pen;
    PixelOp gap;            // the background colour in the gaps of a dashed pen
    bool gapDrawn = false;  // OPAQUE background mode
    const DashPattern* dash = nullptr;
    int64_t dashPos = 0;  // carried from segment to segment

    bool onAt(int64_t pos) const;
};

struct Fill {
    PixelOp fg;
    PixelOp bg;  // hatch gaps
    bool bgDrawn = false;
    int hatch = -1;  // HS_* for hatched brushes, -1 solid
};

// Scratch memory a device context keeps so drawing allocates nothing in
// the steady state.
struct Scratch {
    std::vector<Point> pixels;
    std::vector<double> angles;
    std::vector<std::pair<double, int>> crossings;
    std::vector<uint8_t> mask;
    // The rows of the last round dot drawn, from its centre: a map draws
    // thousands of dots of one width.
    struct DotRow {
        int64_t dy, x0, x1;
    };
    std::vector<DotRow> dotRows;
    int64_t dotWidth = 0;
};

// One-pixel lines from a to b, leaving b out; a zero-length line draws
// nothing. solidLine is the fast path for R2_COPYPEN, inline for the
// common case of a segment wholly inside the clip.
void solidLineClipped(const Canvas& c, Point a, Point b, uint32_t pixel);
void strokeLine(const Canvas& c, Point a, Point b, Stroke& s);

// Pixel i of a line (0 <= i < dMajor along the major axis) is at minor
// offset floor((2 i dMinor + bias) / (2 dMajor)), the pixel nearest the
// line. Where the line passes exactly between two pixels the diamond rule
// lights the upper or the left one, whichever way the line runs: bias
// dMajor rounds such ties towards larger offsets, which is up or left for a
// line running up or left, and dMajor - 1 rounds them back for a line
// running down or right.
inline int64_t tieBias(int64_t dMajor, bool minorForward) {
    return minorForward ? dMajor - 1 : dMajor;
}

inline void solidLine(const Canvas& c, Point a, Point b, uint32_t pixel) {
    if (!c.contains(a.x, a.y) || !c.contains(b.x, b.y)) {
        solidLineClipped(c, a, b, pixel);
        return;
    }
    int64_t dx = b.x - a.x, dy = b.y - a.y;
    ptrdiff_t stepX = 1, stepY = c.stride;
    if (dx < 0) {
        dx = -dx;
        stepX = -1;
    }
    if (dy < 0) {
        dy = -dy;
        stepY = -stepY;
    }
    const bool xMajor = dx >= dy;
    const int64_t dMaj = xMajor ? dx : dy, dMin = xMajor ? dy : dx;
    const ptrdiff_t major = xMajor ? stepX : stepY, minor = xMajor ? stepY : stepX;
    uint32_t* p = c.at(a.x, a.y);
    int64_t err = tieBias(dMaj, minor > 0) - 2 * dMaj;  // kept negative between steps
    const int64_t inc = 2 * dMin, dec = 2 * dMaj;
    for (int64_t i = 0; i < dMaj; ++i) {
        *p = pixel;
        p += major;
        err += inc;
        // Branch-free minor step: short lines mispredict it half the time.
        const int64_t step = ~(err >> 63);
        err -= dec & step;
        p += minor & step;
    }
}

// Inclusive span of row y.
void fillSpan(const Canvas& c, int64_t y, int64_t x0, int64_t x1, const Fill& f);
// Right/bottom exclusive rectangle.
void fillRect(const Canvas& c, int64_t left, int64_t top, int64_t right, int64_t bottom,
              const Fill& f);

// The outline of a rectangle whose pixels are left..right-1, top..bottom-1
// (ordered, non-empty), each pixel once, clockwise from the top-left.
void strokeFrame(const Canvas& c, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 Stroke& s);

// The ellipse inscribed in pixels left..right-1, top..bottom-1 (ordered,
// non-empty). The outline is the set's boundary, each pixel once; an arc is
// the part of it counterclockwise from the ray through `start` to the ray
// through `end` (the whole outline when the rays coincide).
struct Box {
    int64_t left, top, right, bottom;
};
void fillEllipse(const Canvas& c, const Box& box, bool insideOutline, const Fill& f);
void strokeEllipse(const Canvas& c, const Box& box, Stroke& s, Scratch& scratch);
void strokeArc(const Canvas& c, const Box& box, Point start, Point end, Stroke& s, Scratch& scratch);

// Pixels whose centres lie inside the polygon (right/bottom edges excluded).
void fillPolygon(const Canvas& c, const Point* points, size_t count, bool winding, const Fill& f,
                 Scratch& scratch);
// The same for several polygons (`counts` points each, one after another)
// taken together, so that by the fill rule an inner ring is a hole.
void fillPolygons(const Canvas& c, const Point* points, std::span<const size_t> counts,
                  bool winding, const Fill& f, Scratch& scratch);

// How a wide stroke ends: round (the default), cut off at the end point,
// or squared off half the width beyond it.
enum class LineCap { Round, Flat, Square };

// Strokes of pens wider than a pixel: solid, round joins, ends as `cap`
// says, every pixel covered once per stroke whatever the raster operation.
class WideStroke {
public:
    WideStroke(const Canvas& c, int64_t width, PixelOp op, Scratch& scratch,
               LineCap cap = LineCap::Round);
    void segment(Point a, Point b);  // a == b draws a round dot (round ends only)
    // What segment(p, p) draws, from the dot's rows worked out once per
    // width; a pixel is covered once, so finish() has nothing to add.
    void dot(Point p);
    // A segment of a path whose ends are capped where `capStart`/`capEnd`
    // say (the path's own ends) and joined round elsewhere.
    void pathSegment(Point a, Point b, bool capStart, bool capEnd);
    void ellipsePath(const Box& box);
    void arcPath(const Box& box, Point start, Point end);
    void finish();

private:
    // The band from a to b, with a round disc at either end where asked.
    void capsule(double ax, double ay, double bx, double by, bool discA = true, bool discB = true);
    void span(int64_t y, int64_t x0, int64_t x1);
    void markRow(int64_t y);

    const Canvas& canvas_;
    double radius_;
    double offset_;  // even widths sit half a pixel up and left
    PixelOp op_;
    Scratch& scratch_;
    bool direct_;
    LineCap cap_;
    bool maskActive_ = false;  // pixels gathered in scratch.mask first
    int64_t rowLo_ = 0, rowHi_ = 0;
};

}  // namespace gdi::raster
