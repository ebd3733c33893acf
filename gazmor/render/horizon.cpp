// The horizon ellipse in map pixels is computed in 32 bits. A box that
// fits in 16 bits is drawn with the surfaces' own Arc and Ellipse; a larger
// one (a view zoomed far in) has its arcs drawn as short chords, every
// vertex on the map, and a whole ellipse that large cannot lie on the map.
// An odd number of crossings (a near tangent) drops the last one.
#include "render/horizon.h"

#include <algorithm>
#include <cmath>

#include "render/draw_pass.h"
#include "render/ellipse.h"
#include "render/pi.h"
#include "render/pixel.h"
#include "render/satview.h"

namespace {

class Outline {
public:
    Outline(TDrawPass& pass, const EllipseBox& box)
        : pass_(pass), rec_(pass.rec), win_(pass.win), box_(box) {}

    void moveto(int32_t x, int32_t y) { pass_.AddPnt(x, y, 0, LayerBorder); }
    void lineto(int32_t x, int32_t y) { pass_.AddPnt(x, y, 1, LayerBorder); }

    // Along the map's edges, clockwise, from edge s to edge e: a line to
    // the corner after each edge passed.
    void walk(int s, int e) {
        for (int k = s; k <= 2; ++k) {
            if (e > k) corner(k);
        }
    }
    void corner(int edge) {
        const int32_t W = pass_.view.MapWidth, H = pass_.view.MapHeight;
        if (edge == 0) lineto(W, 0);
        if (edge == 1) lineto(W, H);
        if (edge == 2) lineto(0, H);
    }

    // Counterclockwise on the screen from start to end; the current
    // position is not moved by it.
    void arc(int32_t xs, int32_t ys, int32_t xe, int32_t ye) {
        if (box_.fits16()) {
            Arc(rec_, box_.left, box_.top, box_.right, box_.bottom, sat16(xs), sat16(ys), sat16(xe),
                sat16(ye));
            Arc(win_, box_.left, box_.top, box_.right, box_.bottom, sat16(xs), sat16(ys), sat16(xe),
                sat16(ye));
        } else {
            chords(xs, ys, xe, ye);
        }
    }

    void ellipse() {
        if (!box_.fits16()) return;
        Ellipse(rec_, box_.left, box_.top, box_.right, box_.bottom);
        Ellipse(win_, box_.left, box_.top, box_.right, box_.bottom);
    }

private:
    // Angle of a point from the centre with y upwards, so that the
    // screen's counterclockwise is the increasing direction.
    double angle(int32_t x, int32_t y) const {
        return std::atan2((box_.cy() - y) / box_.b(), (x - box_.cx()) / box_.a());
    }

    void chords(int32_t xs, int32_t ys, int32_t xe, int32_t ye) {
        const double from = angle(xs, ys);
        double to = angle(xe, ye);
        if (to <= from) to += 2 * Pi;
        // Chords whose middle strays from the curve by under half a pixel.
        const double radius = std::max(box_.a(), box_.b());
        const double step = 2 * std::sqrt(1 / radius);
        const int count = std::clamp(int(std::ceil((to - from) / step)), 1, 4096);
        const int32_t W = pass_.view.MapWidth, H = pass_.view.MapHeight;
        moveto(xs, ys);
        for (int i = 1; i <= count; ++i) {
            const double t = from + (to - from) * i / count;
            const int32_t x = std::clamp(trunc32(box_.cx() + box_.a() * std::cos(t)), 0, W);
            const int32_t y = std::clamp(trunc32(box_.cy() - box_.b() * std::sin(t)), 0, H);
            lineto(x, y);
        }
    }

    TDrawPass& pass_;
    HDC rec_, win_;
    EllipseBox box_;
};

}  // namespace

void strhorizon(TDrawPass& pass, TSatView& sat) {
    const TMapView& v = pass.view;
    const HDC rec = pass.rec, win = pass.win;
    const double H = sat.getHorzLim();
    const double spanX = v.Drw.width(), spanY = v.Drw.height();
    const EllipseBox box{trunc32(v.MapWidth * (-H - v.Drw.west) / spanX),
                         trunc32(v.MapHeight * (v.Drw.north - H) / spanY),
                         trunc32(v.MapWidth * (H - v.Drw.west) / spanX),
                         trunc32(v.MapHeight * (v.Drw.north + H) / spanY)};
    int32_t xs[8], ys[8];
    int edges[8];
    const int found = ptsInEllipse(box, v.MapWidth, v.MapHeight, xs, ys, edges);
    const int n = found & ~1;
    const bool inside = InEllipse(box, 0, 0);
    Outline outline(pass, box);

    if (found == 0 && !inside) {
        outline.ellipse();
    } else if (n == 0 && inside) {
        Rectangle(rec, 0, 0, v.MapWidth, v.MapHeight);
        Rectangle(win, 0, 0, v.MapWidth, v.MapHeight);
    } else if (n > 0 && inside) {
        outline.moveto(0, 0);
        int s = 0;
        for (int i = 0; i < n; i += 2) {
            outline.walk(s, edges[i]);
            outline.lineto(xs[i], ys[i]);
            outline.arc(xs[i + 1], ys[i + 1], xs[i], ys[i]);
            outline.moveto(xs[i + 1], ys[i + 1]);
            s = edges[i + 1];
        }
        outline.walk(s, 3);
        outline.lineto(0, 0);
    } else if (n > 0) {
        outline.moveto(xs[0], ys[0]);
        int s = edges[0];
        for (int i = 1; i < n; i += 2) {
            outline.walk(s, edges[i]);
            outline.lineto(xs[i], ys[i]);
            if (i != n - 1) {
                outline.arc(xs[i + 1], ys[i + 1], xs[i], ys[i]);
                outline.moveto(xs[i + 1], ys[i + 1]);
                s = edges[i + 1];
            }
        }
        outline.arc(xs[0], ys[0], xs[n - 1], ys[n - 1]);
    }
    // A lone crossing with the corner outside: the disc only touches the
    // map, and nothing of the frame is drawn.
}
