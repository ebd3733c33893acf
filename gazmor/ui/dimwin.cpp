// The dimension read-out window and its placement by the main window.
#include "ui/dimwin.h"

#include <cstdio>
#include <cstring>

#include "ui/gazmor.h"
#include "user/hooks.h"

// Creates a bordered child window of zero size, which the main window later places and fills. On a
// resize MakeDimWin comes first, then SizeChild, which works out the next map's size, moves the
// child and hands the text to DrwWindow. That text stays in DimText, from which Paint draws it
// again at each repaint.
TDimWindow::TDimWindow(TWindowsObject* parent, LPCSTR title) : TWindow(parent, title) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    Attr.X = Attr.Y = Attr.W = Attr.H = 0;
}

// The read-out is what gazmor-auto's `readout` prints.
void TDimWindow::SetupWindow() {
    TWindow::SetupWindow();
    user::setReadoutWindow(HWindow);
}

LPCSTR TDimWindow::GetClassName() { return "GazmorDim:CHILD"; }

void TDimWindow::GetWindowClass(WNDCLASS& cls) {
    TWindow::GetWindowClass(cls);
    cls.hCursor = LoadCursor(0, IDC_ARROW);
}

void TDimWindow::DrwWindow(const char* text) {
    std::snprintf(DimText, sizeof DimText, "%s", text);
    // The window text carries the read-out for anyone who reads it back.
    SetWindowText(HWindow, DimText);
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TDimWindow::Paint(HDC dc, PAINTSTRUCT&) {
    RECT client{};
    GetClientRect(HWindow, &client);
    DrawText(dc, DimText, -1, &client, DT_SINGLELINE | DT_CENTER);
}

// Does nothing once DimWin is set, so every resize may call it.
void TGazmorWindow::MakeDimWin() {
    if (!DimWin)
        DimWin = static_cast<TDimWindow*>(GetModule()->MakeWindow(new TDimWindow(this, nullptr)));
}

// Needs a non-null DimWin, since it moves that window and writes to it.
void TGazmorWindow::SizeChild() {
    // Doubles keep the fractions in the divisions below.
    HDC dc = GetDC(HWindow);
    const double horzSize = GetDeviceCaps(dc, HORZSIZE);
    const double horzRes = GetDeviceCaps(dc, HORZRES);
    const double vertSize = GetDeviceCaps(dc, VERTSIZE);
    const double vertRes = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(HWindow, dc);

    // The size of the next map, at its true proportions where it keeps them.
    TProjection& p = projection();
    const TMapView next = Params.keepsProportions() ? fitted(View, p.aspect(p.fullView(Params.Lim)))
                                                    : View;
    char text[sizeof DimWin->DimText];
    switch (Params.DimUnits) {
        // With 320 mm across 1280 pixels, a map 640 pixels wide is 160.0 mm or 6.30 in.
        case UnitInches:
            std::snprintf(text, sizeof text, "%.2lf by %.2lf in",
                          next.MapWidth * horzSize / horzRes / 25.4,
                          next.MapHeight * vertSize / vertRes / 25.4);
            break;
        case UnitMm:
            std::snprintf(text, sizeof text, "%.1lf by %.1lf mm",
                          next.MapWidth * horzSize / horzRes, next.MapHeight * vertSize / vertRes);
            break;
        default:
            std::snprintf(text, sizeof text, "%d by %d px", next.MapWidth, next.MapHeight);
            break;
    }

    const int16_t MapWidth = View.MapWidth, MapHeight = View.MapHeight;
    // The extra 1 pushes the bottom edge one pixel past the client area, as it does the right edge
    // below: width 120 in 640 gives x = 521 and a right edge at 641.
    const int16_t y = static_cast<int16_t>(MapHeight - DimHeight + 1);
    const auto need = static_cast<int16_t>(
        (static_cast<int>(std::strlen(text)) + 2) * DimCharWidth + DimFrameWidth);
    // A text wider than the window gets the window's width, which keeps x at 1 or more.
    const int16_t width = need > MapWidth ? MapWidth : need;
    const int16_t x = static_cast<int16_t>(MapWidth - width + 1);
    MoveWindow(DimWin->HWindow, x, y, width, DimHeight, TRUE);
    DimWin->DrwWindow(text);
}
