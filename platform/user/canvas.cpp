/*
 * Draws for one window into the back buffer of its top-level window. The constructor works out the
 * origin and the clip once; each drawing call then shifts client coordinates by that origin and is
 * cut to that clip. The whole clip is reported as damage up front, so the drawing calls report
 * none. Without a surface they do nothing.
 */
#include "user/canvas.h"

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

void Canvas::focusFrame(const Rect& r) {
    if (!surface_) return;
    const Rect b = toBuffer(r).intersect(clip_);
    const Rect full = toBuffer(r);
    auto dot = [&](int x, int y) {
        if (b.contains(x, y)) {
            uint32_t& p = surface_->pixels[static_cast<size_t>(y) * surface_->stride + x];
            p = ~p & 0xFFFFFF;
        }
    };
    for (int x = full.left; x < full.right; x += 2) {
        dot(x, full.top);
        dot(x, full.bottom - 1);
    }
    // Starts two below the top because the first loop already dotted the corner, and inverting it
    // again would wipe it out.
    for (int y = full.top + 2; y < full.bottom - 1; y += 2) {
        dot(full.left, y);
        dot(full.right - 1, y);
    }
}

}  // namespace user
