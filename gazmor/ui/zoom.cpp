// Mouse selection of a zoom rectangle and the five Draw commands.
#include <algorithm>

#include "model/numtext.h"
#include "render/satview.h"
#include "ui/gazmor.h"
#include "ui/invrect.h"
#include "ui/window_dc.h"

namespace {

// The cursor position of a mouse message, signed: a captured drag may leave
// the client area.
int16_t mouseX(const TMessage& msg) { return static_cast<int16_t>(msg.LP.Lo); }
int16_t mouseY(const TMessage& msg) { return static_cast<int16_t>(msg.LP.Hi); }

}  // namespace

void TGazmorWindow::WMLButtonDown(TMessage& msg) {
    if (!Doc.MapMeta) return;
    const int16_t x = mouseX(msg), y = mouseY(msg);
    DragRect[0] = DragRect[2] = x;
    DragRect[1] = DragRect[3] = y;
    delete InvRect;
    if (HasZoomRect) {
        // Erase the outline of the earlier selection, then follow the new drag.
        InvRect = new TInvertRect(ZoomRect[0], ZoomRect[1], ZoomRect[2], ZoomRect[3]);
        InvRect->Invert(TWindowDC(HWindow));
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
    InvRect->Move(TWindowDC(HWindow), DragRect[0], DragRect[1], DragRect[2], DragRect[3]);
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

// Geographic bounds into the bound texts, for GetDlgPlt to limit and normalise.
void putbounds(TGazmorWindow& w, const Bounds& drawn) {
    ParamBlockA& a = w.Params.ParamBlockA;
    putnumtext(a.WestText, drawn.west);
    putnumtext(a.NorthText, drawn.north);
    putnumtext(a.EastText, drawn.east);
    putnumtext(a.SouthText, drawn.south);
}

// After the Drw bounds changed: the texts follow them, in geographic bounds;
// the satellite's do not, and it needs its horizon.
void followbounds(TGazmorWindow& w) {
    TProjection& projection = w.projection();
    Bounds geographic;
    if (projection.geographicBounds(w.View.Drw, geographic)) {
        putbounds(w, geographic);
    } else {
        projection.refresh();
    }
}

}  // namespace

void TGazmorWindow::CMDrawMap(TMessage&) {
    GetDlgPlt();
    View.Drw = projection().fullView(Params.Lim);
    CanZoomBack = 0;
    DrwMap();
}

void TGazmorWindow::CMZoomIn(TMessage&) {
    // The selection on the map shown, wherever it lies in the window.
    POINT at;
    const TMapView shown = shownMap(at);
    const RECT pixels{int16_t(ZoomRect[0] - at.x), int16_t(ZoomRect[1] - at.y),
                      int16_t(ZoomRect[2] - at.x), int16_t(ZoomRect[3] - at.y)};
    TProjection& proj = projection();
    const TMapView area{shown.MapWidth, shown.MapHeight, proj.UnScaleRect(shown, pixels)};
    // A selection without width or height gives no area to scale onto the
    // window; nor does one wholly beyond the Mercator rows, or one so deep
    // that the far side of the globe leaves the pixel range.
    if (area.Drw.west == area.Drw.east || area.Drw.north == area.Drw.south ||
        !proj.drawable(area)) {
        // A selection that gives no area to scale onto the window: drop it
        // and keep the map, its bounds and the zoom history.
        TInvertRect(ZoomRect[0], ZoomRect[1], ZoomRect[2], ZoomRect[3]).Invert(TWindowDC(HWindow));
        HasZoomRect = 0;
        MessageBeep(0);
        return;
    }
    Back = View.Drw;
    View.Drw = area.Drw;
    followbounds(*this);
    // Where the bounds are geographic the texts are normalised twice before
    // the pass.
    if (proj.geographic()) GetDlgPlt();
    GetDlgPlt();
    CanZoomBack = 1;
    DrwMap();
}

void TGazmorWindow::CMZoomBack(TMessage&) {
    View.Drw = Back;
    followbounds(*this);
    GetDlgPlt();
    CanZoomBack = 0;
    DrwMap();
}

void TGazmorWindow::CMZoomOut(TMessage&) {
    // Twice the width and height about the same centre, not limited: the
    // earth is drawn smaller with empty margins.
    Bounds& drawn = View.Drw;
    const double dx = drawn.width() / 2;
    const double dy = drawn.height() / 2;
    drawn.west -= dx;
    drawn.east += dx;
    drawn.south -= dy;
    drawn.north += dy;
    followbounds(*this);
    GetDlgPlt();
    CanZoomBack = 0;
    DrwMap();
}

void TGazmorWindow::CMRedraw(TMessage&) {
    projection().refresh();
    DrwMap();
}
