/*
 * Turns drawing in client coordinates into writes on the back buffer of the window's top-level
 * window. The constructor settles surface, origin and clip once and hands the clipped area to
 * damageBuffer up front, so the drawing calls only shift and clip. Without a top-level surface,
 * surface_ stays null and those calls do nothing.
 */
#include "user/canvas.h"

#include "gdi/screen_scale.h"

namespace user {

Canvas::Canvas(Window& w, const Rect& area) {
    Window* top = topLevelOf(&w);
    if (!top || !top->top) return;
    surface_ = &top->top->surface;
    origin_ = clientOriginInBuffer(w);
    clip_ = clientClipInBuffer(w).intersect(toBuffer(area));
    damageBuffer(*top, clip_);
}

void Canvas::fill(const Rect& r, COLORREF color) {
    if (surface_) draw::fill(*surface_, toBuffer(r), clip_, color);
}

void Canvas::frame(const Rect& r, COLORREF color) {
    if (surface_) draw::frame(*surface_, toBuffer(r), clip_, color);
}

void Canvas::text(int x, int y, std::string_view text, COLORREF color, bool mnemonics,
                  const Rect& clip) {
    if (surface_)
        draw::text(*surface_, toBuffer(clip).intersect(clip_), x + origin_.x, y + origin_.y, text,
                   color, mnemonics);
}

// Dots one pixel apart, of a pixel each at 96 dpi and larger with the screen.
void Canvas::focusFrame(const Rect& r) {
    if (!surface_) return;
    const Rect b = toBuffer(r).intersect(clip_);
    // Dots are placed from the unclipped rectangle, so a partial repaint keeps their pattern.
    const Rect full = toBuffer(r);
    const int u = gdi::scaled(1);
    auto dot = [&](int x, int y) {
        for (int dy = 0; dy < u; ++dy)
            for (int dx = 0; dx < u; ++dx) {
                if (!b.contains(x + dx, y + dy)) continue;
                uint32_t& p =
                    surface_->pixels[static_cast<size_t>(y + dy) * surface_->stride + x + dx];
                p = ~p & 0xFFFFFF;
            }
    };
    for (int x = full.left; x < full.right; x += 2 * u) {
        dot(x, full.top);
        dot(x, full.bottom - u);
    }
    // Starts below the top row, because a corner dot inverted twice would vanish.
    for (int y = full.top + 2 * u; y < full.bottom - u; y += 2 * u) {
        dot(full.left, y);
        dot(full.right - u, y);
    }
}

}  // namespace user
