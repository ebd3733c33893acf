// The "Static" control: a text (left, centred or right, wrapped at words),
// an icon, or a frame or filled rectangle in black, grey or white.
#include <map>

#include "gdi/screen_scale.h"
#include "user/canvas.h"
#include "user/classes.h"
#include "user/controls.h"

namespace user {

namespace {

// Draws a control that shows something and takes no input. staticProc sends WM_PAINT to paint,
// which picks by the low four style bits between a hollow frame, a filled rectangle, an icon and
// wrapped text, with shade giving the frames and rectangles their colour. Icon handles sit in a
// map keyed by window, filled at the first paint and emptied at WM_NCDESTROY.
COLORREF shade(DWORD kind) {
    switch (kind) {
        case SS_BLACKRECT:
        case SS_BLACKFRAME: return RGB(0, 0, 0);
        case SS_GRAYRECT:
        case SS_GRAYFRAME: return GetSysColor(COLOR_BTNSHADOW);
        default: return RGB(255, 255, 255);
    }
}

void paintText(Canvas& c, const Window& w, const Rect& all) {
    const bool mnemonics = !(w.style & SS_NOPREFIX);
    const DWORD align = w.style & 0x03;
    const COLORREF color = w.enabled() ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    int y = 0;
    for (const std::string& line : draw::wrap(w.text, all.width())) {
        // Measured without the mnemonic's ampersand, which would shift the line. In a width of
        // 100, a line of 40 starts at 30 centred and at 60 on the right.
        const int lw = draw::textWidth(mnemonics ? draw::stripMnemonic(line) : line);
        const int x = align == SS_CENTER  ? (all.width() - lw) / 2
                      : align == SS_RIGHT ? all.width() - lw
                                          : 0;
        c.text(x, y, line, color, mnemonics, all);
        y += draw::systemFont().height;
    }
}

// The icons of SS_ICON statics, loaded once each.
std::map<HWND, HICON>& icons() {
    static std::map<HWND, HICON> m;
    return m;
}

void paintIcon(Canvas& c, const Window& w) {
    // try_emplace adds an entry just once, so LoadIcon runs at the first paint and its result,
    // even 0, is kept.
    auto [it, added] = icons().try_emplace(w.hwnd, 0);
    if (added) it->second = LoadIcon(w.instance, w.text.c_str());
    int width = 0, height = 0;
    const std::vector<uint32_t> argb = iconImage(it->second, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * width + x];
            // Alpha is a plain threshold at half, with no blending.
            if ((p >> 24) < 0x80) continue;
            // Each pixel of the 96-dpi picture as a block of the screen's.
            c.fill({gdi::scaled(x), gdi::scaled(y), gdi::scaled(x + 1), gdi::scaled(y + 1)},
                   RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
}

void paint(HWND wnd) {
    PAINTSTRUCT ps;
    BeginPaint(wnd, &ps);
    if (Window* w = findWindow(wnd)) {
        Canvas c(*w, Rect::of(ps.rcPaint));
        const Rect all = clientArea(*w);
        const DWORD kind = w->style & 0x0F;
        // A frame is hollow: what it surrounds shows through.
        if (kind >= SS_BLACKFRAME && kind <= SS_WHITEFRAME) {
            c.frame(all, shade(kind));
        } else {
            // WM_ERASEBKGND claims the erasing is done, so the background has to be filled here
            // before text or icon.
            c.fill(all, GetSysColor(COLOR_WINDOW));
            if (kind == SS_ICON)
                paintIcon(c, *w);
            else if (kind >= SS_BLACKRECT && kind <= SS_WHITERECT)
                c.fill(all, shade(kind));
            else
                paintText(c, *w, all);
        }
    }
    // Outside the if, so BeginPaint is paired even when the window is not found.
    EndPaint(wnd, &ps);
}

}  // namespace

LRESULT staticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: paint(wnd); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_NCHITTEST: return HTTRANSPARENT;
        // A later window could get the same handle and would inherit the old icon.
        case WM_NCDESTROY: icons().erase(wnd); return 0;
        case WM_SETTEXT:
        case WM_ENABLE: {
            // The default handling stores the new text or state first; the repaint then shows it.
            const LRESULT r = DefWindowProc(wnd, msg, wParam, lParam);
            InvalidateRect(wnd, nullptr, FALSE);
            return msg == WM_SETTEXT ? r : 0;
        }
        default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

}  // namespace user
