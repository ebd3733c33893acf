// The drawing pass: the map is cleared (kept for Undo), then every selected
// layer is drawn at once into the window and into a memory metafile, which
// becomes the current map.
//
//   DrwMap   the pass: surfaces, picture size, layer order grid, points, border
//   ClrWin   the current map into the undo slot, the window emptied
//   StrMap   one point layer as polylines
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "gdi/metafile.h"
#include "render/angular_pixels.h"
#include "render/crossing.h"
#include "render/layer_mark.h"
#include "render/minute_pixels.h"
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

// About the bytes the picture will take, so that its records are never
// copied as it grows: the maps measured took under 7 a record read, grid
// and border a little more. Only address space is taken until the records
// fill it, and never more than a picture can hold.
size_t expectedPictureBytes(const TGazmorWindow& w) {
    uintmax_t records = 0;
    for (int i = 0; i < PointLayerCount; ++i) {
        if (!w.Layers[i].Show) continue;
        std::error_code error;
        const uintmax_t bytes = std::filesystem::file_size(w.DataFiles[i], error);
        if (!error) records += bytes / common::kPointRecordSize;
    }
    constexpr uintmax_t kMost = uintmax_t{1} << 31;
    return static_cast<size_t>(std::min(kMost, (256 << 10) + 8 * records));
}

}  // namespace

void TGazmorWindow::DrwMap() {
    GetDlgPlt();
    InPass = 1;
    ClrWin();
    HDC rec = CreateMetaFile(nullptr);
    if (!rec) {
        InPass = 0;
        InvalidateRect(HWindow, nullptr, TRUE);
        MessageBox(HWindow, "Cannot Open MetaFile", "Gazmor", MB_OK);
        return;
    }
    gdi::reserveMetafile(rec, expectedPictureBytes(*this));
    HDC win = GetDC(HWindow);
    MapPict.mm = MM_ANISOTROPIC;
    MapPict.xExt = hundredths(win, HORZSIZE, HORZRES, MapWidth);
    MapPict.yExt = hundredths(win, VERTSIZE, VERTRES, MapHeight);
    PrepareMetaFile(win, &MapPict);
    SetWindowExt(win, MapWidth, MapHeight);
    SetWindowExt(rec, MapWidth, MapHeight);
    IsChanged = 1;
    SetTitle();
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
    InPass = 0;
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
    SetTitle();
    HasZoomRect = 0;
    InvalidateRect(HWindow, nullptr, TRUE);
    SendMessage(HWindow, WM_PAINT, 0, 0);
}

namespace {

// ScaleCoods between the window's bounds, on copies of the pixel, so that
// the record loop's positions stay in registers.
void scaled(TGazmorWindow& w, int32_t& x, int32_t& y, double lon, double lat) {
    int32_t sx = x, sy = y;
    w.ScaleCoods(sx, sy, lon, w.DrwWest, w.DrwEast, lat, w.DrwSouth, w.DrwNorth);
    x = sx;
    y = sy;
}

// Where a record falls on the map: false when it cannot be seen, else its
// pixel. One kind for each projection, chosen once a layer, so the record
// loop makes no projection switch and no call through a pointer.
struct FlatPlace {
    TGazmorWindow& w;
    TMinutePixels::Lookup pixels;
    bool operator()(const common::PointRecord& r, int32_t& x, int32_t& y) const {
        if (!pixels.find(r.Lon, r.Lat, x, y)) scaled(w, x, y, r.Lon / 60.0, r.Lat / 60.0);
        return true;
    }
};

// A visible point by the cheaper formulas where they cannot miss the pixel,
// else by the exact chain.
struct SatellitePlace {
    TGazmorWindow& w;
    TAngularPixels pixels;
    explicit SatellitePlace(TGazmorWindow& window)
        : w(window),
          pixels(w.MapWidth, w.MapHeight, w.DrwWest, w.DrwNorth, w.DrwEast, w.DrwSouth) {}
    bool operator()(const common::PointRecord& r, int32_t& x, int32_t& y) const {
        TSatView& sat = *w.SatView;
        if (!sat.isVisibleAtMinutes(r.Lat, r.Lon)) return false;
        if (!pixels.find(sat, x, y)) scaled(w, x, y, sat.pointLon, sat.pointLat);
        return true;
    }
};

// A projection number the others do not know: every point is seen and
// ScaleCoods leaves it where it was.
struct OtherPlace {
    TGazmorWindow& w;
    bool operator()(const common::PointRecord& r, int32_t& x, int32_t& y) const {
        scaled(w, x, y, r.Lon / 60.0, r.Lat / 60.0);
        return true;
    }
};

// The flat map's pixels of every minute, made again when the map's
// projection, size or bounds have changed since the last layer drawn.
const TMinutePixels& minutePixels(TGazmorWindow& w) {
    const TMapFrame frame{w.MapOption, w.MapWidth, w.MapHeight, w.DrwWest,
                          w.DrwNorth,  w.DrwEast,  w.DrwSouth};
    if (!w.MinutePixels || w.MinutePixels->frame() != frame) {
        w.MinutePixels = std::make_unique<TMinutePixels>(
            frame,
            [&w](double lon, double lat, int32_t& x, int32_t& y) { scaled(w, x, y, lon, lat); });
    }
    return *w.MinutePixels;
}

// The records of one layer as polylines, until the file ends or the user
// stops the pass; false when stopped.
template <class Place>
bool strokeRecords(TGazmorWindow& w, TPointFile& file, HDC rec, HDC win, int layer, Place place) {
    const int16_t minRank = w.MinRank;
    int16_t prevCode = 0, prevLon = -360;
    bool prevVisible = false;
    int32_t px = -1, py = -1, cx = -1, cy = -1;
    // Where the segment from cur leaves or enters the map, on copies (as in
    // scaled).
    const auto edge = [&w](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        w.IntrPnt(x1, y1, x2, y2);
        return std::pair{x2, y2};
    };
    common::PointRecord r;
    while (file.next(r)) {
        if (GetAsyncKeyState(VK_ESCAPE) &&
            MessageBox(w.HWindow, "Do you want to stop drawing?", "Drawing Map",
                       MB_ICONQUESTION | MB_YESNO) == IDYES)
            return false;
        if (r.Code < minRank) continue;
        const bool visible = place(r, cx, cy);
        // A line never continues across a jump of more than 180 degrees of
        // longitude, nor from a point beyond the horizon.
        const int jump = std::abs(static_cast<int16_t>(prevLon - r.Lon));
        const bool connect = !common::startsLine(r.Code) && prevVisible && jump <= 10800;
        if (!connect) {
            // A line start with nothing joined to it is shown as a dot.
            if (common::startsLine(prevCode) && prevVisible && w.InWin(px, py))
                w.AddDot(rec, win, px, py, layer);
            px = cx;
            py = cy;
        }
        if (connect && cx == px && cy == py) {
            // on the previous point's pixel: nothing to draw
        } else if (visible && w.InWin(cx, cy)) {
            if (prevVisible && !w.InWin(px, py)) {
                const auto [ex, ey] = edge(cx, cy, px, py);
                w.AddPnt(rec, win, ex, ey, 0, layer);
            }
            w.AddPnt(rec, win, cx, cy, connect, layer);
        } else if (prevVisible && w.InWin(px, py)) {
            const auto [ex, ey] = edge(cx, cy, px, py);
            w.AddPnt(rec, win, ex, ey, connect, layer);
        } else if (connect && visible) {
            int32_t ax = px, ay = py, bx = cx, by = cy;
            if (clipcrossing(w.MapWidth, w.MapHeight, ax, ay, bx, by)) {
                w.AddPnt(rec, win, ax, ay, 0, layer);
                w.AddPnt(rec, win, bx, by, 1, layer);
            }
        }
        prevCode = r.Code;
        prevLon = r.Lon;
        px = cx;
        py = cy;
        prevVisible = visible;
    }
    return true;
}

}  // namespace

void TGazmorWindow::StrMap(HDC rec, HDC win, int layer) {
    TCursorScope cursor(WaitCursor);
    markLayer(rec, layer);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
    TPointFile file(DataFiles[layer]);
    if (!file.isOpen()) {
        char text[48];
        std::snprintf(text, sizeof text, "Cannot open file \"%.11s\".", DataFiles[layer]);
        MessageBox(HWindow, text, "Gazmor", MB_OK);
        return;
    }
    bool finished;
    switch (MapOption) {
        case ProjEquirect:
        case ProjMercator:
            finished = strokeRecords(*this, file, rec, win, layer,
                                     FlatPlace{*this, minutePixels(*this).lookup()});
            break;
        case ProjSatellite:
            finished = strokeRecords(*this, file, rec, win, layer, SatellitePlace(*this));
            break;
        default: finished = strokeRecords(*this, file, rec, win, layer, OtherPlace{*this}); break;
    }
    if (!finished) StopDraw = 1;
}
