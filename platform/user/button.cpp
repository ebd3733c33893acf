// The "Button" control: push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons. A click tells the parent with WM_COMMAND
// (id, MAKELONG(button, BN_CLICKED)).
#include <map>

#include "gdi/screen_scale.h"
#include "user/dialog.h"
#include "user/lparam.h"
#include "win16.h"

#include "user/canvas.h"
#include "user/classes.h"
#include "user/controls.h"

namespace user {

namespace {

struct ButtonState {
    int check = 0;
    bool pressed = false;   // drawn pushed in
    bool tracking = false;  // the mouse button went down on it
};
// State by window handle, reset on WM_CREATE and erased on WM_NCDESTROY. Lookups elsewhere use
// operator[], so a handle without an entry gets a default one. A reference into the map survives
// the adding of other buttons, as std::map nodes do not move.
std::map<HWND, ButtonState>& buttons() {
    static std::map<HWND, ButtonState> b;
    return b;
}

constexpr gdi::ClassicPixels kBoxSize{13};

// Style bits above the low four are ignored: 0x23 (BS_LEFTTEXT with BS_AUTOCHECKBOX) still gives
// 0x03.
DWORD kindOf(const Window& w) { return w.style & 0x0F; }

void paintPush(Canvas& c, const Window& w, const ButtonState& st, bool focused) {
    const Rect all = clientArea(w);
    const COLORREF black = RGB(0, 0, 0);
    c.fill(all, GetSysColor(COLOR_BTNFACE));
    c.frame(all, black);
    Rect face{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
    // The default button gets a second black frame, and the face shrinks with it so that the bevel
    // lands inside: for a width of 100 the face runs from 1 to 99, then from 2 to 98.
    if (kindOf(w) == BS_DEFPUSHBUTTON) {
        c.frame(face, black);
        face = {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
    }
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    // Swapping the light and dark edges is what makes the button look sunken.
    const COLORREF topLeft = st.pressed ? dark : light, bottomRight = st.pressed ? light : dark;
    c.fill({face.left, face.top, face.right, face.top + 1}, topLeft);
    c.fill({face.left, face.top, face.left + 1, face.bottom}, topLeft);
    // Drawn after the top and left edges, so the corners they share take this colour.
    c.fill({face.left, face.bottom - 1, face.right, face.bottom}, bottomRight);
    c.fill({face.right - 1, face.top, face.right, face.bottom}, bottomRight);
    const int shift = st.pressed ? 1 : 0;
    // Measured without the mnemonic marker, because c.text gets the raw text with mnemonics on and
    // the centring must match what appears.
    const int tw = draw::textWidth(draw::stripMnemonic(w.text));
    const int th = draw::systemFont().height;
    const int x = (all.width() - tw) / 2 + shift, y = (all.height() - th) / 2 + shift;
    const COLORREF color = w.enabled() ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    // Clipped to the face: a caption wider than the button gets a negative x and must not run over
    // the border.
    c.text(x, y, w.text, color, true, face);
    if (focused) c.focusFrame({x - gdi::scaled(2), y, x + tw + gdi::scaled(2), y + th});
}

void paintCheck(Canvas& c, const Window& w, const ButtonState& st, bool focused) {
    const Rect all = clientArea(w);
    const COLORREF black = RGB(0, 0, 0);
    c.fill(all, GetSysColor(COLOR_WINDOW));
    const int boxTop = (all.height() - kBoxSize) / 2;
    const Rect box{0, boxTop, kBoxSize, boxTop + kBoxSize};
    const DWORD kind = kindOf(w);
    const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    if (radio) {
        const int size = kBoxSize;
        // The radii below are meant for a 13 pixel circle, so squared distances are compared with
        // limits times k2. At size 13 the centre is 6.0 and the ring covers radii 5 to 6.5, the
        // dot up to 2.5; at size 26, k is 2 and the ring covers 10 to 13.
        const double centre = (size - 1) / 2.0, k = size / 13.0, k2 = k * k;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = x - centre, dy = y - centre, d2 = dx * dx + dy * dy;
                const bool ring = d2 >= 25.0 * k2 && d2 < 42.25 * k2;
                const bool dot = st.check && d2 < 6.25 * k2;
                if (ring || dot) c.fill({x, box.top + y, x + 1, box.top + y + 1}, black);
            }
    } else {
        // Lines of a pixel at 96 dpi, u pixels wide on the screen.
        const int u = gdi::scaled(1);
        // Nested frames, each a pixel further in, add up to a border u pixels thick.
        for (int i = 0; i < u; ++i)
            c.frame({box.left + i, box.top + i, box.right - i, box.bottom - i}, black);
        if (st.check) {
            // Two diagonals of u by u squares that stay within the border. With u = 1 and a 13
            // pixel box, i runs from 1 to 11, and the second line goes from column 11 back to 1.
            for (int i = u; i + u <= box.width() - u; ++i) {
                c.fill({box.left + i, box.top + i, box.left + i + u, box.top + i + u}, black);
                c.fill({box.right - u - i, box.top + i, box.right - i, box.top + i + u}, black);
            }
        }
    }
    const int th = draw::systemFont().height;
    const int x = kBoxSize + gdi::scaled(4), y = (all.height() - th) / 2;
    const COLORREF color = w.enabled() ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    c.text(x, y, w.text, color, true, all);
    if (focused) {
        const int tw = draw::textWidth(draw::stripMnemonic(w.text));
        c.focusFrame({x - gdi::scaled(1), y, x + tw + gdi::scaled(1), y + th});
    }
}

void paintGroup(Canvas& c, const Window& w) {
    const Rect all = clientArea(w);
    const int th = draw::systemFont().height;
    // The top edge runs at half the text height, so the caption sits on the line.
    c.frame({all.left, all.top + th / 2, all.right, all.bottom}, RGB(0, 0, 0));
    if (w.text.empty()) return;
    const int tw = draw::textWidth(draw::stripMnemonic(w.text));
    const int left = gdi::scaled(8);
    // Breaks the frame line behind the caption, so it has to come after the frame. Unscaled, a 40
    // pixel caption clears 8 to 52 and starts at 10, with 2 pixels spare on each side.
    c.fill({left, 0, left + tw + gdi::scaled(4), th}, GetSysColor(COLOR_WINDOW));
    c.text(left + gdi::scaled(2), 0, w.text, GetSysColor(COLOR_WINDOWTEXT), true, all);
}

bool ownerDrawn(HWND wnd) {
    Window* w = findWindow(wnd);
    return w && kindOf(*w) == BS_OWNERDRAW;
}

// Asks the parent to draw an owner-drawn button.
void drawItem(HWND wnd, UINT action) {
    Window* w = findWindow(wnd);
    if (!w || !w->isChild() || !shownOnScreen(*w)) return;
    const ButtonState& st = buttons()[wnd];
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = w->id;
    dis.itemAction = action;
    dis.itemState = (st.pressed ? ODS_SELECTED : 0) | (GetFocus() == wnd ? ODS_FOCUS : 0) |
                    (w->enabled() ? 0 : ODS_DISABLED);
    dis.hwndItem = wnd;
    dis.rcItem = clientArea(*w).api();
    // The parent's handler may destroy the button, so all that is needed from w is read before the
    // message goes out; afterwards only the handle and the DC are used.
    const HWND parent = w->parent;
    dis.hDC = GetDC(wnd);
    // The parent gets a token for the address of dis. Both are locals, so the pointer is good only
    // until SendMessage returns.
    PointerParam token(&dis);
    SendMessage(parent, WM_DRAWITEM, dis.CtlID, token.token());
    ReleaseDC(wnd, dis.hDC);
}

void paintOwnerDrawn(HWND wnd) {
    PAINTSTRUCT ps;
    // This pair draws nothing itself but marks the window as painted; without it WM_PAINT would
    // keep coming. The owner then draws through the DC that drawItem gets.
    BeginPaint(wnd, &ps);
    EndPaint(wnd, &ps);
    drawItem(wnd, ODA_DRAWENTIRE);
    // The focus frame is the owner's to draw; it shows again after a repaint.
    if (GetFocus() == wnd) drawItem(wnd, ODA_FOCUS);
}

void paint(HWND wnd) {
    if (ownerDrawn(wnd)) return paintOwnerDrawn(wnd);
    PAINTSTRUCT ps;
    BeginPaint(wnd, &ps);
    if (Window* w = findWindow(wnd)) {
        Canvas c(*w, Rect::of(ps.rcPaint));
        const ButtonState& st = buttons()[wnd];
        const bool focused = GetFocus() == wnd;
        switch (kindOf(*w)) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON: paintPush(c, *w, st, focused); break;
            case BS_GROUPBOX: paintGroup(c, *w); break;
            default: paintCheck(c, *w, st, focused); break;
        }
    }
    EndPaint(wnd, &ps);
}

// Paints at once instead of waiting for a queued WM_PAINT, so that a pressed look shows even when
// more work follows directly. FALSE skips the background erase.
void redraw(HWND wnd) {
    InvalidateRect(wnd, nullptr, FALSE);
    UpdateWindow(wnd);
}

// A change of the pressed look: owner-drawn buttons hear of it as a selection.
void showPressed(HWND wnd) {
    if (ownerDrawn(wnd))
        drawItem(wnd, ODA_SELECT);
    else
        redraw(wnd);
}

// An automatic radio button that gets checked clears the others of its group.
void clearGroup(HWND wnd) {
    for (HWND other : groupOf(wnd)) {
        Window* o = findWindow(other);
        // The low style bits mean something else in other classes: a "Static" with SS_WHITEFRAME
        // is also 0x09, like BS_AUTORADIOBUTTON. Comparing the window procedure keeps such
        // controls out.
        if (other == wnd || !o || !o->cls || o->cls->wc.lpfnWndProc != buttonProc) continue;
        if (kindOf(*o) == BS_AUTORADIOBUTTON && buttons()[other].check) {
            buttons()[other].check = 0;
            redraw(other);
        }
    }
}

// Tells the dialog keyboard what the button is. The two push button kinds answer differently so
// that the default one can be found, and a group box passes for static text.
LRESULT dlgCodeOf(const Window& w) {
    switch (kindOf(w)) {
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
    }
}

// Updates the check, repaints, then tells the parent, so a handler that asks with BM_GETCHECK
// already sees the new value. Callers clear the pressed flag first, which makes showPressed draw
// the button released.
void click(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return;
    ButtonState& st = buttons()[wnd];
    switch (kindOf(*w)) {
        case BS_AUTOCHECKBOX: st.check = !st.check; break;
        // Cycles 0, 1, 2 and back to 0.
        case BS_AUTO3STATE: st.check = (st.check + 1) % 3; break;
        case BS_AUTORADIOBUTTON:
            st.check = 1;
            clearGroup(wnd);
            break;
        // Kinds that are not automatic keep their check; the parent changes it with BM_SETCHECK.
        default: break;
    }
    showPressed(wnd);
    // Looked up again because an owner-drawn button has just run its parent's code, which may have
    // destroyed the window.
    w = findWindow(wnd);
    if (w && w->isChild()) SendMessage(w->parent, WM_COMMAND, w->id, MAKELONG(wnd, BN_CLICKED));
}

bool inside(HWND wnd, LPARAM lParam) {
    Window* w = findWindow(wnd);
    // The coordinates are signed: with the mouse captured, a point left of or above the button
    // arrives as 0xFFFF for -1, which must not be read as 65535.
    return w && clientArea(*w).contains(static_cast<int16_t>(LOWORD(lParam)),
                                        static_cast<int16_t>(HIWORD(lParam)));
}

}  // namespace

// A mouse press sets tracking and takes the capture, moves make the pressed look follow the
// pointer, and a release clicks only when still inside. The space bar uses the pressed flag alone,
// without tracking.
LRESULT buttonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: buttons()[wnd] = {}; return 0;
        case WM_NCDESTROY: buttons().erase(wnd); return 0;
        case WM_PAINT: paint(wnd); return 0;
        case WM_ERASEBKGND:
            // An owner-drawn button stands on its parent's background.
            if (ownerDrawn(wnd)) {
                if (Window* w = findWindow(wnd)) {
                    const RECT all = clientArea(*w).api();
                    const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
                    FillRect(wParam, &all, brush);
                    DeleteObject(brush);
                }
            }
            return 1;  // the paint covers everything else
        case WM_LBUTTONDOWN:
        // A double click counts as another press, so quick clicking loses none.
        case WM_LBUTTONDBLCLK: {
            ButtonState& st = buttons()[wnd];
            // Set before SetFocus, whose WM_SETFOCUS repaints the button and should already show
            // it pressed.
            st.tracking = st.pressed = true;
            SetFocus(wnd);
            // Keeps moves and the release coming here when the pointer leaves the button.
            SetCapture(wnd);
            showPressed(wnd);
            return 0;
        }
        case WM_MOUSEMOVE: {
            ButtonState& st = buttons()[wnd];
            if (!st.tracking) return 0;
            const bool in = inside(wnd, lParam);
            // Repaints only when the pointer crosses the edge, not on each move.
            if (in != st.pressed) {
                st.pressed = in;
                showPressed(wnd);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            ButtonState& st = buttons()[wnd];
            if (!st.tracking) return 0;
            // Cleared before the click, since the parent's handler may run for long or send this
            // button more messages.
            st.tracking = st.pressed = false;
            ReleaseCapture();
            if (inside(wnd, lParam))
                click(wnd);
            else
                showPressed(wnd);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                buttons()[wnd].pressed = true;
                showPressed(wnd);
            }
            return 0;
        case WM_KEYUP:
            // A key released here without having been pressed here, as when the focus moved in
            // between, does not click.
            if (wParam == VK_SPACE && buttons()[wnd].pressed) {
                buttons()[wnd].pressed = false;
                click(wnd);
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (ownerDrawn(wnd))
                drawItem(wnd, ODA_FOCUS);
            else
                redraw(wnd);
            return 0;
        case WM_ENABLE: redraw(wnd); return 0;
        case WM_GETDLGCODE:
            if (Window* w = findWindow(wnd)) return dlgCodeOf(*w);
            return 0;
        case WM_NCHITTEST:
            // Lets the mouse through to the windows a group box surrounds.
            if (Window* w = findWindow(wnd); w && kindOf(*w) == BS_GROUPBOX) return HTTRANSPARENT;
            return HTCLIENT;
        case WM_SETTEXT: {
            // The text has to be stored first, or the redraw would show the old one.
            const LRESULT r = DefWindowProc(wnd, msg, wParam, lParam);
            redraw(wnd);
            return r;
        }
        case BM_GETCHECK: return buttons()[wnd].check;
        case BM_SETCHECK:
            buttons()[wnd].check = wParam;
            redraw(wnd);
            return 0;
        case BM_GETSTATE: {
            const ButtonState& st = buttons()[wnd];
            // The check value sits in the low bits, below the pressed and focus bits: checked,
            // pressed and focused gives 1 + 4 + 8 = 13.
            return st.check | (st.pressed ? 0x04 : 0) | (GetFocus() == wnd ? 0x08 : 0);
        }
        case BM_SETSTATE:
            // Changes the look only: no click follows, and tracking stays as it was.
            buttons()[wnd].pressed = wParam != 0;
            showPressed(wnd);
            return 0;
        case BM_SETSTYLE:
            // Swaps the kind and keeps the other style bits, such as those for a child window.
            if (Window* w = findWindow(wnd)) w->style = (w->style & ~0x0Fu) | (wParam & 0x0F);
            if (lParam) redraw(wnd);
            return 0;
        default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

}  // namespace user
