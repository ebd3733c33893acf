// Sections: line set-up (the far-box cut, the trivial rejection, the exact
// clip range) and the walk · pen and brush pixels · ellipse rows and
// outlines · pixel operations and dashes · lines · fills · ellipse and arc
// outlines · polygons · wide strokes.
#include "gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gdi/pixel_memory.h"

namespace gdi::raster {
namespace {

constexpr uint32_t kRgb = 0x00FFFFFF;

// ---- Line set-up and the walk ----

// Lines are stepped in 64-bit integers; beyond this the step arithmetic
// could overflow, so such segments are first cut down (in floating point)
// to a box that still lies far outside any surface.
constexpr int64_t kStepLimit = int64_t{1} << 29;
constexpr double kFarBox = static_cast<double>(int64_t{1} << 28);

int64_t floorDiv2(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
int64_t ceilDiv2(int64_t v) { return -floorDiv2(-v); }

// Cuts a segment to the far box (Liang-Barsky); false when nothing is left.
bool cutToFarBox(Point& a, Point& b) {
    const double x0 = static_cast<double>(a.x), y0 = static_cast<double>(a.y);
    const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, x0 + kFarBox) || !edge(dx, kFarBox - x0) || !edge(-dy, y0 + kFarBox) ||
        !edge(dy, kFarBox - y0))
        return false;
    const Point na{std::llround(x0 + t0 * dx), std::llround(y0 + t0 * dy)};
    const Point nb{std::llround(x0 + t1 * dx), std::llround(y0 + t1 * dy)};
    a = na;
    b = nb;
    return true;
}

// A clipped Bresenham walk: n pixels starting at p, index `first` along the
// whole line.
struct LineWalk {
    uint32_t* p;
    ptrdiff_t majorStep, minorStep;
    int64_t n;
    int64_t first;
    int64_t length;
    int64_t err, inc, dec;
};

bool beyondStepLimit(Point a, Point b) {
    auto far = [](int64_t v) {
        return static_cast<uint64_t>(v + kStepLimit) > 2 * static_cast<uint64_t>(kStepLimit);
    };
    return far(a.x) || far(a.y) || far(b.x) || far(b.y);
}

// The octant of a segment and its Bresenham terms.
struct LineShape {
    int sx, sy;
    bool xMajor;
    int64_t dMaj, dMin;
    int sm, sn;  // steps along the major and the minor axis
    int64_t bias;
};

LineShape shapeOf(Point a, Point b) {
    LineShape s;
    const int64_t adx = std::llabs(b.x - a.x), ady = std::llabs(b.y - a.y);
    s.sx = b.x >= a.x ? 1 : -1;
    s.sy = b.y >= a.y ? 1 : -1;
    s.xMajor = adx >= ady;
    s.dMaj = s.xMajor ? adx : ady;
    s.dMin = s.xMajor ? ady : adx;
    s.sm = s.xMajor ? s.sx : s.sy;
    s.sn = s.xMajor ? s.sy : s.sx;
    s.bias = tieBias(s.dMaj, s.sn > 0);
    return s;
}

// Both ends beyond one clip edge.
bool triviallyRejected(const Canvas& c, Point a, Point b) {
    return (a.x < c.left && b.x < c.left) || (a.x >= c.right && b.x >= c.right) ||
           (a.y < c.top && b.y < c.top) || (a.y >= c.bottom && b.y >= c.bottom);
}

// Narrows [lo, hi], the steps of the segment from a, to those inside the
// clip, and gives the minor offset at lo; false when none is. The range is
// exact, so a clipped line has the same pixels as the unclipped one.
bool clipRange(const Canvas& c, Point a, const LineShape& s, int64_t& lo, int64_t& hi,
               int64_t& relLo) {
    const int64_t m0 = s.xMajor ? a.x : a.y, n0 = s.xMajor ? a.y : a.x;
    const int64_t mMin = s.xMajor ? c.left : c.top, mMax = (s.xMajor ? c.right : c.bottom) - 1;
    const int64_t nMin = s.xMajor ? c.top : c.left, nMax = (s.xMajor ? c.bottom : c.right) - 1;
    if (s.sm > 0) {
        lo = std::max(lo, mMin - m0);
        hi = std::min(hi, mMax - m0);
    } else {
        lo = std::max(lo, m0 - mMax);
        hi = std::min(hi, m0 - mMin);
    }
    // Allowed minor offsets.
    const int64_t rMin = s.sn > 0 ? nMin - n0 : n0 - nMax;
    const int64_t rMax = s.sn > 0 ? nMax - n0 : n0 - nMin;
    if (rMax < 0 || rMin > s.dMin) return false;
    if (s.dMin == 0) {
        if (rMin > 0) return false;
    } else {
        // First i whose offset reaches rMin, last i whose offset stays <= rMax.
        if (rMin > 0) {
            const int64_t num = 2 * s.dMaj * rMin - s.bias;
            lo = std::max(lo, (num + 2 * s.dMin - 1) / (2 * s.dMin));
        }
        const int64_t num = 2 * s.dMaj * (rMax + 1) - s.bias - 1;
        hi = std::min(hi, num / (2 * s.dMin));
    }
    if (lo > hi) return false;
    relLo = (2 * lo * s.dMin + s.bias) / (2 * s.dMaj);
    return true;
}

// The far-box cut, the trivial rejection and the exact clip range, then
// the walk's start.
bool setupLine(const Canvas& c, Point a, Point b, LineWalk& w) {
    if (beyondStepLimit(a, b) && !cutToFarBox(a, b)) return false;
    const LineShape s = shapeOf(a, b);
    if (s.dMaj == 0) return false;
    w.length = s.dMaj;
    int64_t lo = 0, hi = s.dMaj - 1;
    int64_t relLo = 0;  // minor offset at lo
    const bool inside = c.contains(a.x, a.y) && c.contains(b.x, b.y);
    if (!inside && (triviallyRejected(c, a, b) || !clipRange(c, a, s, lo, hi, relLo))) return false;
    const int64_t e = 2 * lo * s.dMin + s.bias - 2 * s.dMaj * relLo;
    const int64_t x = a.x + s.sx * (s.xMajor ? lo : relLo);
    const int64_t y = a.y + s.sy * (s.xMajor ? relLo : lo);
    w.p = c.at(x, y);
    w.majorStep = s.xMajor ? s.sx : s.sy * c.stride;
    w.minorStep = s.xMajor ? s.sy * c.stride : s.sx;
    w.n = hi - lo + 1;
    w.first = lo;
    w.inc = 2 * s.dMin;
    w.dec = 2 * s.dMaj;
    w.err = e - 2 * s.dMaj;  // kept negative between steps
    return true;
}

template <class Plot>
void walk(LineWalk& w, Plot plot) {
    uint32_t* p = w.p;
    int64_t err = w.err;
    for (int64_t i = 0; i < w.n; ++i) {
        plot(*p, w.first + i);
        p += w.majorStep;
        err += w.inc;
        const int64_t step = ~(err >> 63);
        err -= w.dec & step;
        p += w.minorStep & step;
    }
}

// ---- Pen and brush pixels ----

void plotStroke(uint32_t& d, int64_t pos, const Stroke& s) {
    if (!s.dash || s.onAt(pos))
        s.pen.apply(d);
    else if (s.gapDrawn)
        s.gap.apply(d);
}

bool hatchOn(int hatch, int64_t x, int64_t y) {
    switch (hatch) {
        case 0: return (y & 7) == 0;                               // HS_HORIZONTAL
        case 1: return (x & 7) == 0;                               // HS_VERTICAL
        case 2: return ((x - y) & 7) == 0;                         // HS_FDIAGONAL
        case 3: return ((x + y) & 7) == 0;                         // HS_BDIAGONAL
        case 4: return (x & 7) == 0 || (y & 7) == 0;               // HS_CROSS
        default: return ((x - y) & 7) == 0 || ((x + y) & 7) == 0;  // HS_DIAGCROSS
    }
}

// ---- Ellipse rows and outlines ----

// The inscribed ellipse, row by row: pixels whose centres lie inside the
// ellipse with semi-axes of half the box. The middle rows always span the
// whole box and every row has a pixel, so the set touches all four sides
// even for very flat or very thin boxes.
class EllipseRows {
public:
    explicit EllipseRows(const Box& b)
        : box_(b),
          cx_((b.left + b.right - 1) / 2.0),
          cy_((b.top + b.bottom - 1) / 2.0),
          a_((b.right - b.left) / 2.0),
          b_((b.bottom - b.top) / 2.0),
          midLo_(floorDiv2(b.top + b.bottom - 1)),
          midHi_(ceilDiv2(b.top + b.bottom - 1)) {}

    bool row(int64_t y, int64_t& xl, int64_t& xr) const {
        if (y < box_.top || y >= box_.bottom) return false;
        if (y == midLo_ || y == midHi_) {
            xl = box_.left;
            xr = box_.right - 1;
            return true;
        }
        const double dy = (static_cast<double>(y) - cy_) / b_;
        const double hw = a_ * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        xl = static_cast<int64_t>(std::ceil(cx_ - hw - 1e-9));
        xr = static_cast<int64_t>(std::floor(cx_ + hw + 1e-9));
        if (xl > xr) {
            xl = static_cast<int64_t>(std::floor(cx_));
            xr = static_cast<int64_t>(std::ceil(cx_));
        }
        xl = std::max(xl, box_.left);
        xr = std::min(xr, box_.right - 1);
        return true;
    }

    // The pixels of row y not inside the outline: one or two intervals.
    int outline(int64_t y, int64_t iv[4]) const {
        int64_t xl, xr;
        if (!row(y, xl, xr)) return 0;
        int64_t il = xl + 1, ir = xr - 1;
        for (int64_t ny : {y - 1, y + 1}) {
            int64_t nl, nr;
            if (!row(ny, nl, nr)) {
                il = 1;
                ir = 0;
                break;
            }
            il = std::max(il, nl);
            ir = std::min(ir, nr);
        }
        iv[0] = xl;
        if (il > ir) {
            iv[1] = xr;
            return 1;
        }
        iv[1] = il - 1;
        iv[2] = ir + 1;
        iv[3] = xr;
        return 2;
    }

    // Inclusive range of pixels strictly inside the outline in row y.
    bool interior(int64_t y, int64_t& il, int64_t& ir) const {
        int64_t iv[4];
        const int n = outline(y, iv);
        if (n != 2) return false;
        il = iv[1] + 1;
        ir = iv[2] - 1;
        return true;
    }

    const Box& box() const { return box_; }

private:
    Box box_;
    double cx_, cy_, a_, b_;
    int64_t midLo_, midHi_;
};

// Collects the visible outline pixels counterclockwise on the screen,
// starting at three o'clock. Positions are taken twice the offset from the
// centre (DX, DY), so half-pixel centres stay exact; each quadrant owns a
// half-open range of them, so seams are visited once.
void collectOutline(const Canvas& c, const EllipseRows& rows, std::vector<Point>& out) {
    out.clear();
    const Box& b = rows.box();
    const int64_t sumX = b.left + b.right - 1, sumY = b.top + b.bottom - 1;
    const int64_t yMin = std::max<int64_t>(b.top, c.top),
                  yMax = std::min<int64_t>(b.bottom - 1, c.bottom - 1);
    auto rowPixels = [&](int64_t y, int64_t xLo, int64_t xHi, bool descending) {
        int64_t iv[4];
        const int n = rows.outline(y, iv);
        xLo = std::max<int64_t>(xLo, c.left);
        xHi = std::min<int64_t>(xHi, c.right - 1);
        for (int k = 0; k < n; ++k) {
            const int j = descending ? n - 1 - k : k;
            const int64_t from = std::max(iv[2 * j], xLo), to = std::min(iv[2 * j + 1], xHi);
            if (from > to) continue;
            if (descending)
                for (int64_t x = to; x >= from; --x) out.push_back({x, y});
            else
                for (int64_t x = from; x <= to; ++x) out.push_back({x, y});
        }
    };
    const int64_t xCentreLo = floorDiv2(sumX), xCentreHi = ceilDiv2(sumX);
    // Q1: DX > 0, DY <= 0 (and the centre pixel): upwards, right to left.
    for (int64_t y = std::min(yMax, floorDiv2(sumY)); y >= yMin; --y) {
        const bool centreRow = 2 * y == sumY;
        const int64_t from = (centreRow && sumX % 2 == 0) ? sumX / 2 : xCentreLo + 1;
        rowPixels(y, from, INT64_MAX, true);
    }
    // Q2: DX <= 0, DY < 0: downwards, right to left.
    for (int64_t y = yMin; y <= std::min(yMax, ceilDiv2(sumY) - 1); ++y)
        rowPixels(y, INT64_MIN, xCentreLo, true);
    // Q3: DX < 0, DY >= 0: downwards, left to right.
    for (int64_t y = std::max(yMin, ceilDiv2(sumY)); y <= yMax; ++y)
        rowPixels(y, INT64_MIN, xCentreHi - 1, false);
    // Q4: DX >= 0, DY > 0: upwards, left to right.
    for (int64_t y = yMax; y >= std::max(yMin, floorDiv2(sumY) + 1); --y)
        rowPixels(y, xCentreHi, INT64_MAX, false);
}

// The counterclockwise screen angle of a point seen from the box centre.
double screenAngle(const Box& b, double x, double y) {
    const double dx = 2 * x - static_cast<double>(b.left + b.right - 1);
    const double dy = static_cast<double>(b.top + b.bottom - 1) - 2 * y;
    return std::atan2(dy, dx);
}

double ccwFrom(double from, double angle) {
    double d = angle - from;
    while (d < 0) d += 2 * std::numbers::pi;
    while (d >= 2 * std::numbers::pi) d -= 2 * std::numbers::pi;
    return d;
}

}  // namespace

// ---- Pixel operations and dashes ----

PixelOp PixelOp::fromTruthTable(int rop2, uint32_t pen) {
    // R2 codes minus one are truth tables: bit 3 for pen 1 and dest 1,
    // bit 2 pen 1 dest 0, bit 1 pen 0 dest 1, bit 0 pen 0 dest 0.
    const unsigned t = static_cast<unsigned>(rop2 - 1) & 15u;
    auto result = [&](uint32_t d) {
        uint32_t r = 0;
        if (t & 8) r |= pen & d;
        if (t & 4) r |= pen & ~d;
        if (t & 2) r |= ~pen & d;
        if (t & 1) r |= ~pen & ~d;
        return r & kRgb;
    };
    const uint32_t f0 = result(0), f1 = result(kRgb);
    return PixelOp{(f0 ^ f1) & kRgb, f0};
}

const DashPattern* dashPattern(int penStyle) {
    static constexpr DashPattern dash{{18, 6}, 2, 24};
    static constexpr DashPattern dot{{3, 3}, 2, 6};
    static constexpr DashPattern dashDot{{9, 6, 3, 6}, 4, 24};
    static constexpr DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};
    switch (penStyle) {
        case 1: return &dash;
        case 2: return &dot;
        case 3: return &dashDot;
        case 4: return &dashDotDot;
        default: return nullptr;
    }
}

bool Stroke::onAt(int64_t pos) const {
    int64_t p = pos % dash->period;
    if (p < 0) p += dash->period;
    for (int i = 0; i < dash->count; ++i) {
        if (p < dash->runs[i]) return i % 2 == 0;
        p -= dash->runs[i];
    }
    return false;
}

// ---- Lines ----

void solidLineClipped(const Canvas& c, Point a, Point b, uint32_t pixel) {
    LineWalk w;
    if (!setupLine(c, a, b, w)) return;
    walk(w, [pixel](uint32_t& d, int64_t) { d = pixel; });
}

void strokeLine(const Canvas& c, Point a, Point b, Stroke& s) {
    LineWalk w;
    if (setupLine(c, a, b, w)) {
        const int64_t base = s.dashPos;
        if (!s.dash) {
            const PixelOp op = s.pen;
            walk(w, [op](uint32_t& d, int64_t) { op.apply(d); });
        } else {
            walk(w, [&s, base](uint32_t& d, int64_t i) { plotStroke(d, base + i, s); });
        }
        s.dashPos = base + w.length;
    } else {
        s.dashPos += std::max(std::llabs(b.x - a.x), std::llabs(b.y - a.y));
    }
}

// ---- Fills ----

void fillSpan(const Canvas& c, int64_t y, int64_t x0, int64_t x1, const Fill& f) {
    if (y < c.top || y >= c.bottom) return;
    x0 = std::max<int64_t>(x0, c.left);
    x1 = std::min<int64_t>(x1, c.right - 1);
    if (x0 > x1) return;
    uint32_t* p = c.at(x0, y);
    const int64_t n = x1 - x0 + 1;
    if (f.hatch < 0) {
        if (f.fg.andMask == 0) {
            fillPixels(p, static_cast<size_t>(n), f.fg.xorMask);
        } else {
            for (int64_t i = 0; i < n; ++i) f.fg.apply(p[i]);
        }
        return;
    }
    for (int64_t i = 0; i < n; ++i) {
        if (hatchOn(f.hatch, x0 + i, y))
            f.fg.apply(p[i]);
        else if (f.bgDrawn)
            f.bg.apply(p[i]);
    }
}

void fillRect(const Canvas& c, int64_t left, int64_t top, int64_t right, int64_t bottom,
              const Fill& f) {
    const int64_t y0 = std::max<int64_t>(top, c.top), y1 = std::min<int64_t>(bottom, c.bottom);
    for (int64_t y = y0; y < y1; ++y) fillSpan(c, y, left, right - 1, f);
}

void strokeFrame(const Canvas& c, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 Stroke& s) {
    const int64_t r = right - 1, b = bottom - 1;
    if (r == left || b == top) {
        // A one-pixel-wide frame is a single line, every pixel once.
        const Point end = r == left ? Point{left, bottom} : Point{right, top};
        strokeLine(c, {left, top}, end, s);
        return;
    }
    strokeLine(c, {left, top}, {r, top}, s);
    strokeLine(c, {r, top}, {r, b}, s);
    strokeLine(c, {r, b}, {left, b}, s);
    strokeLine(c, {left, b}, {left, top}, s);
}

void fillEllipse(const Canvas& c, const Box& box, bool insideOutline, const Fill& f) {
    const EllipseRows rows(box);
    const int64_t y0 = std::max<int64_t>(box.top, c.top),
                  y1 = std::min<int64_t>(box.bottom, c.bottom);
    for (int64_t y = y0; y < y1; ++y) {
        int64_t xl, xr;
        if (insideOutline ? rows.interior(y, xl, xr) : rows.row(y, xl, xr))
            fillSpan(c, y, xl, xr, f);
    }
}

// ---- Ellipse and arc outlines ----

void strokeEllipse(const Canvas& c, const Box& box, Stroke& s, Scratch& scratch) {
    collectOutline(c, EllipseRows(box), scratch.pixels);
    for (const Point& p : scratch.pixels) {
        plotStroke(*c.at(p.x, p.y), s.dashPos, s);
        ++s.dashPos;
    }
}

void strokeArc(const Canvas& c, const Box& box, Point start, Point end, Stroke& s,
               Scratch& scratch) {
    const double from = screenAngle(box, static_cast<double>(start.x), static_cast<double>(start.y));
    double span =
        ccwFrom(from, screenAngle(box, static_cast<double>(end.x), static_cast<double>(end.y)));
    if (span == 0) span = 2 * std::numbers::pi;
    collectOutline(c, EllipseRows(box), scratch.pixels);
    // Keep the arc's pixels, then start the walk at the one nearest the
    // start ray so a dashed arc runs from start to end.
    std::vector<Point>& px = scratch.pixels;
    std::vector<double>& ang = scratch.angles;
    ang.clear();
    size_t kept = 0;
    for (const Point& p : px) {
        const double a =
            ccwFrom(from, screenAngle(box, static_cast<double>(p.x), static_cast<double>(p.y)));
        if (a < span) {
            px[kept++] = p;
            ang.push_back(a);
        }
    }
    px.resize(kept);
    if (kept == 0) return;
    const size_t first = static_cast<size_t>(std::min_element(ang.begin(), ang.end()) - ang.begin());
    std::rotate(px.begin(), px.begin() + static_cast<ptrdiff_t>(first), px.end());
    for (const Point& p : px) {
        plotStroke(*c.at(p.x, p.y), s.dashPos, s);
        ++s.dashPos;
    }
}

// ---- Polygons ----

void fillPolygon(const Canvas& c, const Point* points, size_t count, bool winding, const Fill& f,
                 Scratch& scratch) {
    const size_t counts[] = {count};
    fillPolygons(c, points, counts, winding, f, scratch);
}

void fillPolygons(const Canvas& c, const Point* points, std::span<const size_t> counts,
                  bool winding, const Fill& f, Scratch& scratch) {
    size_t count = 0;
    for (size_t n : counts) count += n;
    if (count < 3) return;
    int64_t yLo = points[0].y, yHi = points[0].y;
    for (size_t i = 1; i < count; ++i) {
        yLo = std::min(yLo, points[i].y);
        yHi = std::max(yHi, points[i].y);
    }
    yLo = std::max<int64_t>(yLo, c.top);
    yHi = std::min<int64_t>(yHi, c.bottom);
    auto& xs = scratch.crossings;
    for (int64_t y = yLo; y < yHi; ++y) {
        // Each row visits every edge: many points over many rows is the
        // costliest record there is.
        if ((y - yLo) % 8 == 7 && c.overdue()) return;
        xs.clear();
        const double yc = static_cast<double>(y);
        size_t first = 0;
        for (size_t ring : counts) {
            for (size_t i = 0; i < ring; ++i) {
                const Point& p = points[first + i];
                const Point& q = points[first + (i + 1) % ring];
                if (p.y == q.y) continue;
                const bool down = p.y < q.y;
                const Point& top = down ? p : q;
                const Point& bot = down ? q : p;
                if (y < top.y || y >= bot.y) continue;
                const double x =
                    static_cast<double>(top.x) + (yc - static_cast<double>(top.y)) *
                                                     static_cast<double>(bot.x - top.x) /
                                                     static_cast<double>(bot.y - top.y);
                xs.emplace_back(x, down ? 1 : -1);
            }
            first += ring;
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t k = 0; k + 1 < xs.size(); ++k) {
            wind += xs[k].second;
            const bool in = winding ? wind != 0 : (k % 2 == 0);
            if (!in) continue;
            const double l = std::ceil(xs[k].first), r = std::ceil(xs[k + 1].first) - 1;
            const double lim = 4.0 * kFarBox;
            fillSpan(c, y, static_cast<int64_t>(std::clamp(l, -lim, lim)),
                     static_cast<int64_t>(std::clamp(r, -lim, lim)), f);
        }
    }
}

// ---- Wide strokes ----

WideStroke::WideStroke(const Canvas& c, int64_t width, PixelOp op, Scratch& scratch, LineCap cap)
    : canvas_(c),
      radius_(static_cast<double>(width) / 2.0),
      offset_(width % 2 == 0 ? -0.5 : 0.0),
      op_(op),
      scratch_(scratch),
      direct_(op.idempotent()),
      cap_(cap) {}

void WideStroke::markRow(int64_t y) {
    if (!maskActive_) {
        const size_t size = static_cast<size_t>(canvas_.right - canvas_.left) *
                            static_cast<size_t>(canvas_.bottom - canvas_.top);
        if (scratch_.mask.size() < size) scratch_.mask.assign(size, 0);
        maskActive_ = true;
        rowLo_ = rowHi_ = y;
    }
    rowLo_ = std::min(rowLo_, y);
    rowHi_ = std::max(rowHi_, y);
}

void WideStroke::span(int64_t y, int64_t x0, int64_t x1) {
    x0 = std::max<int64_t>(x0, canvas_.left);
    x1 = std::min<int64_t>(x1, canvas_.right - 1);
    if (x0 > x1 || y < canvas_.top || y >= canvas_.bottom) return;
    if (direct_) {
        uint32_t* p = canvas_.at(x0, y);
        const PixelOp op = op_;  // a local copy: stores through p cannot alias it
        if (op.andMask == 0) {
            for (int64_t x = x0; x <= x1; ++x) *p++ = op.xorMask;
        } else {
            for (int64_t x = x0; x <= x1; ++x, ++p) op.apply(*p);
        }
        return;
    }
    markRow(y);
    const ptrdiff_t w = canvas_.right - canvas_.left;
    uint8_t* m = scratch_.mask.data() + (y - canvas_.top) * w + (x0 - canvas_.left);
    std::fill_n(m, x1 - x0 + 1, uint8_t{1});
}

// All pixel centres within radius of segment ab, row by row: the union of
// the band along the segment and the discs at its ends, an interval per row
// since the shape is convex.
void WideStroke::capsule(double ax, double ay, double bx, double by, bool discA, bool discB) {
    ax += offset_;
    ay += offset_;
    bx += offset_;
    by += offset_;
    const double r = radius_, eps = 1e-9;
    const double yTop = std::max(std::min(ay, by) - r, static_cast<double>(canvas_.top));
    const double yBot = std::min(std::max(ay, by) + r, static_cast<double>(canvas_.bottom - 1));
    if (yTop > yBot) return;
    const double xLeft = std::min(ax, bx) - r, xRight = std::max(ax, bx) + r;
    if (xRight < canvas_.left || xLeft > canvas_.right - 1) return;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy, len = std::sqrt(len2);
    // Per row, the band is the intersection of two x intervals linear in
    // t = y - ay: perpendicular distance |dx t - dy (x - ax)| <= r len, and
    // projection 0 <= (x - ax) dx + t dy <= len².
    const double perpSlope = dy != 0 ? dx / dy : 0, perpHalf = dy != 0 ? r * len / std::abs(dy) : 0;
    const double projSlope = dx != 0 ? -dy / dx : 0, projSpan = dx != 0 ? len2 / dx : 0;
    const double lim = 4.0 * kFarBox;
    const int64_t yFirst = static_cast<int64_t>(std::ceil(yTop - eps));
    const int64_t yLast = static_cast<int64_t>(std::floor(yBot + eps));
    for (int64_t y = yFirst; y <= yLast; ++y) {
        const double yc = static_cast<double>(y), t = yc - ay;
        double lo = INFINITY, hi = -INFINITY;
        auto disc = [&](double px, double py) {
            const double h = r * r - (yc - py) * (yc - py);
            if (h >= 0) {
                const double w = std::sqrt(h);
                lo = std::min(lo, px - w);
                hi = std::max(hi, px + w);
            }
        };
        if (discA) disc(ax, ay);
        if (discB) disc(bx, by);
        if (len > 0) {
            double bLo = -INFINITY, bHi = INFINITY;
            if (dy != 0) {
                const double c = ax + perpSlope * t;
                bLo = c - perpHalf;
                bHi = c + perpHalf;
            } else if (std::abs(t) > r) {
                bLo = INFINITY;
            }
            if (dx != 0) {
                const double c = ax + projSlope * t;
                bLo = std::max(bLo, std::min(c, c + projSpan));
                bHi = std::min(bHi, std::max(c, c + projSpan));
            } else if (t * dy < 0 || t * dy > len2) {
                bLo = INFINITY;
            }
            if (bLo <= bHi) {
                lo = std::min(lo, bLo);
                hi = std::max(hi, bHi);
            }
        }
        if (lo > hi) continue;
        span(y, static_cast<int64_t>(std::ceil(std::max(lo, -lim) - eps)),
             static_cast<int64_t>(std::floor(std::min(hi, lim) + eps)));
    }
}

void WideStroke::segment(Point a, Point b) { pathSegment(a, b, true, true); }

void WideStroke::dot(Point p) {
    // Near enough the surface, the rows from the centre are capsule's own
    // wherever the dot lies: a pixel's coordinate plus or minus a radius
    // this small rounds by far less than the margin that decides a row's
    // ends. Farther out, or not round, the general path decides.
    constexpr int64_t kNear = int64_t{1} << 24;
    if (cap_ != LineCap::Round || radius_ > 512 || std::llabs(p.x) > kNear ||
        std::llabs(p.y) > kNear) {
        segment(p, p);
        return;
    }
    const auto width = static_cast<int64_t>(radius_ * 2);
    if (scratch_.dotWidth != width) {
        // capsule()'s disc about (offset, offset), row by row.
        scratch_.dotRows.clear();
        const double r = radius_, o = offset_, eps = 1e-9;
        const auto yFirst = static_cast<int64_t>(std::ceil(o - r - eps));
        const auto yLast = static_cast<int64_t>(std::floor(o + r + eps));
        for (int64_t y = yFirst; y <= yLast; ++y) {
            const double t = static_cast<double>(y) - o, h = r * r - t * t;
            if (h < 0) continue;
            const double w = std::sqrt(h);
            const auto x0 = static_cast<int64_t>(std::ceil(o - w - eps));
            const auto x1 = static_cast<int64_t>(std::floor(o + w + eps));
            if (x0 <= x1) scratch_.dotRows.push_back({y, x0, x1});
        }
        scratch_.dotWidth = width;
    }
    for (const Scratch::DotRow& row : scratch_.dotRows)
        span(p.y + row.dy, p.x + row.x0, p.x + row.x1);
}

void WideStroke::pathSegment(Point a, Point b, bool capStart, bool capEnd) {
    if (beyondStepLimit(a, b) && !cutToFarBox(a, b)) return;
    double ax = static_cast<double>(a.x), ay = static_cast<double>(a.y);
    double bx = static_cast<double>(b.x), by = static_cast<double>(b.y);
    if (cap_ == LineCap::Round) {
        capsule(ax, ay, bx, by);
        return;
    }
    const double len = std::hypot(bx - ax, by - ay);
    if (len == 0) {
        // A point: nothing with flat ends; square ends make it a square,
        // near enough a disc at these widths.
        if (cap_ == LineCap::Square || !capStart || !capEnd) capsule(ax, ay, bx, by);
        return;
    }
    if (cap_ == LineCap::Square) {
        const double ux = (bx - ax) / len * radius_, uy = (by - ay) / len * radius_;
        if (capStart) ax -= ux, ay -= uy;
        if (capEnd) bx += ux, by += uy;
    }
    capsule(ax, ay, bx, by, !capStart, !capEnd);
}

namespace {

// The centre line of a wide ellipse outline: the ellipse through the
// centres of the box's outer pixels, as a closed path of short chords.
struct EllipsePath {
    double cx, cy, a, b;
    int steps;
    explicit EllipsePath(const Box& box)
        : cx((box.left + box.right - 1) / 2.0),
          cy((box.top + box.bottom - 1) / 2.0),
          a((box.right - box.left - 1) / 2.0),
          b((box.bottom - box.top - 1) / 2.0),
          steps(static_cast<int>(std::clamp(std::max(a, b), 16.0, 4096.0))) {}
    // Parameter angle of the point of the ellipse on a ray (screen, ccw).
    double paramOf(double x, double y) const {
        return std::atan2(-(y - cy) * std::max(a, 0.5), (x - cx) * std::max(b, 0.5));
    }
    double x(double t) const { return cx + a * std::cos(t); }
    double y(double t) const { return cy - b * std::sin(t); }
};

}  // namespace

void WideStroke::ellipsePath(const Box& box) {
    const EllipsePath e(box);
    const double step = 2 * std::numbers::pi / e.steps;
    for (int i = 0; i < e.steps; ++i)
        capsule(e.x(i * step), e.y(i * step), e.x((i + 1) * step), e.y((i + 1) * step));
}

void WideStroke::arcPath(const Box& box, Point start, Point end) {
    const EllipsePath e(box);
    const double t0 = e.paramOf(static_cast<double>(start.x), static_cast<double>(start.y));
    double sweep = ccwFrom(t0, e.paramOf(static_cast<double>(end.x), static_cast<double>(end.y)));
    if (sweep == 0) sweep = 2 * std::numbers::pi;
    const int n = std::max(1, static_cast<int>(std::ceil(e.steps * sweep / (2 * std::numbers::pi))));
    for (int i = 0; i < n; ++i) {
        const double ta = t0 + sweep * i / n, tb = t0 + sweep * (i + 1) / n;
        capsule(e.x(ta), e.y(ta), e.x(tb), e.y(tb));
    }
}

void WideStroke::finish() {
    if (!maskActive_) return;
    const ptrdiff_t w = canvas_.right - canvas_.left;
    for (int64_t y = rowLo_; y <= rowHi_; ++y) {
        uint8_t* m = scratch_.mask.data() + (y - canvas_.top) * w;
        uint32_t* p = canvas_.at(canvas_.left, y);
        for (ptrdiff_t x = 0; x < w; ++x) {
            if (m[x]) {
                op_.apply(p[x]);
                m[x] = 0;
            }
        }
    }
    maskActive_ = false;
}

}  // namespace gdi::raster
