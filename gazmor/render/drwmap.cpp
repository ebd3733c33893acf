// The drawing pass: the map is cleared (kept for Undo), then every selected
// layer is drawn at once into the window and into a memory metafile, which
// becomes the current map.
//
//   DrwMap   the pass: surfaces, picture size, layer order grid, points, border
//   ClrWin   the current map into the undo slot, the window emptied
//   StrMap   one point layer as polylines
#include <cstdio>
#include <cstdlib>

#include "render/crossing.h"
#include "render/pointfile.h"
#include "render/satview.h"
#include "ui/cursor.h"
#include "ui/gazmor.h"

namespace {

// The picture's physical size on the screen, in 0.01 mm.
LONG hundredths(HDC dc, int size, int res, int16_t pixels) {
    return static_cast<LONG>(int64_t{GetDeviceCaps(dc, size)} * pixels * 100 /
                             GetDeviceCaps(dc, res));
}

}  // namespace

void TGazmorWindow::DrwMap() {
    GetDlgPlt();
    ClrWin();
    HDC rec = CreateMetaFile(nullptr);
    if (!rec) {
        MessageBox(HWindow, "Cannot Open MetaFile", "Gazmor", MB_OK);
        return;
    }
    HDC win = GetDC(HWindow);
    MapPict.mm = MM_ANISOTROPIC;
    MapPict.xExt = hundredths(win, HORZSIZE, HORZRES, MapWidth);
    MapPict.yExt = hundredths(win, VERTSIZE, VERTRES, MapHeight);
    PrepareMetaFile(win, &MapPict);
    SetWindowExt(win, MapWidth, MapHeight);
    SetWindowExt(rec, MapWidth, MapHeight);
    IsChanged = 1;
    GetAsyncKeyState(VK_ESCAPE);  // a press from before the pass does not count
    StopDraw = 0;

    SetPen(PS_DOT, Layers[LayerGrid].Width, Layers[LayerGrid].Color);
    if (Layers[LayerGrid].Show) StrGrid(rec, win, LayerGrid);
    for (int i = 0; i < PointLayerCount; ++i) {
        if (StopDraw) {
            StopDraw = 0;
            break;
        }
        SetPen(PS_SOLID, Layers[i].Width, Layers[i].Color);
        if (Layers[i].Show) StrMap(rec, win, i);
    }
    SetPen(PS_SOLID, Layers[LayerBorder].Width, Layers[LayerBorder].Color);
    if (Layers[LayerBorder].Show) StrBorder(rec, win, LayerBorder);

    MapMeta = CloseMetaFile(rec);
    DrawnOption = MapOption;
    ReleaseDC(HWindow, win);
    ReleaseRetiredPen();
}

void TGazmorWindow::ClrWin() {
    if (UndoPict.hMF) DeleteMetaFile(UndoPict.hMF);
    UndoPict = {MapMeta, MapPict.mm, MapPict.xExt, MapPict.yExt};
    MapMeta = 0;
    UndoParams.ParamBlockA = ParamBlockA;
    UndoParams.ParamBlockB = ParamBlockB;
    UndoParams.DrwWest = DrwWest;
    UndoParams.DrwNorth = DrwNorth;
    UndoParams.DrwEast = DrwEast;
    UndoParams.DrwSouth = DrwSouth;
    DrawnOption = -1;
    IsChanged = 0;
    HasZoomRect = 0;
    InvalidateRect(HWindow, nullptr, TRUE);
    SendMessage(HWindow, WM_PAINT, 0, 0);
}

void TGazmorWindow::StrMap(HDC rec, HDC win, int layer) {
    TCursorScope cursor(WaitCursor);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
    TPointFile file(DataFiles[layer]);
    if (!file.isOpen()) {
        char text[48];
        std::snprintf(text, sizeof text, "Cannot open file \"%.11s\".", DataFiles[layer]);
        MessageBox(HWindow, text, "Gazmor", MB_OK);
        return;
    }

    int16_t prevCode = 0, prevLon = -360;
    bool prevVisible = false;
    int32_t px = -1, py = -1, cx = -1, cy = -1;
    common::PointRecord r;
    while (file.next(r)) {
        if (GetAsyncKeyState(VK_ESCAPE) &&
            MessageBox(HWindow, "Do you want to stop drawing?", "Drawing Map",
                       MB_ICONQUESTION | MB_YESNO) == IDYES) {
            StopDraw = 1;
            return;
        }
        if (r.Code < MinRank) continue;
        const double lon = r.Lon / 60.0, lat = r.Lat / 60.0;
        const bool visible = MapOption != ProjSatellite || SatView->isVisible(lat, lon);
        if (visible) ScaleCoods(cx, cy, lon, DrwWest, DrwEast, lat, DrwSouth, DrwNorth);
        // A line never continues across a jump of more than 180 degrees of
        // longitude, nor from a point beyond the horizon.
        const int jump = std::abs(static_cast<int16_t>(prevLon - r.Lon));
        const bool connect = !common::startsLine(r.Code) && prevVisible && jump <= 10800;
        if (!connect) {
            // A line start with nothing joined to it is shown as a dot.
            if (common::startsLine(prevCode) && prevVisible && InWin(px, py))
                AddDot(rec, win, px, py, layer);
            px = cx;
            py = cy;
        }
        if (connect && cx == px && cy == py) {
            // on the previous point's pixel: nothing to draw
        } else if (visible && InWin(cx, cy)) {
            if (prevVisible && !InWin(px, py)) {
                IntrPnt(cx, cy, px, py);
                AddPnt(rec, win, px, py, 0, layer);
            }
            AddPnt(rec, win, cx, cy, connect, layer);
        } else if (prevVisible && InWin(px, py)) {
            IntrPnt(cx, cy, px, py);
            AddPnt(rec, win, px, py, connect, layer);
        } else if (connect && visible) {
            int32_t ax = px, ay = py, bx = cx, by = cy;
            if (clipcrossing(MapWidth, MapHeight, ax, ay, bx, by)) {
                AddPnt(rec, win, ax, ay, 0, layer);
                AddPnt(rec, win, bx, by, 1, layer);
            }
        }
        prevCode = r.Code;
        prevLon = r.Lon;
        px = cx;
        py = cy;
        prevVisible = visible;
    }
}
