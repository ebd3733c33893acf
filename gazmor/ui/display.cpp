// Showing the map picture: its placement in a device context, the window's
// paint and the following of the window's size.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ui/cursor.h"
#include "ui/dimwin.h"
#include "ui/gazmor.h"

void TGazmorWindow::PrepareMetaFile(HDC dc, const METAFILEPICT* pict) {
    // The reference area of pictures without a physical size.
    const int16_t cx = static_cast<int16_t>(MapWidth / 2);
    const int16_t cy = static_cast<int16_t>(MapHeight / 2);
    SetMapMode(dc, pict->mm);
    if (pict->mm != MM_ISOTROPIC && pict->mm != MM_ANISOTROPIC) return;

    // 64-bit intermediates: the same quotients, without overflow on odd metrics.
    int64_t horzRes = GetDeviceCaps(dc, HORZRES);
    int64_t horzSize = GetDeviceCaps(dc, HORZSIZE);
    int64_t vertRes = GetDeviceCaps(dc, VERTRES);
    int64_t vertSize = GetDeviceCaps(dc, VERTSIZE);
    // A printer's sizes are rounded to whole millimetres, its dots per inch
    // exact: its pixels come from these, to the nearest one.
    const bool printer = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
    if (printer) {
        horzRes = 10 * GetDeviceCaps(dc, LOGPIXELSX);
        vertRes = 10 * GetDeviceCaps(dc, LOGPIXELSY);
        horzSize = vertSize = 254;
    }
    // Hundredths of a millimetre as device pixels.
    const auto pixels = [printer](int64_t hundredths, int64_t res, int64_t size) {
        const int64_t den = size * 100;
        if (!printer) return hundredths * res / den;
        const int64_t magnitude = (std::abs(hundredths) * res + den / 2) / den;
        return hundredths < 0 ? -magnitude : magnitude;
    };
    const auto extent = [](int64_t v) { return static_cast<int16_t>(v); };

    if (pict->xExt > 0) {
        SetViewportExt(dc, extent(pixels(pict->xExt, horzRes, horzSize)),
                       extent(pixels(pict->yExt, vertRes, vertSize)));
    } else if (pict->xExt < 0 && pict->yExt != 0) {
        // Proportions only: whole multiples of the proportion rectangle.
        // Widened first: -2147483648 has no 32-bit negation.
        const int64_t x = -int64_t{pict->xExt};
        const int64_t y = -int64_t{pict->yExt};
        const int64_t sx = 100 * (horzSize * cx) / horzRes / x;
        const int64_t sy = 100 * (vertSize * cy) / vertRes / y;
        const int64_t s = std::min(sx, sy);
        SetViewportExt(dc, extent(pixels(s * x, horzRes, horzSize)),
                       extent(pixels(s * y, vertRes, vertSize)));
    } else {
        // No suggested size, or proportions without a height: stretch over
        // the reference area.
        SetViewportExt(dc, cx, cy);
    }
}

namespace {

// What to do in a window with no map, in the system font. Only the window
// shows it: Copy, export and print take the picture, which never holds it.
void drawStartHint(HWND wnd, HDC dc) {
    static constexpr char hint[] = "To draw a map, choose Draw > Draw Map (Ctrl+D).";
    RECT client{};
    GetClientRect(wnd, &client);
    SetBkMode(dc, TRANSPARENT);
    const COLORREF before = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, hint, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, before);
}

}  // namespace

void TGazmorWindow::Paint(HDC dc, PAINTSTRUCT&) {
    if (!MapMeta && !InPass) drawStartHint(HWindow, dc);
    {
        TCursorScope cursor(WaitCursor);
        PrepareMetaFile(dc, &MapPict);
        if (MapMeta) PlayMetaFile(dc, MapMeta);
    }
    // Children are not clipped out of the parent: bring the read-out back on top.
    if (ShowDim && DimWin) InvalidateRect(DimWin->HWindow, nullptr, TRUE);
}

void TGazmorWindow::WMSize(TMessage&) {
    RECT client{};
    GetClientRect(HWindow, &client);
    MapWidth = client.right;
    MapHeight = client.bottom;
    // The start hint stays in the middle: the whole window is painted again.
    if (!MapMeta && !InPass) InvalidateRect(HWindow, nullptr, TRUE);
    if (!ShowDim) return;
    MakeDimWin();
    if (DimWin) SizeChild();
}
