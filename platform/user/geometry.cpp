// Where windows lie: client and window rectangles, moving and sizing, and
// the messages and repainting that follow a change.
#include "display/backend.h"
#include "user/menu_track.h"
#include "user/window_state.h"

namespace user {

namespace {

constexpr WPARAM kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2;

// Finds the window by handle, since the caller may already have run other handlers. sizeSent is
// set before the send, so code that runs inside the WM_SIZE handler already sees it as true.
void sendSize(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return;
    const Rect c = clientArea(*w);
    const WPARAM type = w->show == ShowState::Minimized   ? kSizeMinimized
                        : w->show == ShowState::Maximized ? kSizeMaximized
                                                          : kSizeRestored;
    w->sizeSent = true;
    SendMessage(wnd, WM_SIZE, type, MAKELPARAM(c.width(), c.height()));
}

void sendMove(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return;
    POINT p;
    // A child reports its client corner relative to the parent's client area, so only its own
    // border is added: left 10 with a border of 1 gives 11. A window that is not a child reports
    // screen coordinates.
    if (w->isChild()) {
        const int b = borderWidth(*w);
        p = {static_cast<int16_t>(w->rect.left + b), static_cast<int16_t>(w->rect.top + b)};
    } else {
        p = clientOriginOnScreen(*w);
    }
    SendMessage(wnd, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
}

// After a size change: the whole client for a class that redraws on that
// change, else only the strips the larger size uncovers.
void invalidateAfterResize(Window& w, const Rect& oldClient) {
    // The window must already hold its new rectangle here; oldClient was measured before the
    // change.
    const Rect now = clientArea(w);
    const UINT cs = w.cls->wc.style;
    const bool widthChanged = now.width() != oldClient.width();
    const bool heightChanged = now.height() != oldClient.height();
    if (((cs & CS_HREDRAW) && widthChanged) || ((cs & CS_VREDRAW) && heightChanged)) {
        invalidate(w, now, true);
        return;
    }
    // Growing from 100x50 to 120x60 gives a right strip {100, 0, 120, 60} and a bottom strip {0,
    // 50, 120, 60}; the corner they share lies in both.
    invalidate(w, {oldClient.width(), 0, now.width(), now.height()}, true);
    invalidate(w, {0, oldClient.height(), now.width(), now.height()}, true);
}

}  // namespace

void sendSizeAndMove(HWND wnd) {
    sendSize(wnd);
    sendMove(wnd);
}

// Stores the new rectangle, then updates the display side, the invalid areas and finally the
// messages. The old rectangle, client area and bar height must be read before w->rect is
// overwritten, because the later comparisons need them. An unchanged rectangle returns early, with
// no repaint and no message.
void applyRect(HWND wnd, const Rect& rect, bool repaint, bool fromDisplay) {
    Window* w = findWindow(wnd);
    if (!w) return;
    const Rect old = w->rect;
    const Rect oldClient = clientArea(*w);
    const int oldBar = menuBarHeight(*w);
    if (old == rect) return;
    w->rect = rect;
    const bool moved = old.left != rect.left || old.top != rect.top;
    const bool sized = old.width() != rect.width() || old.height() != rect.height();
    if (w->top) {
        // With fromDisplay set, the rectangle is stored without being handed back to the backend.
        if (!fromDisplay)
            display::backend().setGeometry(w->top->native,
                                           {rect.left, rect.top, rect.width(), rect.height()});
        resizeBackBuffer(*w);
        if (sized) {
            // A bar that wrapped onto more rows or fewer moves the whole
            // client area, which then paints afresh.
            if (menuBarHeight(*w) != oldBar)
                invalidate(*w, clientArea(*w), true);
            else if (repaint)
                invalidateAfterResize(*w, oldClient);
            DrawMenuBar(wnd);
        }
    } else {
        if (repaint) {
            if (Window* parent = findWindow(w->parent)) invalidate(*parent, old, true);
            // A move takes precedence over a resize: the whole client is invalidated then, so the
            // strips for a larger size would add nothing.
            if (moved)
                invalidate(*w, clientArea(*w), true);
            else if (sized)
                invalidateAfterResize(*w, oldClient);
        } else if (moved) {
            // The pixels do not travel with the window; it paints afresh.
            invalidate(*w, clientArea(*w), true);
        }
        drawBorder(*w);
    }
    // The sends come last and pass the handle, not w. A WM_MOVE handler may change or destroy the
    // window, and sendSize looks it up again before touching it.
    if (moved) sendMove(wnd);
    if (sized) sendSize(wnd);
}

}  // namespace user

using namespace user;

void GetClientRect(HWND wnd, RECT* rect) {
    Window* w = findWindow(wnd);
    if (!rect) return;
    *rect = w ? clientArea(*w).api() : RECT{};
}

void GetWindowRect(HWND wnd, RECT* rect) {
    Window* w = findWindow(wnd);
    if (!rect) return;
    if (!w) {
        *rect = RECT{};
        return;
    }
    // The stored rectangle of a top-level window leaves out the frame, so the extents are added
    // outwards: left 100 with a frame of 4 is reported as 96.
    if (w->top) {
        const display::FrameExtents e = display::backend().frameExtents(w->top->native);
        *rect = Rect{w->rect.left - e.left, w->rect.top - e.top, w->rect.right + e.right,
                     w->rect.bottom + e.bottom}
                    .api();
        return;
    }
    // A child's rectangle is relative to its parent's client area and is shifted by that area's
    // screen origin.
    const Window* parent = findWindow(w->parent);
    const POINT o = parent ? clientOriginOnScreen(*parent) : POINT{0, 0};
    *rect = w->rect.offset(o.x, o.y).api();
}

void MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = findWindow(wnd);
    if (!w) return;
    width = std::max(0, width);
    height = std::max(0, height);
    if (!w->top) {
        applyRect(wnd, {x, y, x + width, y + height}, repaint != 0);
        return;
    }
    // Callers give the outer rectangle, so the frame is taken off. With x 100, width 200 and 4 on
    // both sides, left is 104 and right 296. The std::max keeps right from falling below left:
    // width 0 gives 104 for both.
    const display::FrameExtents e = display::backend().frameExtents(w->top->native);
    // Changed before applyRect, so that a WM_SIZE sent from there carries kSizeRestored.
    if (w->show == ShowState::Maximized) w->show = ShowState::Normal;
    applyRect(wnd,
              {x + e.left, y + e.top, x + std::max(width - e.right, e.left),
               y + std::max(height - e.bottom, e.top)},
              repaint != 0);
}

void ClientToScreen(HWND wnd, POINT* point) {
    Window* w = findWindow(wnd);
    if (!w || !point) return;
    const POINT o = clientOriginOnScreen(*w);
    // The sum is cut to 16 bits, so 40000 becomes -25536.
    point->x = static_cast<int16_t>(point->x + o.x);
    point->y = static_cast<int16_t>(point->y + o.y);
}

void ScreenToClient(HWND wnd, POINT* point) {
    Window* w = findWindow(wnd);
    if (!w || !point) return;
    const POINT o = clientOriginOnScreen(*w);
    point->x = static_cast<int16_t>(point->x - o.x);
    point->y = static_cast<int16_t>(point->y - o.y);
}
