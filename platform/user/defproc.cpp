// The default handling of every message a window procedure passes on.
#include <cctype>
#include <cstring>

#include "display/backend.h"
#include "kernel/utf8.h"
#include "user/lparam.h"
#include "user/menu_track.h"
#include "user/window_state.h"
#include "win16.h"

namespace user {

namespace {

// Answers 1 only when it has filled the client area; a class without a background gets 0.
LRESULT eraseBackground(HWND wnd, HDC dc) {
    Window* w = findWindow(wnd);
    if (!w) return 0;
    const HBRUSH background = w->cls->wc.hbrBackground;
    if (!background) return 0;
    const RECT area = clientArea(*w).api();
    // Classes may name a system colour (index + 1) in place of a brush.
    if (background <= COLOR_BTNHIGHLIGHT + 1) {
        // The index is stored plus one because 0 already means no background: colour 0 arrives as
        // 1. The brush is made for this one fill and freed again.
        const HBRUSH brush = CreateSolidBrush(GetSysColor(background - 1));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    } else {
        // This brush belongs to the class and is used for later fills, so it is not deleted.
        FillRect(dc, &area, background);
    }
    return 1;
}

LRESULT setCursor(HWND wnd, LPARAM lParam) {
    Window* w = findWindow(wnd);
    if (!w) return FALSE;
    // The parent decides first, and its TRUE ends the matter. A parent that passes the message on
    // to DefWindowProc asks its own parent in turn, so the outermost window has the first say.
    if (w->isChild() && SendMessage(w->parent, WM_SETCURSOR, wnd, lParam)) return TRUE;
    // The parent's handler may have destroyed the window.
    w = findWindow(wnd);
    if (!w) return FALSE;
    if (LOWORD(lParam) != HTCLIENT) {
        SetCursor(LoadCursor(0, IDC_ARROW));
        return FALSE;
    }
    if (w->cls->wc.hCursor) {
        SetCursor(w->cls->wc.hCursor);
        return TRUE;
    }
    return FALSE;
}

// Opens the menu bar from the keyboard, whichever child has the focus. F10 starts at the first
// item; a letter opens the item with that mnemonic, or beeps when there is none.
LRESULT menuKey(HWND wnd, char letter, bool f10) {
    Window* top = topLevelOf(findWindow(wnd));
    if (!top || !top->menu || !top->enabled()) return 0;
    if (f10) {
        trackMenu(top->hwnd, 0, true, false);
        return 0;
    }
    const int position = barItemWithMnemonic(top->hwnd, letter);
    if (position >= 0)
        trackMenu(top->hwnd, position, true);
    else
        MessageBeep(0);
    return 0;
}

// A press on the menu bar (screen point in lParam) opens the item under it.
void menuBarPress(HWND wnd, LPARAM lParam) {
    Window* top = findWindow(wnd);
    if (!top || top->isChild() || !top->enabled()) return;
    // From screen to window coordinates. The casts keep the sign for points left of or above the
    // screen origin: 0xFFF6 is -10, and with the window's left at -50 that gives x = 40.
    const int x = static_cast<int16_t>(LOWORD(lParam)) - top->rect.left;
    const int y = static_cast<int16_t>(HIWORD(lParam)) - top->rect.top;
    const std::vector<Rect> items = menuBarLayout(*top);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].contains(x, y)) {
            trackMenu(wnd, static_cast<int>(i), false);
            return;
        }
}

}  // namespace

}  // namespace user

using namespace user;

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCREATE: return TRUE;
        case WM_SETTEXT: {
            Window* w = findWindow(wnd);
            const char* text = static_cast<const char*>(paramPointer(lParam));
            if (!w) return FALSE;
            w->text = text ? text : "";
            // Only a window with its own native window has a title to update; a control just keeps
            // the text.
            if (w->top) display::backend().setTitle(w->top->native, w->text);
            return TRUE;
        }
        case WM_GETTEXT: {
            Window* w = findWindow(wnd);
            char* buffer = static_cast<char*>(paramPointer(lParam));
            // Refusing a size of 0 here also keeps wParam - 1u below from wrapping round to a huge
            // length.
            if (!w || !buffer || wParam == 0) return 0;
            // A buffer too small for the text gets whole characters only.
            const size_t n = kernel::utf8::cutToBytes(w->text, wParam - 1u).size();
            std::memcpy(buffer, w->text.data(), n);
            buffer[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: {
            Window* w = findWindow(wnd);
            // Counts bytes, not characters, without the closing zero.
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Nothing is drawn, but the window must be marked as painted, or WM_PAINT would come
            // again and again.
            BeginPaint(wnd, &ps);
            EndPaint(wnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return eraseBackground(wnd, wParam);
        case WM_CLOSE: DestroyWindow(wnd); return 0;
        case WM_QUERYENDSESSION: return TRUE;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are not part of its number: 0xF063 is still
            // SC_CLOSE (0xF060).
            switch (wParam & 0xFFF0) {
                // Goes through WM_CLOSE rather than destroying directly, so the window's own
                // procedure can refuse.
                case SC_CLOSE: SendMessage(wnd, WM_CLOSE, 0, 0); break;
                case SC_MINIMIZE: ShowWindow(wnd, SW_MINIMIZE); break;
                case SC_MAXIMIZE: ShowWindow(wnd, SW_SHOWMAXIMIZED); break;
                case SC_RESTORE: ShowWindow(wnd, SW_RESTORE); break;
                default: break;
            }
            return 0;
        case WM_SETCURSOR: return setCursor(wnd, lParam);
        case WM_NCHITTEST: return HTCLIENT;
        case WM_MOUSEWHEEL:
            // Climbs from parent to parent until a procedure handles the wheel itself; at the top
            // level it ends with 0.
            if (Window* w = findWindow(wnd); w && w->isChild())
                return SendMessage(w->parent, msg, wParam, lParam);
            return 0;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTMENU) menuBarPress(wnd, lParam);
            return 0;
        case WM_ACTIVATE:
            if (wParam) {
                HWND focus = GetFocus();
                Window* f = findWindow(focus);
                // A focus already inside this window stays where it is, so activation does not
                // take it from a control.
                if (!f || topLevelOf(f) != findWindow(wnd)) SetFocus(wnd);
            }
            return 0;
        case WM_SYSKEYDOWN:
            // 0x2000 in the high word is bit 29 of lParam, set while Alt is down. The close goes
            // to the top-level window, even when a child had the focus.
            if (wParam == VK_F4 && (HIWORD(lParam) & 0x2000)) {
                Window* top = topLevelOf(findWindow(wnd));
                if (top) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else if (wParam == VK_F10) {
                return menuKey(wnd, 0, true);
            }
            return 0;
        case WM_SYSCHAR:
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF.
            return menuKey(wnd, static_cast<char>(std::tolower(static_cast<unsigned char>(wParam))),
                           false);
        default: return 0;
    }
}
