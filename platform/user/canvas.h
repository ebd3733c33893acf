// Drawing a window's own look (controls, message boxes) straight into its
// back buffer, in client coordinates. Internal to platform/user.
#pragma once
#include <string_view>

#include "user/draw.h"
#include "user/window_state.h"

namespace user {

class Canvas {
public:
    // Clipped to the window's client and to `area` (client coordinates).
    Canvas(Window& w, const Rect& area);

    void fill(const Rect& r, COLORREF color);
    void frame(const Rect& r, COLORREF color);
    void text(int x, int y, std::string_view text, COLORREF color, bool mnemonics, const Rect& clip);
    // A dotted rectangle around the focused control's text.
    void focusFrame(const Rect& r);
    bool empty() const { return clip_.empty(); }

private:
    Rect toBuffer(const Rect& r) const { return r.offset(origin_.x, origin_.y); }

    gdi::Surface* surface_ = nullptr;
    POINT origin_{};
    Rect clip_;
};

}  // namespace user
