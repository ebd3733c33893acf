// Showing the map picture: its placement in a device context, the window's
// paint and the following of the window's size.
#include "output/placement.h"
#include "ui/cursor.h"
#include "ui/dimwin.h"
#include "ui/gazmor.h"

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

TMapView TGazmorWindow::shownMap(POINT& origin) {
    origin = {0, 0};
    if (!MapCentred()) return View;
    HDC dc = GetDC(HWindow);
    PrepareMetaFile(dc, &Doc.MapPict, View.MapWidth, View.MapHeight);
    CentreViewport(dc, View.MapWidth, View.MapHeight);
    const DWORD ext = GetViewportExt(dc), org = GetViewportOrg(dc);
    ReleaseDC(HWindow, dc);
    origin = {static_cast<int16_t>(LOWORD(org)), static_cast<int16_t>(HIWORD(org))};
    return {static_cast<int16_t>(LOWORD(ext)), static_cast<int16_t>(HIWORD(ext)), View.Drw};
}

void TGazmorWindow::Paint(HDC dc, PAINTSTRUCT&) {
    if (!Doc.MapMeta && !InPass) drawStartHint(HWindow, dc);
    {
        TCursorScope cursor(WaitCursor);
        PrepareMetaFile(dc, &Doc.MapPict, View.MapWidth, View.MapHeight);
        if (MapCentred()) CentreViewport(dc, View.MapWidth, View.MapHeight);
        if (Doc.MapMeta) PlayMetaFile(dc, Doc.MapMeta);
    }
    // Children are not clipped out of the parent: bring the read-out back on top.
    if (Params.ShowDim && DimWin) InvalidateRect(DimWin->HWindow, nullptr, TRUE);
}

void TGazmorWindow::WMSize(TMessage&) {
    RECT client{};
    GetClientRect(HWindow, &client);
    View.MapWidth = client.right;
    View.MapHeight = client.bottom;
    // The start hint stays in the middle: the whole window is painted again.
    if (!Doc.MapMeta && !InPass) InvalidateRect(HWindow, nullptr, TRUE);
    if (!Params.ShowDim) return;
    MakeDimWin();
    if (DimWin) SizeChild();
}
