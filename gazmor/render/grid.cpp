// The generated layers: the latitude/longitude grid and the border (frame,
// equator and prime meridian), with the horizon outline in Satellite View.
#include <algorithm>
#include <cmath>

#include "render/crossing.h"
#include "render/draw_pass.h"
#include "render/layer_mark.h"

namespace {

// A line drawn sample by sample, broken behind the horizon and clipped at
// the map's edge. A previous x of -1 means there is no previous sample.
class SampledLine {
public:
    explicit SampledLine(TDrawPass& pass)
        : pass_(pass), view_(pass.view), projection_(pass.projection),
          bends_(projection_.bends(view_)) {}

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
        if (!projection_.sees(lat, lon)) {
            connect_ = false;
            px_ = -1;
            hasPrev_ = false;
            return;
        }
        int32_t x = 0, y = 0;
        projection_.ScaleCoods(view_, lon, lat, x, y);
        if (view_.InWin(x, y)) {
            if (!view_.InWin(px_, py_) && px_ != -1) {
                pass_.IntrPnt(x, y, px_, py_);
                pass_.AddPnt(px_, py_, 0, LayerGrid);
                connect_ = true;
            }
            pass_.AddPnt(x, y, connect_, LayerGrid);
            connect_ = true;
        } else {
            if (view_.InWin(px_, py_)) {
                pass_.IntrPnt(x, y, px_, py_);
                pass_.AddPnt(px_, py_, 1, LayerGrid);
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
    bool pixel(double lat, double lon, int32_t& x, int32_t& y) {
        if (!projection_.sees(lat, lon)) return false;
        projection_.ScaleCoods(view_, lon, lat, x, y);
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
                std::max(x0, x1) + slack >= 0 && std::min(x0, x1) - slack < view_.MapWidth &&
                std::max(y0, y1) + slack >= 0 && std::min(y0, y1) - slack < view_.MapHeight;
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
        if (!clipcrossing(view_.MapWidth, view_.MapHeight, ax, ay, x, y)) return;
        pass_.AddPnt(ax, ay, 0, LayerGrid);
        pass_.AddPnt(x, y, 1, LayerGrid);
    }

    TDrawPass& pass_;
    const TMapView& view_;
    TProjection& projection_;
    int32_t px_ = -1, py_ = -1;
    bool connect_ = false;
    bool hasPrev_ = false;  // a visible sample came before, wherever it lies
    const bool bends_;
    double lastLat_ = 0, lastLon_ = 0;
    bool hasLast_ = false;
};

// The last sample survives the rounding of the repeated additions.
double reach(double end, double step) { return end + step / 10000.0; }

// One meridian from the south of the extent to its north, and one parallel
// from west to east; `go` runs before each sample and may end the line.
template <class Go>
void meridian(SampledLine line, const Bounds& area, double lon, double latStep, Go go) {
    for (double lat = area.south; lat <= reach(area.north, latStep) && go(); lat += latStep)
        line.follow(lat, lon);
}

template <class Go>
void parallel(SampledLine line, const Bounds& area, double lat, double lonStep, Go go) {
    for (double lon = area.west; lon <= reach(area.east, lonStep) && go(); lon += lonStep)
        line.follow(lat, lon);
}

}  // namespace

void TDrawPass::StrGrid(int layer) {
    const Bounds area = projection.gridExtent(view.Drw, params.Lim);
    const GridSteps steps = projection.gridSteps(area, params.GridLatStep, params.GridLonStep);
    markLayer(rec, layer);
    selectPen();

    // Polled before every sample; a Yes ends the grid after the sample
    // asked about.
    auto go = [this] {
        if (StopDraw) return false;
        if (askedToStop(kStopGrid)) StopDraw = 1;
        return true;
    };
    if (area.empty()) return;
    const int16_t latStep = params.GridLatStep, lonStep = params.GridLonStep;
    for (double lon = std::ceil(area.west / lonStep) * lonStep; lon <= area.east && StopDraw == 0;
         lon += lonStep)
        meridian(SampledLine(*this), area, lon, steps.lat, go);
    for (double lat = std::ceil(area.south / latStep) * latStep;
         lat <= area.north && StopDraw == 0; lat += latStep)
        parallel(SampledLine(*this), area, lat, steps.lon, go);
}

void TDrawPass::StrBorder(int layer) {
    const Bounds area = projection.gridExtent(view.Drw, params.Lim);
    const GridSteps steps = projection.gridSteps(area, params.GridLatStep, params.GridLonStep);
    markLayer(rec, layer);
    selectPen();
    const LOGBRUSH hollow{BS_HOLLOW, 0, 0};
    const HBRUSH brush = CreateBrushIndirect(&hollow);
    {
        const TSelectedInBoth selected(*this, brush);
        // Drawn whole, even after the user stopped the pass.
        auto always = [] { return true; };
        if (area.west <= 0 && area.east >= 0 && !area.empty())
            meridian(SampledLine(*this), area, 0, steps.lat, always);
        if (area.south <= 0 && area.north >= 0 && !area.empty())
            parallel(SampledLine(*this), area, 0, steps.lon, always);
        projection.StrOutline(*this, area);
    }
    DeleteObject(brush);
}
