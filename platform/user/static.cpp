// The "Static" control: a text, left, centred or right, wrapped at words.
#include "user/canvas.h"
#include "user/classes.h"
#include "user/controls.h"

namespace user {

LRESULT staticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(wnd, &ps);
            if (Window* w = findWindow(wnd)) {
                Canvas c(*w, Rect::of(ps.rcPaint));
                const Rect all = clientArea(*w);
                c.fill(all, GetSysColor(COLOR_WINDOW));
                const bool mnemonics = !(w->style & SS_NOPREFIX);
                const DWORD align = w->style & 0x03;
                const COLORREF color =
                    w->enabled() ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
                int y = 0;
                for (const std::string& line : draw::wrap(w->text, all.width())) {
                    const int lw = draw::textWidth(mnemonics ? draw::stripMnemonic(line) : line);
                    const int x = align == SS_CENTER ? (all.width() - lw) / 2
                                  : align == SS_RIGHT ? all.width() - lw
                                                      : 0;
                    c.text(x, y, line, color, mnemonics, all);
                    y += draw::systemFont().height;
                }
            }
            EndPaint(wnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT:
        case WM_ENABLE: {
            const LRESULT r = DefWindowProc(wnd, msg, wParam, lParam);
            InvalidateRect(wnd, nullptr, FALSE);
            return msg == WM_SETTEXT ? r : 0;
        }
        default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

}  // namespace user
