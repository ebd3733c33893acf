// The "ScrollBar" control: arrows, trough and thumb, across (SBS_HORZ) or
// down (SBS_VERT). It reports to its parent and moves only when told.
#include <algorithm>
#include <map>

#include "user/canvas.h"
#include "user/classes.h"
#include "user/controls.h"

namespace user {

namespace {

// One record per bar, made at WM_CREATE and dropped at WM_NCDESTROY. The user's actions never
// change pos; a drag moves only trackPos, and pos follows when SetScrollPos or SetScrollRange is
// called.
struct BarState {
    int min = 0, max = 100, pos = 0;
    enum class Drag { None, Arrow, Page, Thumb } drag = Drag::None;
    int grabOffset = 0;  // thumb drag: where in the thumb the mouse took it
    int trackPos = 0;    // thumb drag: the position shown
};
std::map<HWND, BarState>& bars() {
    static std::map<HWND, BarState> b;
    return b;
}

// The bar along its length: arrows at both ends, the thumb in between.
struct Geometry {
    bool vertical = false;
    int length = 0, thickness = 0, arrow = 0, thumb = 0;
    int troughStart() const { return arrow; }
    int troughEnd() const { return length - arrow; }
    // How many pixels the thumb's start can move; 0 when the thumb fills the trough or there is no
    // room for one.
    int travel() const { return std::max(0, troughEnd() - troughStart() - thumb); }
};

// A bar of 200 by 16 gets arrows of 16, a thumb of 16 and a travel of 200 - 32 - 16 = 152. One
// only 20 long gets arrows of 10 that fill it, and no thumb.
Geometry geometryOf(const Window& w) {
    const Rect all = clientArea(w);
    Geometry g;
    g.vertical = (w.style & SBS_VERT) != 0;
    g.length = g.vertical ? all.height() : all.width();
    g.thickness = g.vertical ? all.width() : all.height();
    g.arrow = std::min(g.thickness, g.length / 2);
    g.thumb = std::min(g.arrow, std::max(0, g.length - 2 * g.arrow));
    return g;
}

// With travel 152 and range 0 to 100, position 50 starts the thumb at 16 + 50 * 152 / 100 = 92.
// The product is taken in 64 bits so that large ranges do not overflow, and an empty range would
// otherwise divide by zero.
int thumbAt(const Geometry& g, const BarState& st, int pos) {
    if (st.max <= st.min) return g.troughStart();
    return g.troughStart() +
           static_cast<int>(static_cast<long long>(pos - st.min) * g.travel() / (st.max - st.min));
}

// The inverse of thumbAt, rounded to the nearest position. On the same bar position 51 is drawn at
// 93, and (77 * 100 + 76) / 152 gives 51 again; without the added half travel it would come back
// as 50.
int positionAt(const Geometry& g, const BarState& st, int thumbStart) {
    if (g.travel() <= 0 || st.max <= st.min) return st.min;
    const long long along = std::clamp(thumbStart - g.troughStart(), 0, g.travel());
    return st.min + static_cast<int>((along * (st.max - st.min) + g.travel() / 2) / g.travel());
}

Rect span(const Geometry& g, int from, int to) {
    return g.vertical ? Rect{0, from, g.thickness, to} : Rect{from, 0, to, g.thickness};
}

void drawArrow(Canvas& c, const Geometry& g, const Rect& box, bool towardsStart) {
    const COLORREF black = GetSysColor(COLOR_BTNTEXT);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const int size = std::max(1, std::min(box.width(), box.height()) / 4);
    for (int i = 0; i < size; ++i) {
        const int tip = towardsStart ? -size / 2 + i : size / 2 - i;
        if (g.vertical)
            c.fill({cx - i, cy + tip, cx + i + 1, cy + tip + 1}, black);
        else
            c.fill({cx + tip, cy - i, cx + tip + 1, cy + i + 1}, black);
    }
}

void drawKnob(Canvas& c, const Rect& r) {
    c.fill(r, GetSysColor(COLOR_BTNFACE));
    c.frame(r, GetSysColor(COLOR_WINDOWFRAME));
    const Rect in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    c.fill({in.left, in.top, in.right, in.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    c.fill({in.left, in.top, in.left + 1, in.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    // The shadow goes on after the highlight, so it owns the two corners where they meet.
    c.fill({in.left, in.bottom - 1, in.right, in.bottom}, GetSysColor(COLOR_BTNSHADOW));
    c.fill({in.right - 1, in.top, in.right, in.bottom}, GetSysColor(COLOR_BTNSHADOW));
}

void paint(HWND wnd) {
    PAINTSTRUCT ps;
    // Comes before the window lookup because it can send WM_ERASEBKGND, and it also clears the
    // update area, without which WM_PAINT would keep coming.
    BeginPaint(wnd, &ps);
    if (Window* w = findWindow(wnd)) {
        const BarState& st = bars()[wnd];
        const Geometry g = geometryOf(*w);
        Canvas c(*w, Rect::of(ps.rcPaint));
        c.fill(clientArea(*w), GetSysColor(COLOR_SCROLLBAR));
        c.frame(clientArea(*w), GetSysColor(COLOR_WINDOWFRAME));
        const Rect first = span(g, 0, g.arrow), last = span(g, g.length - g.arrow, g.length);
        drawKnob(c, first);
        drawKnob(c, last);
        drawArrow(c, g, first, true);
        drawArrow(c, g, last, false);
        if (g.thumb > 0) {
            // During a thumb drag pos still holds the old value, so the thumb is drawn where the
            // mouse has taken it.
            const int at = thumbAt(g, st, st.drag == BarState::Drag::Thumb ? st.trackPos : st.pos);
            const Rect thumb = span(g, at, at + g.thumb);
            drawKnob(c, thumb);
            if (GetFocus() == wnd)
                c.focusFrame({thumb.left + 2, thumb.top + 2, thumb.right - 2, thumb.bottom - 2});
        }
    }
    EndPaint(wnd, &ps);
}

void redraw(HWND wnd) { InvalidateRect(wnd, nullptr, FALSE); }

// The parent gets the position in the low word, cut to 16 bits, and the bar's handle in the high
// word. Its handler runs inside this call and may well call SetScrollPos before it returns.
void notify(HWND wnd, WPARAM code, int pos) {
    Window* w = findWindow(wnd);
    if (!w || !w->isChild()) return;
    SendMessage(w->parent, (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELONG(static_cast<WORD>(pos), wnd));
}

// The coordinates are signed: with the mouse captured they can lie before the bar, and 0xFFFB must
// read as -5.
int along(const Geometry& g, LPARAM lParam) {
    return g.vertical ? static_cast<int16_t>(HIWORD(lParam)) : static_cast<int16_t>(LOWORD(lParam));
}

void press(HWND wnd, LPARAM lParam) {
    Window* w = findWindow(wnd);
    if (!w) return;
    if (w->style & WS_TABSTOP) SetFocus(wnd);
    BarState& st = bars()[wnd];
    const Geometry g = geometryOf(*w);
    const int at = along(g, lParam), thumb = thumbAt(g, st, st.pos);
    // Capture brings the button release here even when the mouse has left the bar; without it the
    // drag would not end.
    SetCapture(wnd);
    if (at < g.arrow || at >= g.length - g.arrow) {
        // The drag state is set before the parent is told, and st is not touched afterwards, so
        // the handler is free to change the bar.
        st.drag = BarState::Drag::Arrow;
        notify(wnd, at < g.arrow ? SB_LINEUP : SB_LINEDOWN, 0);
    } else if (g.thumb > 0 && at >= thumb && at < thumb + g.thumb) {
        st.drag = BarState::Drag::Thumb;
        // Keeps the thumb from jumping under the mouse: taken at 97 with the thumb at 92 the
        // offset is 5, so moving to 107 puts its start at 102.
        st.grabOffset = at - thumb;
        st.trackPos = st.pos;
    } else {
        st.drag = BarState::Drag::Page;
        notify(wnd, at < thumb ? SB_PAGEUP : SB_PAGEDOWN, 0);
    }
}

void motion(HWND wnd, LPARAM lParam) {
    Window* w = findWindow(wnd);
    BarState& st = bars()[wnd];
    if (!w || st.drag != BarState::Drag::Thumb) return;
    const int pos = positionAt(geometryOf(*w), st, along(geometryOf(*w), lParam) - st.grabOffset);
    // Several pixels can map to one position, and the parent hears only of a real change.
    if (pos == st.trackPos) return;
    st.trackPos = pos;
    redraw(wnd);
    notify(wnd, SB_THUMBTRACK, pos);
}

void release(HWND wnd, LPARAM lParam) {
    BarState& st = bars()[wnd];
    if (st.drag == BarState::Drag::None) return;
    const bool thumb = st.drag == BarState::Drag::Thumb;
    // The release point counts as a last move, so trackPos is read only after it.
    if (thumb) motion(wnd, lParam);
    const int pos = bars()[wnd].trackPos;
    // Cleared before the parent is told, so a redraw from then on uses pos. If the parent does not
    // set the new position, the thumb goes back to where the drag began.
    bars()[wnd].drag = BarState::Drag::None;
    ReleaseCapture();
    if (thumb) notify(wnd, SB_THUMBPOSITION, pos);
    notify(wnd, SB_ENDSCROLL, 0);
    redraw(wnd);
}

// The scroll code of a key, or -1.
int codeOfKey(WPARAM vk) {
    // Both arrow pairs work whichever way the bar lies. SB_LINEUP is 0, so callers must test for
    // >= 0 and not for nonzero.
    switch (vk) {
        case VK_LEFT:
        case VK_UP: return SB_LINEUP;
        case VK_RIGHT:
        case VK_DOWN: return SB_LINEDOWN;
        case VK_PRIOR: return SB_PAGEUP;
        case VK_NEXT: return SB_PAGEDOWN;
        case VK_HOME: return SB_TOP;
        case VK_END: return SB_BOTTOM;
        default: return -1;
    }
}

}  // namespace

LRESULT scrollBarProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: bars()[wnd] = {}; return 0;
        case WM_NCDESTROY: bars().erase(wnd); return 0;
        case WM_PAINT: paint(wnd); return 0;
        // Claims the background as erased, since paint fills the whole client area itself.
        case WM_ERASEBKGND: return 1;
        // Asks the dialog to leave the arrow keys to the bar instead of moving the focus with
        // them.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE: redraw(wnd); return 0;
        case WM_LBUTTONDOWN:
        // The second press of a quick pair arrives as a double click and has to scroll like the
        // first.
        case WM_LBUTTONDBLCLK: press(wnd, lParam); return 0;
        case WM_MOUSEMOVE: motion(wnd, lParam); return 0;
        case WM_LBUTTONUP: release(wnd, lParam); return 0;
        case WM_KEYDOWN:
            if (const int code = codeOfKey(wParam); code >= 0) notify(wnd, code, 0);
            return 0;
        case WM_KEYUP:
            if (codeOfKey(wParam) >= 0) notify(wnd, SB_ENDSCROLL, 0);
            return 0;
        default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

namespace inspect {

// Where the thumb of a scroll bar control starts for `pos`, in client
// pixels along the bar; -1 for another window.
int scrollThumbAt(HWND bar, int pos) {
    Window* w = findWindow(bar);
    auto it = bars().find(bar);
    if (!w || it == bars().end()) return -1;
    const Geometry g = geometryOf(*w);
    // Half the thumb is added to reach its middle: on the 200 pixel bar position 50 gives 92 + 8 =
    // 100.
    return thumbAt(g, it->second, std::clamp(pos, it->second.min, it->second.max)) + g.thumb / 2;
}

}  // namespace inspect

}  // namespace user

using namespace user;

// Returns the previous position, or 0 for a window that is no scroll bar. The parent is not
// notified, so it can call this from its own scroll handler without a loop.
int SetScrollPos(HWND wnd, int bar, int pos, BOOL redrawNow) {
    auto it = bars().find(wnd);
    if (bar != SB_CTL || it == bars().end()) return 0;
    BarState& st = it->second;
    const int old = st.pos;
    st.pos = std::clamp(pos, st.min, std::max(st.min, st.max));
    if (redrawNow) redraw(wnd);
    return old;
}

int GetScrollPos(HWND wnd, int bar) {
    auto it = bars().find(wnd);
    return bar == SB_CTL && it != bars().end() ? it->second.pos : 0;
}

void SetScrollRange(HWND wnd, int bar, int minPos, int maxPos, BOOL redrawNow) {
    auto it = bars().find(wnd);
    if (bar != SB_CTL || it == bars().end()) return;
    BarState& st = it->second;
    st.min = minPos;
    // A maximum below the minimum is raised to it, giving an empty range; std::clamp needs the
    // bounds in this order.
    st.max = std::max(minPos, maxPos);
    // The position is pulled into the new range: 80 becomes 50 when the maximum drops from 100 to
    // 50.
    st.pos = std::clamp(st.pos, st.min, st.max);
    if (redrawNow) redraw(wnd);
}

// Either pointer may be null, and both values are 0 for a window that is no scroll bar.
void GetScrollRange(HWND wnd, int bar, int* minPos, int* maxPos) {
    auto it = bars().find(wnd);
    const bool known = bar == SB_CTL && it != bars().end();
    if (minPos) *minPos = known ? it->second.min : 0;
    if (maxPos) *maxPos = known ? it->second.max : 0;
}
