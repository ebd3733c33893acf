// The "Edit" control: one line of UTF-8 text with a caret and a selection,
// scrolled sideways to keep the caret in view, with the desktop clipboard.
#include <algorithm>
#include <map>
#include <utility>

#include "display/backend.h"
#include "gdi/screen_scale.h"
#include "kernel/utf8.h"
#include "user/canvas.h"
#include "user/classes.h"
#include "user/controls.h"
#include "user/lparam.h"

namespace user {

namespace {

constexpr size_t kDefaultLimit = 30000;
constexpr gdi::ClassicPixels kMargin{2};  // between the border and the text

// What an edit control keeps beside the text, which lives in Window::text. Whoever replaces that
// text must also set caret and anchor, or they may point past its end. Equal offsets mean that
// nothing is selected.
struct EditState {
    size_t caret = 0;              // byte offsets into the text, on character starts
    size_t anchor = 0;             // the other end of the selection
    size_t limit = kDefaultLimit;  // characters
    unsigned highSurrogate = 0;    // the first half of a typed character beyond 0xFFFF
    int scroll = 0;                // pixels of text scrolled out on the left
    // Set from a button press until its release, while mouse moves extend the selection.
    bool tracking = false;
};
// Filled by WM_CREATE and erased by WM_NCDESTROY. Looking up an unknown window with [] adds a
// default entry.
std::map<HWND, EditState>& edits() {
    static std::map<HWND, EditState> e;
    return e;
}

size_t nextChar(const std::string& t, size_t at) { return kernel::utf8::next(t, at); }
size_t previousChar(const std::string& t, size_t at) { return kernel::utf8::previous(t, at); }

// The first `characters` characters of `text`.
std::string firstChars(const std::string& text, size_t characters) {
    return text.substr(0, kernel::utf8::offsetOf(text, characters));
}

// What a typed or pasted text may put into one line: up to the first line
// break, without control characters.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r' || c == '\n') break;
        // The cast matters: bytes of multi-byte characters are 0x80 and up and would be negative
        // in a signed char. Tabs are dropped too, so "a\tb\ncd" gives "ab".
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    }
    return out;
}

// Sent, not posted: the parent's handler runs before this returns and may change the text or
// destroy the control. Notify last, or look the window up again afterwards.
void notify(HWND wnd, WORD code) {
    Window* w = findWindow(wnd);
    if (w && w->isChild()) SendMessage(w->parent, WM_COMMAND, w->id, MAKELONG(wnd, code));
}

std::pair<size_t, size_t> selection(const EditState& st) {
    return {std::min(st.caret, st.anchor), std::max(st.caret, st.anchor)};
}

int textTop(const Window& w) {
    return std::max(0, (clientArea(w).height() - draw::systemFont().height) / 2);
}

void keepCaretInView(const Window& w, EditState& st) {
    const int width = std::max(1, clientArea(w).width() - 2 * kMargin);
    const int caretX = draw::textWidth(std::string_view(w.text).substr(0, st.caret));
    // Scrolls a quarter of the width further than needed, so the view does not shift with each
    // character. With width 100 and the caret at 150, scroll becomes 150 - 100 + 1 + 25 = 76.
    if (caretX - st.scroll > width - 1) st.scroll = caretX - width + 1 + width / 4;
    if (caretX < st.scroll) st.scroll = std::max(0, caretX - width / 4);
    const int total = draw::textWidth(w.text);
    // Pulls the text back when it gets shorter, so no empty space stays on the right while text is
    // hidden on the left. The extra pixel leaves room for a caret at the end.
    st.scroll = std::max(0, std::min(st.scroll, std::max(0, total - width + 1)));
    if (caretX - st.scroll > width - 1) st.scroll = caretX - width + 1;
}

// Changes to the text, caret or focus come through here, so the scroll position is right before
// the next paint. No erase is asked for, since paint fills the whole client area.
void redraw(HWND wnd) {
    if (Window* w = findWindow(wnd)) keepCaretInView(*w, edits()[wnd]);
    InvalidateRect(wnd, nullptr, FALSE);
}

void paint(HWND wnd) {
    PAINTSTRUCT ps;
    BeginPaint(wnd, &ps);
    if (Window* w = findWindow(wnd)) {
        const EditState& st = edits()[wnd];
        Canvas c(*w, Rect::of(ps.rcPaint));
        const Rect all = clientArea(*w);
        c.fill(all, GetSysColor(COLOR_WINDOW));
        const Rect inside{kMargin, 0, all.width() - kMargin, all.height()};
        const int x0 = kMargin - st.scroll, y = textTop(*w);
        const COLORREF color =
            w->enabled() ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
        // Draws the whole text first; the selected part is then painted over it in its own
        // colours. Both positions come from prefix widths, so the letters fall in the same place.
        c.text(x0, y, w->text, color, false, inside);
        const bool focused = GetFocus() == wnd;
        const auto [from, to] = selection(st);
        const std::string_view text = w->text;
        if (focused && from < to) {
            const int left = x0 + draw::textWidth(text.substr(0, from));
            const int right = x0 + draw::textWidth(text.substr(0, to));
            const Rect band = Rect{left, y, right, y + draw::systemFont().height}.intersect(inside);
            c.fill(band, GetSysColor(COLOR_HIGHLIGHT));
            c.text(left, y, text.substr(from, to - from), GetSysColor(COLOR_HIGHLIGHTTEXT), false,
                   band);
        }
        // The caret is a plain bar painted with the text, so moving it means repainting the
        // control.
        if (focused) {
            const int x = x0 + draw::textWidth(text.substr(0, st.caret));
            c.fill(Rect{x, y, x + gdi::scaled(1), y + draw::systemFont().height}.intersect(inside),
                   color);
        }
    }
    EndPaint(wnd, &ps);
}

// The character boundary nearest to client x.
size_t offsetAt(const Window& w, const EditState& st, int x) {
    // Turns the client position into a distance from the start of the text. It may be negative
    // during a drag to the left, which selects offset 0.
    const int target = x - kMargin + st.scroll;
    size_t best = 0;
    int bestDistance = std::abs(target);
    for (size_t at = nextChar(w.text, 0); at <= w.text.size(); at = nextChar(w.text, at)) {
        const int d = std::abs(draw::textWidth(std::string_view(w.text).substr(0, at)) - target);
        // A tie keeps the earlier boundary: with boundaries at 0, 8 and 16 and a target of 12,
        // offset 8 wins.
        if (d < bestDistance) best = at, bestDistance = d;
        // Ends the scan at the end of the text, where there is no further character to step to.
        if (at == w.text.size()) break;
    }
    return best;
}

// Replaces the selection with `insert`, within the limit; false when the
// limit cut it.
bool replaceSelection(HWND wnd, const std::string& insert) {
    Window* w = findWindow(wnd);
    if (!w) return true;
    EditState& st = edits()[wnd];
    const auto [from, to] = selection(st);
    // This view looks into w->text and is dead once the text is assigned below.
    const std::string_view text = w->text;
    const size_t kept =
        kernel::utf8::count(text.substr(0, from)) + kernel::utf8::count(text.substr(to));
    // The comparison keeps the unsigned subtraction from wrapping when the limit is below the
    // present length. With a limit of 10 and 8 characters, 3 of them selected, 5 are kept and 5
    // more fit.
    const std::string fitted = firstChars(insert, st.limit > kept ? st.limit - kept : 0);
    // Nothing would change, so no notification is sent; the result is false only if there was
    // something to insert.
    if (fitted.empty() && from == to) return insert.empty();
    w->text = w->text.substr(0, from) + fitted + w->text.substr(to);
    st.caret = st.anchor = from + fitted.size();
    redraw(wnd);
    // The notifications come last, when text, caret and scroll already agree, because the parent
    // may read or change them.
    notify(wnd, EN_UPDATE);
    notify(wnd, EN_CHANGE);
    return fitted.size() == insert.size();
}

void copy(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return;
    const auto [from, to] = selection(edits()[wnd]);
    // An empty selection leaves the clipboard as it was.
    if (from < to) display::backend().clipboardOfferText(w->text.substr(from, to - from));
}

void paste(HWND wnd) {
    const std::optional<std::string> text = display::backend().clipboardFetchText();
    if (!text) return;
    // What fits is inserted even when the limit cuts the rest; the parent then hears of it through
    // EN_MAXTEXT.
    if (!replaceSelection(wnd, oneLine(*text))) notify(wnd, EN_MAXTEXT);
}

void moveCaret(HWND wnd, size_t to, bool extend) {
    EditState& st = edits()[wnd];
    st.caret = to;
    if (!extend) st.anchor = to;
    redraw(wnd);
}

void keyDown(HWND wnd, WPARAM vk) {
    Window* w = findWindow(wnd);
    if (!w) return;
    EditState& st = edits()[wnd];
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    const auto [from, to] = selection(st);
    switch (vk) {
        case VK_LEFT:
            // Without Shift, a selection collapses to its near end instead of moving by a
            // character: for 2 to 5, Left goes to 2 and Right to 5.
            moveCaret(wnd, !shift && from < to ? from : previousChar(w->text, st.caret), shift);
            break;
        case VK_RIGHT:
            moveCaret(wnd, !shift && from < to ? to : nextChar(w->text, st.caret), shift);
            break;
        case VK_HOME: moveCaret(wnd, 0, shift); break;
        case VK_END: moveCaret(wnd, w->text.size(), shift); break;
        case VK_DELETE:
            if (shift) {
                copy(wnd);
                replaceSelection(wnd, "");
            } else {
                // Selects the next character by moving only the caret, so that replaceSelection
                // deletes it like any other selection.
                if (from == to) st.caret = nextChar(w->text, st.caret);
                replaceSelection(wnd, "");
            }
            break;
        case VK_INSERT:
            if (ctrl)
                copy(wnd);
            else if (shift)
                paste(wnd);
            break;
        default: break;
    }
}

void selectAll(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return;
    EditState& st = edits()[wnd];
    st.anchor = 0;
    st.caret = w->text.size();
    redraw(wnd);
}

// `code` is a UTF-16 unit, as WM_CHAR carries it.
void typed(HWND wnd, unsigned code) {
    Window* w = findWindow(wnd);
    if (!w) return;
    EditState& st = edits()[wnd];
    // Takes the pending half and clears it in one step, so only a low surrogate that comes
    // directly after it can complete the pair.
    const unsigned high = std::exchange(st.highSurrogate, 0u);
    switch (code) {
        case 0x01: selectAll(wnd); return;  // Ctrl+A
        case 0x03: copy(wnd); return;       // Ctrl+C
        case 0x16: paste(wnd); return;      // Ctrl+V
        case 0x18:                          // Ctrl+X
            copy(wnd);
            replaceSelection(wnd, "");
            return;
        case VK_BACK:
            if (st.caret == st.anchor) st.anchor = previousChar(w->text, st.caret);
            replaceSelection(wnd, "");
            return;
        default: break;
    }
    // Enter, Escape and Tab also arrive as characters and must not end up in the text.
    if (code < 0x20 || code == 0x7F) return;
    char32_t character = code;
    if (code >= 0xD800 && code < 0xDC00) {
        st.highSurrogate = code;
        return;
    }
    if (code >= 0xDC00 && code < 0xE000) {
        if (!high) return;
        // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A
        // low half without its partner was dropped above.
        character = 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00);
    }
    std::string utf8;
    kernel::utf8::append(utf8, character);
    if (!replaceSelection(wnd, utf8)) {
        MessageBeep(0);
        notify(wnd, EN_MAXTEXT);
    }
}

}  // namespace

LRESULT editProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: edits()[wnd] = {}; return 0;
        case WM_NCDESTROY: edits().erase(wnd); return 0;
        case WM_PAINT: paint(wnd); return 0;
        // Claims the background as erased, since paint covers it all and erasing first would
        // flicker.
        case WM_ERASEBKGND: return 1;
        // Tab, Enter and Escape are not claimed and stay with the dialog, while letters and arrows
        // come here. DLGC_HASSETSEL makes the dialog select the text when Tab arrives.
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETFOCUS:
            redraw(wnd);
            notify(wnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Repaints because paint shows caret and selection only while the control has the
            // focus.
            redraw(wnd);
            notify(wnd, EN_KILLFOCUS);
            return 0;
        case WM_ENABLE: redraw(wnd); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            SetFocus(wnd);
            // Looked up after SetFocus, since EN_SETFOCUS lets the parent run code in between.
            Window* w = findWindow(wnd);
            if (!w) return 0;
            EditState& st = edits()[wnd];
            if (msg == WM_LBUTTONDBLCLK) {
                selectAll(wnd);
            } else {
                // The cast keeps the sign, since positions left of the control are negative while
                // the mouse is captured.
                moveCaret(wnd, offsetAt(*w, st, static_cast<int16_t>(LOWORD(lParam))),
                          (wParam & MK_SHIFT) != 0);
                st.tracking = true;
                // With the capture, moves and the release still arrive when the mouse leaves the
                // control.
                SetCapture(wnd);
            }
            redraw(wnd);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (Window* w = findWindow(wnd); w && edits()[wnd].tracking)
                moveCaret(wnd, offsetAt(*w, edits()[wnd], static_cast<int16_t>(LOWORD(lParam))),
                          true);
            return 0;
        case WM_LBUTTONUP:
            if (edits()[wnd].tracking) {
                edits()[wnd].tracking = false;
                ReleaseCapture();
            }
            return 0;
        case WM_KEYDOWN: keyDown(wnd, wParam); return 0;
        case WM_CHAR: typed(wnd, wParam); return 0;
        case WM_SETTEXT: {
            const LRESULT r = DefWindowProc(wnd, msg, wParam, lParam);
            EditState& st = edits()[wnd];
            // The old offsets and scroll belong to the former text and could lie beyond the new
            // one.
            st.caret = st.anchor = 0;
            st.scroll = 0;
            redraw(wnd);
            notify(wnd, EN_UPDATE);
            notify(wnd, EN_CHANGE);
            return r;
        }
        // Positions count characters, as the limit does.
        case EM_GETSEL: {
            Window* w = findWindow(wnd);
            if (!w) return 0;
            // Returned in text order, so the answer does not tell at which end the caret is.
            const auto [from, to] = selection(edits()[wnd]);
            const std::string_view text = w->text;
            return static_cast<LRESULT>(
                MAKELONG(static_cast<WORD>(kernel::utf8::count(text.substr(0, from))),
                         static_cast<WORD>(kernel::utf8::count(text.substr(0, to)))));
        }
        case EM_SETSEL: {
            Window* w = findWindow(wnd);
            if (!w) return 0;
            auto offset = [&](WORD v) {
                // 0xFFFF stands for the end of the text, so 0 and -1 select everything. Other
                // values are turned from characters into bytes: 2 in "aéb" is byte 3.
                return v == 0xFFFF ? w->text.size() : kernel::utf8::offsetOf(w->text, v);
            };
            EditState& st = edits()[wnd];
            st.anchor = offset(LOWORD(lParam));
            st.caret = offset(HIWORD(lParam));
            redraw(wnd);
            return 0;
        }
        case EM_REPLACESEL: {
            const char* text = static_cast<const char*>(paramPointer(lParam));
            // A null text counts as empty and just deletes the selection.
            replaceSelection(wnd, oneLine(text ? text : ""));
            return 0;
        }
        // Zero brings back the default. A lower limit does not shorten the text already there; it
        // only bounds later insertions.
        case EM_LIMITTEXT: edits()[wnd].limit = wParam ? wParam : kDefaultLimit; return 0;
        case WM_CUT:
            copy(wnd);
            replaceSelection(wnd, "");
            return 0;
        case WM_COPY: copy(wnd); return 0;
        case WM_PASTE: paste(wnd); return 0;
        case WM_CLEAR: replaceSelection(wnd, ""); return 0;
        default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

}  // namespace user
