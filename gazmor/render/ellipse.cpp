#include "render/ellipse.h"

#include <cmath>

#include "render/pixel.h"

namespace {

// Half the chord of the ellipse at offset t from the centre along an axis of
// semi-axis p, scaled to the other semi-axis q.
double halfChord(double t, double p, double q) {
    const double u = t / p;
    return q * std::sqrt(1 - u * u);
}

// Along a row or a column at offset t from the centre (semi-axis p across
// it): the next crossing at or after v, centre c and semi-axis q along it.
int nextCrossing(double t, double p, double c, double q, int32_t& v) {
    if (std::fabs(t) >= p) return 0;
    const double w = halfChord(t, p, q);
    if (c - w >= v) {
        v = trunc32(c - w);
        return 1;
    }
    if (c + w >= v) {
        v = trunc32(c + w);
        return 1;
    }
    return 0;
}

// Up to two crossings along one edge, through `next`, which moves the
// running coordinate. The second search starts one pixel further on.
template <class Next>
int edgeCrossings(Next next, int32_t limit, int32_t found[2]) {
    int32_t v = 0;
    if (!next(v) || v >= limit) return 0;
    found[0] = v;
    v = v + 1;
    if (!next(v) || v >= limit) return 1;
    found[1] = v;
    return 2;
}

}  // namespace

bool EllipseBox::fits16() const {
    auto in = [](int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; };
    return in(left) && in(top) && in(right) && in(bottom);
}

int InEllipse(const EllipseBox& box, int32_t x, int32_t y) {
    const double dx = x - box.cx(), dy = y - box.cy();
    if (std::fabs(dx) >= box.a() || std::fabs(dy) >= box.b()) return 0;
    const double h = halfChord(dx, box.a(), box.b());
    return -h < dy && dy < h ? 1 : 0;
}

int nextxEllipse(const EllipseBox& box, int32_t& x, int32_t y) {
    return nextCrossing(y - box.cy(), box.b(), box.cx(), box.a(), x);
}

int nextyEllipse(const EllipseBox& box, int32_t x, int32_t& y) {
    return nextCrossing(x - box.cx(), box.a(), box.cy(), box.b(), y);
}

int ptsInEllipse(const EllipseBox& box, int width, int height, int32_t xs[8], int32_t ys[8],
                 int edges[8]) {
    int n = 0;
    // Along the bottom and the left edge the second crossing comes first,
    // so that the list runs clockwise.
    auto add = [&](int edge, int count, const int32_t found[2], bool along, int32_t fixed,
                   bool reversed) {
        for (int k = 0; k < count; ++k) {
            const int32_t v = found[reversed ? count - 1 - k : k];
            xs[n] = along ? v : fixed;
            ys[n] = along ? fixed : v;
            edges[n] = edge;
            ++n;
        }
    };
    int32_t found[2];
    const auto top = [&](int32_t& x) { return nextxEllipse(box, x, 0); };
    const auto right = [&](int32_t& y) { return nextyEllipse(box, width, y); };
    const auto bottom = [&](int32_t& x) { return nextxEllipse(box, x, height); };
    const auto left = [&](int32_t& y) { return nextyEllipse(box, 0, y); };
    int count = edgeCrossings(top, width, found);
    add(0, count, found, true, 0, false);
    count = edgeCrossings(right, height, found);
    add(1, count, found, false, width, false);
    count = edgeCrossings(bottom, width, found);
    add(2, count, found, true, height, true);
    count = edgeCrossings(left, height, found);
    add(3, count, found, false, 0, true);
    return n;
}
