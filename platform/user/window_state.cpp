/*
 * Finds windows by handle and works out where they lie, from one process-wide State reached
 * through state(). A child's rectangle is relative to its parent's client, so positions and clips
 * come from climbing the parent handles to the top-level window, whose back buffer holds the menu
 * bar and the client. Each step of the climb looks the handle up anew, so a missing parent ends
 * the walk instead of leaving a dangling pointer.
 */
#include "user/window_state.h"

#include "user/draw.h"
#include "user/menu_track.h"

namespace user {

State& state() {
    static State s;
    return s;
}

Window* findWindow(HWND wnd) {
    if (!wnd) return nullptr;
    auto& windows = state().windows;
    auto it = windows.find(wnd);
    return it == windows.end() ? nullptr : it->second.get();
}

HWND allocateWindowHandle() {
    State& s = state();
    // Round the clock, so a stale handle does not soon find a new window.
    do {
        // Steps of two from 0x20 keep handles even, and the first one given out is 0x22. A sum
        // that wraps in the cast is lifted back to 0x20, so 0 stays free to mean no window.
        s.nextHandle = static_cast<HWND>(s.nextHandle + 2);
        if (s.nextHandle < 0x20) s.nextHandle = 0x20;
    } while (s.windows.contains(s.nextHandle));
    return s.nextHandle;
}

bool isWithin(HWND inner, HWND outer) {
    if (!outer) return false;
    for (Window* w = findWindow(inner); w; w = w->isChild() ? findWindow(w->parent) : nullptr)
        if (w->hwnd == outer) return true;
    return false;
}

Window* topLevelOf(Window* w) {
    while (w && w->isChild()) w = findWindow(w->parent);
    return w;
}

Window* topLevelOfNative(display::NativeWindow native) {
    if (!native) return nullptr;
    for (HWND h : state().topLevels) {
        Window* w = findWindow(h);
        if (w && w->top && w->top->native == native) return w;
    }
    return nullptr;
}

// One row, or as many as the bar wraps onto in the window's width.
int menuBarHeight(const Window& top) {
    if (top.isChild() || !top.menu) return 0;
    const std::vector<Rect> rows = menuBarLayout(top);
    return rows.empty() ? GetSystemMetrics(SM_CYMENU) : rows.back().bottom + 1;
}

int borderWidth(const Window& w) { return (w.isChild() && (w.style & WS_BORDER)) ? 1 : 0; }

Rect clientArea(const Window& w) {
    if (w.show == ShowState::Minimized) return {};
    if (w.isChild()) {
        const int b = borderWidth(w);
        // The border takes a pixel from both sides: a bordered 100 x 20 child has a 98 x 18
        // client. The clamp keeps a tiny child from getting a negative size.
        return {0, 0, std::max(0, w.rect.width() - 2 * b), std::max(0, w.rect.height() - 2 * b)};
    }
    return {0, 0, std::max(0, w.rect.width()), std::max(0, w.rect.height() - menuBarHeight(w))};
}

POINT clientOriginInBuffer(const Window& w) {
    if (!w.isChild()) return {0, static_cast<int16_t>(menuBarHeight(w))};
    const Window* parent = findWindow(w.parent);
    POINT p = parent ? clientOriginInBuffer(*parent) : POINT{0, 0};
    const int b = borderWidth(w);
    // With the parent's client at (0, 20), a bordered child at (10, 5) has its client at (11, 26).
    return {static_cast<int16_t>(p.x + w.rect.left + b), static_cast<int16_t>(p.y + w.rect.top + b)};
}

POINT clientOriginOnScreen(const Window& w) {
    const Window* top = topLevelOf(const_cast<Window*>(&w));
    const POINT inBuffer = clientOriginInBuffer(w);
    const int x = top ? top->rect.left : 0, y = top ? top->rect.top : 0;
    return {static_cast<int16_t>(x + inBuffer.x), static_cast<int16_t>(y + inBuffer.y)};
}

Rect windowRectInBuffer(const Window& w) {
    if (!w.isChild()) return {0, 0, w.rect.width(), w.rect.height()};
    const Window* parent = findWindow(w.parent);
    const POINT p = parent ? clientOriginInBuffer(*parent) : POINT{0, 0};
    return w.rect.offset(p.x, p.y);
}

Rect clientClipInBuffer(const Window& w) {
    const POINT o = clientOriginInBuffer(w);
    Rect clip = clientArea(w).offset(o.x, o.y);
    if (w.isChild()) {
        const Window* parent = findWindow(w.parent);
        // The parent's clip is already cut by its own ancestors, so one intersection per level is
        // enough; the top-level window adds the buffer's bounds.
        if (parent) clip = clip.intersect(clientClipInBuffer(*parent));
    } else if (w.top) {
        clip = clip.intersect({0, 0, w.top->surface.width, w.top->surface.height});
    }
    return clip;
}

bool shownOnScreen(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (!p->visible || p->show == ShowState::Minimized) return false;
        if (!p->isChild()) return true;
        p = findWindow(p->parent);
    }
    // Reached when a parent handle no longer resolves: a child cut off from its top-level window
    // counts as not shown.
    return false;
}

LRESULT callProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = findWindow(wnd);
    if (!w || !w->proc) return 0;
    return w->proc(wnd, msg, wParam, lParam);
}

}  // namespace user
