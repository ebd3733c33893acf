#include "render/projections/satellite.h"

#include <algorithm>

#include "render/angular_pixels.h"
#include "render/horizon.h"
#include "render/pixel.h"
#include "render/stroke_records.h"

namespace {

// The pixel of the view's last point tested, by the exact chain.
void exactPixel(TSatView& sat, const TMapView& view, int32_t& x, int32_t& y) {
    double ax, ay;
    sat.angCoods(ax, ay);
    x = trunc32(linear(view.MapWidth, ax, view.Drw.west, view.Drw.east));
    y = trunc32(downward(view.MapHeight, ay, view.Drw.north, view.Drw.south));
}

// A visible point by the cheaper formulas where they cannot miss the pixel,
// else by the exact chain. Each placer has a view of its own, of a copy of
// the position, sharing the projection's tables.
struct SatellitePlace {
    SatPosition position;
    TSatView sat;
    const TMapView& view;
    TAngularPixels pixels;
    SatellitePlace(TSatView& shared, const TMapView& v)
        : position{shared.latitude, shared.longitude, shared.altitude, shared.rotation},
          sat(position, shared),
          view(v),
          pixels(v.MapWidth, v.MapHeight, v.Drw) {}
    SatellitePlace(const SatellitePlace&) = delete;
    SatellitePlace& operator=(const SatellitePlace&) = delete;

    bool operator()(const common::PointRecord& r, int32_t& x, int32_t& y) {
        if (!sat.isVisibleAtMinutes(r.Lat, r.Lon)) return false;
        if (!pixels.find(sat, x, y)) exactPixel(sat, view, x, y);
        return true;
    }
};

}  // namespace

void TSatellite::ScaleCoods(const TMapView& view, double, double, int32_t& x, int32_t& y) {
    exactPixel(SatView, view, x, y);
}

Bounds TSatellite::UnScaleRect(const TMapView& view, const RECT& pixels) {
    return linearUnScale(view, pixels);
}

// The whole disc: the horizon angle either way.
Bounds TSatellite::fullView(const Bounds&) {
    const double h = SatView.getHorzLim();
    return {-h, h, h, -h};
}

// The disc's box on the map stays within the 32-bit pixel range.
bool TSatellite::drawable(const TMapView& area) {
    const double h = SatView.getHorzLim();
    const Bounds& b = area.Drw;
    for (double a : {-h, h}) {
        if (!inPixelReach(area.MapWidth * (a - b.west) / b.width()) ||
            !inPixelReach(area.MapHeight * (b.north - a) / b.height()))
            return false;
    }
    return true;
}

// The drawing bounds are angles; the lines cover the limits (the whole globe).
Bounds TSatellite::gridExtent(const Bounds&, const Bounds& lim) const { return lim; }

// The curves are followed in steps of a tenth of the spacing, kept to
// 0.5..2 degrees.
GridSteps TSatellite::gridSteps(const Bounds&, int16_t latStep, int16_t lonStep) const {
    auto step = [](int16_t spacing) { return std::max(std::min(spacing / 10.0, 2.0), 0.5); };
    return {step(latStep), step(lonStep)};
}

// The curves bend between samples by a small part of a pixel on the whole
// disc, but by many pixels once it is zoomed in.
bool TSatellite::bends(const TMapView& view) {
    return view.Drw.width() < 2 * SatView.getHorzLim();
}

void TSatellite::StrOutline(TDrawPass& pass, const Bounds&) { strhorizon(pass, SatView); }

bool TSatellite::strokeLayer(TDrawPass& pass, TPointFile& file, int layer) {
    return strokeRecordsPlacedAhead(pass, file, layer,
                                    [&] { return SatellitePlace(SatView, pass.view); });
}
