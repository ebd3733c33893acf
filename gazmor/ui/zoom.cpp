// Mouse selection of a zoom rectangle and the five Draw commands.
#include <algorithm>

#include "params/numtext.h"
#include "render/satview.h"
#include "ui/gazmor.h"
#include "ui/invrect.h"

namespace {

// The cursor position of a mouse message, signed: a captured drag may leave
// the client area.
int16_t mouseX(const TMessage& msg) { return static_cast<int16_t>(msg.LP.Lo); }
int16_t mouseY(const TMessage& msg) { return static_cast<int16_t>(msg.LP.Hi); }

}  // namespace

void TGazmorWindow::WMLButtonDown(TMessage& msg) {
    if (!MapMeta) return;
    const int16_t x = mouseX(msg), y = mouseY(msg);
    DragRect[0] = DragRect[2] = x;
    DragRect[1] = DragRect[3] = y;
    delete InvRect;
    if (HasZoomRect) {
        // Erase the outline of the earlier selection, then follow the new drag.
        InvRect = new TInvertRect(ZoomRect[0], ZoomRect[1], ZoomRect[2], ZoomRect[3]);
        HDC dc = GetDC(HWindow);
        InvRect->Invert(dc);
        ReleaseDC(HWindow, dc);
        InvRect->Set(DragRect[0], DragRect[1], DragRect[2], DragRect[3]);
        HasZoomRect = 0;
    } else {
        InvRect = new TInvertRect(x, y, x, y);
    }
    SetCapture(HWindow);
    IsDragging = 1;
}

void TGazmorWindow::WMMouseMove(TMessage& msg) {
    if (!IsDragging) return;
    DragRect[2] = mouseX(msg);
    DragRect[3] = mouseY(msg);
    HDC dc = GetDC(HWindow);
    InvRect->Move(dc, DragRect[0], DragRect[1], DragRect[2], DragRect[3]);
    ReleaseDC(HWindow, dc);
}

void TGazmorWindow::WMLButtonUp(TMessage& msg) {
    if (!IsDragging) return;
    // The outline stays on the screen as the mark of the selection.
    delete InvRect;
    InvRect = nullptr;
    const int16_t x = mouseX(msg), y = mouseY(msg);
    const int16_t left = std::min(DragRect[0], x), right = std::max(DragRect[0], x);
    const int16_t top = std::min(DragRect[1], y), bottom = std::max(DragRect[1], y);
    DragRect[0] = ZoomRect[0] = left;
    DragRect[1] = ZoomRect[1] = top;
    DragRect[2] = ZoomRect[2] = right;
    DragRect[3] = ZoomRect[3] = bottom;
    ReleaseCapture();
    IsDragging = 0;
    HasZoomRect = (left == right && top == bottom) ? 0 : 1;
}

namespace {

// The Drw bounds into the bound texts, for GetDlgPlt to limit and normalise.
void putbounds(TGazmorWindow& w) {
    putnumtext(w.ParamBlockA.WestText, w.DrwWest);
    putnumtext(w.ParamBlockA.NorthText, w.DrwNorth);
    putnumtext(w.ParamBlockA.EastText, w.DrwEast);
    putnumtext(w.ParamBlockA.SouthText, w.DrwSouth);
}

// After the Drw bounds changed: outside Satellite View the texts follow
// them (there they are geographic bounds); the satellite needs its horizon.
void followbounds(TGazmorWindow& w) {
    if (w.MapOption != ProjSatellite) {
        putbounds(w);
    } else {
        w.SatView->getHorzLim();
    }
}

}  // namespace

void TGazmorWindow::CMDrawMap(TMessage&) {
    GetDlgPlt();
    if (MapOption == ProjSatellite) {
        const double h = SatView->getHorzLim();
        DrwWest = -h;
        DrwNorth = h;
        DrwEast = h;
        DrwSouth = -h;
    } else {
        DrwWest = LimWest;
        DrwNorth = LimNorth;
        DrwEast = LimEast;
        DrwSouth = LimSouth;
    }
    CanZoomBack = 0;
    DrwMap();
}

namespace {

// Beyond this a pixel coordinate could no longer be told from one that was
// cut to 32 bits, and lines would be clipped in the wrong direction; the
// margin lets the window grow before a Redraw.
constexpr double PixelReach = 1 << 30;

bool inreach(double v) { return v > -PixelReach && v < PixelReach; }

// Whether the drawing can scale the whole globe with `area` as its bounds:
// not a selection without width or height, nor one wholly beyond the
// Mercator rows (above 85 degrees or below -85), nor one so deep that the
// far side of the globe leaves the 32-bit pixel range.
bool drawable(TGazmorWindow& w, const dRect& area) {
    if (w.MapOption == ProjSatellite) {
        const double h = w.SatView->getHorzLim();
        const double spanX = area.right - area.left, spanY = area.top - area.bottom;
        for (double a : {-h, h}) {
            if (!inreach(w.MapWidth * (a - area.left) / spanX) ||
                !inreach(w.MapHeight * (area.top - a) / spanY))
                return false;
        }
        return true;
    }
    // The last minute of latitude before each pole, which the Mercator
    // ordinate still reaches.
    constexpr double NearPole = 90 - 1 / 60.0;
    for (double lon : {-180.0, 180.0}) {
        for (double lat : {-NearPole, NearPole}) {
            int32_t x = 0, y = 0;
            w.ScaleCoods(x, y, lon, area.left, area.right, lat, area.bottom, area.top);
            if (!inreach(x) || !inreach(y)) return false;
        }
    }
    return true;
}

}  // namespace

void TGazmorWindow::CMZoomIn(TMessage&) {
    dRect area{DrwWest, DrwNorth, DrwEast, DrwSouth};
    const RECT pixels{ZoomRect[0], ZoomRect[1], ZoomRect[2], ZoomRect[3]};
    UnScaleRect(area, pixels);
    if (area.left == area.right || area.top == area.bottom || !drawable(*this, area)) {
        // A selection that gives no area to scale onto the window: drop it
        // and keep the map, its bounds and the zoom history.
        HDC dc = GetDC(HWindow);
        TInvertRect(ZoomRect[0], ZoomRect[1], ZoomRect[2], ZoomRect[3]).Invert(dc);
        ReleaseDC(HWindow, dc);
        HasZoomRect = 0;
        MessageBeep(0);
        return;
    }
    BackWest = DrwWest;
    BackNorth = DrwNorth;
    BackEast = DrwEast;
    BackSouth = DrwSouth;
    DrwWest = area.left;
    DrwNorth = area.top;
    DrwEast = area.right;
    DrwSouth = area.bottom;
    followbounds(*this);
    // Outside Satellite View the texts are normalised twice before the pass.
    if (MapOption != ProjSatellite) GetDlgPlt();
    GetDlgPlt();
    CanZoomBack = 1;
    DrwMap();
}

void TGazmorWindow::CMZoomBack(TMessage&) {
    DrwWest = BackWest;
    DrwNorth = BackNorth;
    DrwEast = BackEast;
    DrwSouth = BackSouth;
    followbounds(*this);
    GetDlgPlt();
    CanZoomBack = 0;
    DrwMap();
}

void TGazmorWindow::CMZoomOut(TMessage&) {
    // Twice the width and height about the same centre, not limited: the
    // earth is drawn smaller with empty margins.
    const double dx = (DrwEast - DrwWest) / 2;
    const double dy = (DrwNorth - DrwSouth) / 2;
    DrwWest -= dx;
    DrwEast += dx;
    DrwSouth -= dy;
    DrwNorth += dy;
    followbounds(*this);
    GetDlgPlt();
    CanZoomBack = 0;
    DrwMap();
}

void TGazmorWindow::CMRedraw(TMessage&) {
    if (MapOption == ProjSatellite) SatView->getHorzLim();
    DrwMap();
}
