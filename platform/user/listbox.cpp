// The "ListBox" control: rows of texts in the system font, one selected,
// with a "ScrollBar" child along its right edge when it has WS_VSCROLL.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "user/canvas.h"
#include "user/classes.h"
#include "user/controls.h"
#include "user/dir_list.h"
#include "user/input.h"
#include "user/list_model.h"
#include "user/lparam.h"
#include "user/observe.h"

namespace user {

namespace {

// Made in WM_CREATE and erased in WM_NCDESTROY, which ends every pointer from stateOf to it. As
// map entries they stay put when other lists come and go.
struct ListState {
    ListModel model;
    HWND bar = 0;
    // Whether the list showed its bar. IsWindowVisible cannot tell: it stays
    // false for every child while the dialog is not yet shown.
    bool barShown = false;
};

std::map<HWND, ListState>& lists() {
    static std::map<HWND, ListState> l;
    return l;
}

// Null before WM_CREATE and after WM_NCDESTROY, so callers test it.
ListState* stateOf(HWND wnd) {
    auto it = lists().find(wnd);
    return it == lists().end() ? nullptr : &it->second;
}

int rowHeight() { return draw::systemFont().height; }

// Where the rows go: left of the scroll bar while it shows. The layer
// draws the frame of WS_BORDER outside the client area.
Rect rowArea(const Window& w, const ListState& st) {
    Rect r = clientArea(w);
    if (st.barShown) r.right = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

// The bar shows only while there is something to scroll. It takes width
// only, so the rows' page stays and nothing is laid out again.
void updateBar(HWND wnd, ListState& st) {
    if (!st.bar) return;
    const bool wanted = st.model.maxTop() > 0;
    // The range goes in without a redraw and the position then draws both. This has to follow any
    // change of item count, page or top.
    SetScrollRange(st.bar, SB_CTL, 0, st.model.maxTop(), FALSE);
    SetScrollPos(st.bar, SB_CTL, st.model.top(), TRUE);
    if (wanted == st.barShown) return;
    st.barShown = wanted;
    ShowWindow(st.bar, wanted ? SW_SHOW : SW_HIDE);
    InvalidateRect(wnd, nullptr, FALSE);
}

void layout(HWND wnd) {
    Window* w = findWindow(wnd);
    ListState* st = stateOf(wnd);
    if (!w || !st) return;
    const Rect rows = rowArea(*w, *st);
    // Counts whole rows: a height of 50 with rows of 16 gives 3. The page must be set before
    // updateBar, since maxTop() depends on it.
    st->model.setPage(rows.height() / rowHeight());
    if (st->bar) {
        const Rect all = clientArea(*w);
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        // Placed even while hidden, so showing it later needs no layout.
        MoveWindow(st->bar, all.right - width, all.top, width, all.height(), TRUE);
    }
    updateBar(wnd, *st);
}

void changed(HWND wnd) {
    if (ListState* st = stateOf(wnd)) updateBar(wnd, *st);
    InvalidateRect(wnd, nullptr, FALSE);
}

void paint(HWND wnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a state, or the window would go on asking to be
    // painted.
    BeginPaint(wnd, &ps);
    Window* w = findWindow(wnd);
    ListState* st = stateOf(wnd);
    if (w && st) {
        Canvas c(*w, Rect::of(ps.rcPaint));
        const Rect all = clientArea(*w);
        const Rect rows = rowArea(*w, *st);
        c.fill(all, GetSysColor(COLOR_WINDOW));
        const ListModel& m = st->model;
        const int h = rowHeight();
        const bool focused = GetFocus() == wnd;
        // Goes on while a row's top is inside, so a last row that fits in part is drawn and
        // clipped to the row area.
        for (int i = m.top(); i < m.count() && (i - m.top()) * h < rows.height(); ++i) {
            const Rect row{rows.left, rows.top + (i - m.top()) * h, rows.right,
                           rows.top + (i - m.top() + 1) * h};
            const bool selected = i == m.selected();
            if (selected) c.fill(row.intersect(rows), GetSysColor(COLOR_HIGHLIGHT));
            const COLORREF color = !w->enabled() ? GetSysColor(COLOR_GRAYTEXT)
                                   : selected    ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                 : GetSysColor(COLOR_WINDOWTEXT);
            c.text(row.left + 2, row.top, m.text(i), color, false, row.intersect(rows));
            if (selected && focused) c.focusFrame(row.intersect(rows));
        }
        // With nothing selected, the frame on the first row's place shows where the keyboard is,
        // even in an empty list.
        if (focused && m.selected() < 0 && rows.height() >= h)
            c.focusFrame({rows.left, rows.top, rows.right, rows.top + h});
    }
    EndPaint(wnd, &ps);
}

void notify(HWND wnd, WORD code) {
    Window* w = findWindow(wnd);
    // The parent gets the control's id in wParam, and the handle and the code in the low and high
    // words of lParam.
    if (w && w->isChild() && (w->style & LBS_NOTIFY))
        SendMessage(w->parent, WM_COMMAND, w->id, MAKELONG(wnd, code));
}

// A selection the user made: shown, and told to the parent when it changed.
void choose(HWND wnd, int index) {
    ListState* st = stateOf(wnd);
    // A negative index comes from a click beside the rows or a key in an empty list. Choosing the
    // selected row again is no change, so the parent hears nothing.
    if (!st || index < 0 || index == st->model.selected()) return;
    st->model.select(index);
    // The model and the bar are up to date before the parent is told, as its handler may ask for
    // the new selection.
    changed(wnd);
    notify(wnd, LBN_SELCHANGE);
}

int rowAt(HWND wnd, LPARAM lParam) {
    Window* w = findWindow(wnd);
    ListState* st = stateOf(wnd);
    if (!w || !st) return -1;
    // Signed, since positions left of or above the client area are negative.
    const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    const Rect rows = rowArea(*w, *st);
    if (!rows.contains(x, y)) return -1;
    // With top 5 and rows of 16, a click 40 below the first row's edge is on row 7. Space below
    // the last item gives -1.
    const int index = st->model.top() + (y - rows.top) / rowHeight();
    return st->model.valid(index) ? index : -1;
}

void scrolled(HWND wnd, WPARAM code, int thumb) {
    ListState* st = stateOf(wnd);
    if (!st) return;
    ListModel& m = st->model;
    // One row of the old page stays in view. setTop clamps the results below, so no case checks
    // the ends.
    const int step = m.page() > 1 ? m.page() - 1 : 1;
    switch (code) {
        case SB_LINEUP: m.setTop(m.top() - 1); break;
        case SB_LINEDOWN: m.setTop(m.top() + 1); break;
        case SB_PAGEUP: m.setTop(m.top() - step); break;
        case SB_PAGEDOWN: m.setTop(m.top() + step); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: m.setTop(thumb); break;
        case SB_TOP: m.setTop(0); break;
        case SB_BOTTOM: m.setTop(m.maxTop()); break;
        // Other codes, such as the end of scrolling, change nothing and cause no repaint.
        default: return;
    }
    changed(wnd);
}

LRESULT keyDown(HWND wnd, WPARAM vk) {
    ListState* st = stateOf(wnd);
    if (!st) return 0;
    using Move = ListModel::Move;
    Move move;
    switch (vk) {
        case VK_UP: move = Move::Up; break;
        case VK_DOWN: move = Move::Down; break;
        case VK_PRIOR: move = Move::PageUp; break;
        case VK_NEXT: move = Move::PageDown; break;
        case VK_HOME: move = Move::Home; break;
        case VK_END: move = Move::End; break;
        default: return 0;
    }
    // At either end moved() returns the row already selected, which choose ignores.
    choose(wnd, st->model.moved(move));
    return 0;
}

const char* textParam(LPARAM lParam) {
    const char* text = static_cast<const char*>(paramPointer(lParam));
    return text ? text : "";
}

// The program's own requests. They redraw through changed() but do not go through choose(), so the
// parent gets no LBN_SELCHANGE for a selection set here.
LRESULT listMessage(HWND wnd, ListState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListModel& m = st.model;
    // The low word as a signed number, so 0xFFFF is -1 whatever the upper half holds. LB_DIR takes
    // wParam itself, as its file attributes.
    const int index = static_cast<int16_t>(wParam);
    switch (msg) {
        case LB_ADDSTRING: {
            const int at = m.add(textParam(lParam));
            changed(wnd);
            return at;
        }
        case LB_INSERTSTRING: {
            // Goes in at the index given, or at the end for -1, even when the list is sorted.
            const int at = m.insert(index, textParam(lParam));
            changed(wnd);
            return at;
        }
        case LB_DELETESTRING: {
            const int left = m.remove(index);
            changed(wnd);
            return left;
        }
        case LB_RESETCONTENT:
            m.clear();
            changed(wnd);
            return LB_OKAY;
        case LB_DIR: {
            const int last = m.addAll(dirEntries(textParam(lParam), wParam));
            changed(wnd);
            return last < 0 ? LB_ERR : last;
        }
        case LB_SETCURSEL: {
            if (!m.select(index)) return LB_ERR;
            changed(wnd);
            // Index -1 clears the selection and still answers LB_ERR, as a refused index does.
            return index < 0 ? LB_ERR : index;
        }
        case LB_GETCURSEL: return m.selected() < 0 ? LB_ERR : m.selected();
        case LB_GETCOUNT: return m.count();
        case LB_GETTEXTLEN:
            return m.valid(index) ? static_cast<LRESULT>(m.text(index).size()) : LB_ERR;
        case LB_GETTEXT: {
            char* buffer = static_cast<char*>(paramPointer(lParam));
            if (!m.valid(index) || !buffer) return LB_ERR;
            // The message carries no buffer size: the caller must have room for the LB_GETTEXTLEN
            // result plus the closing zero.
            std::memcpy(buffer, m.text(index).c_str(), m.text(index).size() + 1);
            return static_cast<LRESULT>(m.text(index).size());
        }
        case LB_FINDSTRING:
        case LB_SELECTSTRING: {
            // The search starts after `index`, so -1 begins at the first item; it wraps round and
            // tries `index` last.
            const int at = m.find(textParam(lParam), index);
            if (at < 0) return LB_ERR;
            if (msg == LB_SELECTSTRING) {
                m.select(at);
                changed(wnd);
            }
            return at;
        }
        case LB_GETTOPINDEX: return m.top();
        case LB_SETTOPINDEX:
            if (!m.valid(index)) return LB_ERR;
            // Near the end the top may come out lower than asked: with ten items and a page of 4,
            // index 8 gives 6.
            m.setTop(index);
            changed(wnd);
            return LB_OKAY;
        default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

}  // namespace

LRESULT listBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: {
            Window* w = findWindow(wnd);
            // In place before the scroll bar is made and laid out, because layout() does nothing
            // for a window without a state.
            lists()[wnd] = ListState{ListModel(w && (w->style & LBS_SORT)), 0};
            if (w && (w->style & WS_VSCROLL)) {
                const HWND bar = CreateWindow("ScrollBar", "", WS_CHILD | SBS_VERT, 0, 0, 0, 0, wnd,
                                              0, w->instance, nullptr);
                // Looked up again, as CreateWindow runs other code. The bar has no size until
                // layout() below places it.
                if (ListState* st = stateOf(wnd)) st->bar = bar;
            }
            layout(wnd);
            return 0;
        }
        case WM_NCDESTROY: lists().erase(wnd); return 0;
        case WM_SIZE:
            layout(wnd);
            InvalidateRect(wnd, nullptr, FALSE);
            return 0;
        case WM_PAINT: paint(wnd); return 0;
        // Reports the background as done: paint() fills the whole client area itself.
        case WM_ERASEBKGND: return 1;
        // In a dialog, this brings arrow keys and characters here rather than moving the focus or
        // picking a button.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN:
            // Focus first, so the parent gets LBN_SETFOCUS before LBN_SELCHANGE.
            SetFocus(wnd);
            choose(wnd, rowAt(wnd, lParam));
            return 0;
        case WM_LBUTTONDBLCLK: {
            SetFocus(wnd);
            const int row = rowAt(wnd, lParam);
            choose(wnd, row);
            // Sent even when the row was selected already, as it is after the first click; a
            // double click beside the rows sends nothing.
            if (row >= 0) notify(wnd, LBN_DBLCLK);
            return 0;
        }
        case WM_KEYDOWN: return keyDown(wnd, wParam);
        case WM_CHAR:
            // Control characters such as Enter and Backspace have no printable text and so do not
            // disturb the prefix being typed.
            if (ListState* st = stateOf(wnd); st && !printableText(wParam).empty())
                choose(wnd, st->model.typed(printableText(wParam), display::backend().timeMs()));
            return 0;
        case WM_VSCROLL: scrolled(wnd, wParam, static_cast<int16_t>(LOWORD(lParam))); return 0;
        case WM_MOUSEWHEEL:
            if (ListState* st = stateOf(wnd)) {
                // Lines are positive towards the start, hence the minus: one notch away from the
                // user takes top 10 to 7. The selection stays, even out of view.
                st->model.setTop(st->model.top() - wheelLines(wParam));
                changed(wnd);
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(wnd, nullptr, FALSE);
            notify(wnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_ENABLE: InvalidateRect(wnd, nullptr, FALSE); return 0;
        default:
            // List messages need the state; what arrives before WM_CREATE gets the default
            // handling.
            if (ListState* st = stateOf(wnd)) return listMessage(wnd, *st, msg, wParam, lParam);
            return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

}  // namespace user

