// The generated layers: the latitude/longitude grid and the border (frame,
// equator and prime meridian), with the horizon outline in Satellite View.
#include <algorithm>
#include <cmath>

#include "render/crossing.h"
#include "render/horizon.h"
#include "render/layer_mark.h"
#include "render/pixel.h"
#include "render/satview.h"
#include "ui/cursor.h"
#include "ui/gazmor.h"

namespace {

// A line drawn sample by sample, broken behind the horizon and clipped at
// the map's edge. A previous x of -1 means there is no previous sample.
class SampledLine {
public:
    SampledLine(TGazmorWindow& w, HDC rec, HDC win)
        : w_(w), rec_(rec), win_(win), bends_(zoomedSatellite(w)) {}

    // The next sample of the line. The curves of a satellite view bend
    // between samples by a small part of a pixel on the whole disc, but by
    // many pixels once it is zoomed in: there a stretch that comes near the
    // map is halved until its chord is short.
    void follow(double lat, double lon) {
        if (bends_ && hasLast_) {
            split(lastLat_, lastLon_, lat, lon, 0);
        } else {
            sample(lat, lon);
        }
        lastLat_ = lat;
        lastLon_ = lon;
        hasLast_ = true;
    }

    void sample(double lat, double lon) {
        if (w_.MapOption == ProjSatellite && !w_.SatView->isVisible(lat, lon)) {
            connect_ = false;
            px_ = -1;
            hasPrev_ = false;
            return;
        }
        int32_t x = 0, y = 0;
        w_.ScaleCoods(x, y, lon, w_.DrwWest, w_.DrwEast, lat, w_.DrwSouth, w_.DrwNorth);
        if (w_.InWin(x, y)) {
            if (!w_.InWin(px_, py_) && px_ != -1) {
                w_.IntrPnt(x, y, px_, py_);
                w_.AddPnt(rec_, win_, px_, py_, 0, LayerGrid);
                connect_ = true;
            }
            w_.AddPnt(rec_, win_, x, y, connect_, LayerGrid);
            connect_ = true;
        } else {
            if (w_.InWin(px_, py_)) {
                w_.IntrPnt(x, y, px_, py_);
                w_.AddPnt(rec_, win_, px_, py_, 1, LayerGrid);
            } else if (hasPrev_) {
                crossing(x, y);
            }
            connect_ = false;
        }
        px_ = x;
        py_ = y;
        hasPrev_ = true;
    }

private:
    static bool zoomedSatellite(TGazmorWindow& w) {
        return w.MapOption == ProjSatellite && w.DrwEast - w.DrwWest < 2 * w.SatView->getHorzLim();
    }

    bool pixel(double lat, double lon, int32_t& x, int32_t& y) {
        if (!w_.SatView->isVisible(lat, lon)) return false;
        w_.ScaleCoods(x, y, lon, w_.DrwWest, w_.DrwEast, lat, w_.DrwSouth, w_.DrwNorth);
        return true;
    }

    void split(double lat0, double lon0, double lat1, double lon1, int depth) {
        constexpr double ShortChord = 16;  // pixels
        int32_t x0, y0, x1, y1;
        if (depth < 48 && pixel(lat0, lon0, x0, y0) && pixel(lat1, lon1, x1, y1)) {
            const double length = std::hypot(double(x1) - x0, double(y1) - y0);
            // The curve strays from its chord by well under a quarter of it.
            const double slack = length / 4;
            const bool near =
                std::max(x0, x1) + slack >= 0 && std::min(x0, x1) - slack < w_.MapWidth &&
                std::max(y0, y1) + slack >= 0 && std::min(y0, y1) - slack < w_.MapHeight;
            if (length > ShortChord && near) {
                const double lat = (lat0 + lat1) / 2, lon = (lon0 + lon1) / 2;
                split(lat0, lon0, lat, lon, depth + 1);
                split(lat, lon, lat1, lon1, depth + 1);
                return;
            }
        }
        sample(lat1, lon1);
    }

    // Both ends off the map: the part between them that crosses it.
    void crossing(int32_t x, int32_t y) {
        int32_t ax = px_, ay = py_;
        if (!clipcrossing(w_.MapWidth, w_.MapHeight, ax, ay, x, y)) return;
        w_.AddPnt(rec_, win_, ax, ay, 0, LayerGrid);
        w_.AddPnt(rec_, win_, x, y, 1, LayerGrid);
    }

    TGazmorWindow& w_;
    HDC rec_, win_;
    int32_t px_ = -1, py_ = -1;
    bool connect_ = false;
    bool hasPrev_ = false;  // a visible sample came before, wherever it lies
    const bool bends_;
    double lastLat_ = 0, lastLon_ = 0;
    bool hasLast_ = false;
};

// Where the grid and the frame run. The limits are rounded to two decimals
// and widened to a degree, so after a zoom they may reach far beyond the
// map: the lines then run over the drawing bounds instead, cut to the globe
// (or to the limits where those stick out beyond it). When the drawing
// bounds are the limits, as for every unzoomed map, the extent is exactly
// the limits. In Satellite View the drawing bounds are angles, and the lines
// cover the limits (the whole globe).
struct Extent {
    double west, north, east, south;
    bool empty() const { return !(west < east && south < north); }
};

Extent extent(const TGazmorWindow& w) {
    if (w.MapOption == ProjSatellite) return {w.LimWest, w.LimNorth, w.LimEast, w.LimSouth};
    const double pole = w.MapOption == ProjMercator ? 85 : 90;
    return {std::max(w.DrwWest, std::min(w.LimWest, -180.0)),
            std::min(w.DrwNorth, std::max(w.LimNorth, pole)),
            std::min(w.DrwEast, std::max(w.LimEast, 180.0)),
            std::max(w.DrwSouth, std::min(w.LimSouth, -pole))};
}

struct Steps {
    double lat, lon;  // along a meridian, along a parallel
};

// Straight lines need their two ends only; the curves of the satellite view
// are followed in steps of a tenth of the spacing, kept to 0.5..2 degrees.
Steps sampling(const TGazmorWindow& w, const Extent& area) {
    if (w.MapOption != ProjSatellite) return {area.north - area.south, area.east - area.west};
    auto step = [](int16_t spacing) { return std::max(std::min(spacing / 10.0, 2.0), 0.5); };
    return {step(w.GridLatStep), step(w.GridLonStep)};
}

// The last sample survives the rounding of the repeated additions.
double reach(double end, double step) { return end + step / 10000.0; }

// One meridian from the south of the extent to its north, and one parallel
// from west to east; `go` runs before each sample and may end the line.
template <class Go>
void meridian(SampledLine line, const Extent& area, double lon, double latStep, Go go) {
    for (double lat = area.south; lat <= reach(area.north, latStep) && go(); lat += latStep)
        line.follow(lat, lon);
}

template <class Go>
void parallel(SampledLine line, const Extent& area, double lat, double lonStep, Go go) {
    for (double lon = area.west; lon <= reach(area.east, lonStep) && go(); lon += lonStep)
        line.follow(lat, lon);
}

}  // namespace

void TGazmorWindow::StrGrid(HDC rec, HDC win, int layer) {
    const Extent area = extent(*this);
    const Steps steps = sampling(*this, area);
    markLayer(rec, layer);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
    TCursorScope cursor(WaitCursor);

    // Polled before every sample; a Yes ends the grid after the sample
    // asked about.
    auto go = [this] {
        if (StopDraw) return false;
        if (GetAsyncKeyState(VK_ESCAPE) &&
            MessageBox(HWindow, "Do you want to terminate?", "Draw Map",
                       MB_ICONQUESTION | MB_YESNO) == IDYES)
            StopDraw = 1;
        return true;
    };
    if (area.empty()) return;
    for (double lon = std::ceil(area.west / GridLonStep) * GridLonStep;
         lon <= area.east && StopDraw == 0; lon += GridLonStep)
        meridian(SampledLine(*this, rec, win), area, lon, steps.lat, go);
    for (double lat = std::ceil(area.south / GridLatStep) * GridLatStep;
         lat <= area.north && StopDraw == 0; lat += GridLatStep)
        parallel(SampledLine(*this, rec, win), area, lat, steps.lon, go);
}

void TGazmorWindow::StrBorder(HDC rec, HDC win, int layer) {
    const Extent area = extent(*this);
    const Steps steps = sampling(*this, area);
    markLayer(rec, layer);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
    const LOGBRUSH hollow{BS_HOLLOW, 0, 0};
    const HBRUSH brush = CreateBrushIndirect(&hollow);
    const HBRUSH winBrush = SelectObject(win, brush);
    const HBRUSH recBrush = SelectObject(rec, brush);
    {
        TCursorScope cursor(WaitCursor);
        // Drawn whole, even after the user stopped the pass.
        auto always = [] { return true; };
        if (area.west <= 0 && area.east >= 0 && !area.empty())
            meridian(SampledLine(*this, rec, win), area, 0, steps.lat, always);
        if (area.south <= 0 && area.north >= 0 && !area.empty())
            parallel(SampledLine(*this, rec, win), area, 0, steps.lon, always);
        if (MapOption == ProjSatellite) {
            strhorizon(*this, rec, win);
        } else if (!area.empty()) {
            int32_t left, top, right, bottom;
            ScaleCoods(left, top, area.west, DrwWest, DrwEast, area.north, DrwSouth, DrwNorth);
            ScaleCoods(right, bottom, area.east, DrwWest, DrwEast, area.south, DrwSouth, DrwNorth);
            Rectangle(rec, sat16(left), sat16(top), sat16(right), sat16(bottom));
            Rectangle(win, sat16(left), sat16(top), sat16(right), sat16(bottom));
        }
    }
    SelectObject(win, winBrush);
    SelectObject(rec, recBrush);
    DeleteObject(brush);
}
