#include "render/projections/flat.h"

#include <algorithm>

#include "render/draw_pass.h"
#include "render/pixel.h"
#include "render/stroke_records.h"

namespace {

// A record's pixel from the minute tables, or, beyond the world's minutes,
// projected on copies of the loop's positions so that they stay in
// registers.
struct FlatPlace {
    TProjection& projection;
    const TMapView& view;
    TMinutePixels::Lookup pixels;
    bool operator()(const common::PointRecord& r, int32_t& x, int32_t& y) const {
        if (!pixels.find(r.Lon, r.Lat, x, y)) {
            int32_t sx = x, sy = y;
            projection.ScaleCoods(view, r.Lon / 60.0, r.Lat / 60.0, sx, sy);
            x = sx;
            y = sy;
        }
        return true;
    }
};

}  // namespace

// Not a selection without width or height, nor one wholly beyond the
// Mercator rows, nor one so deep that the far side of the globe leaves the
// 32-bit pixel range: the corners of the world, at the last minute of
// latitude before each pole, which the Mercator ordinate still reaches.
bool TFlatProjection::drawable(const TMapView& area) {
    constexpr double NearPole = 90 - 1 / 60.0;
    for (double lon : {-180.0, 180.0}) {
        for (double lat : {-NearPole, NearPole}) {
            int32_t x = 0, y = 0;
            ScaleCoods(area, lon, lat, x, y);
            if (!inPixelReach(x) || !inPixelReach(y)) return false;
        }
    }
    return true;
}

// The limits are rounded to two decimals and widened to a degree, so after
// a zoom they may reach far beyond the map: the lines then run over the
// drawing bounds instead, cut to the globe (or to the limits where those
// stick out beyond it). When the drawing bounds are the limits, as for every
// unzoomed map, the extent is exactly the limits.
Bounds TFlatProjection::gridExtent(const Bounds& drawn, const Bounds& lim) const {
    const double p = pole();
    return {std::max(drawn.west, std::min(lim.west, -180.0)),
            std::min(drawn.north, std::max(lim.north, p)),
            std::min(drawn.east, std::max(lim.east, 180.0)),
            std::max(drawn.south, std::min(lim.south, -p))};
}

// Straight lines need their two ends only.
GridSteps TFlatProjection::gridSteps(const Bounds& extent, int16_t, int16_t) const {
    return {extent.north - extent.south, extent.east - extent.west};
}

void TFlatProjection::StrOutline(TDrawPass& pass, const Bounds& extent) {
    if (extent.empty()) return;
    int32_t left, top, right, bottom;
    ScaleCoods(pass.view, extent.west, extent.north, left, top);
    ScaleCoods(pass.view, extent.east, extent.south, right, bottom);
    Rectangle(pass.rec, sat16(left), sat16(top), sat16(right), sat16(bottom));
    Rectangle(pass.win, sat16(left), sat16(top), sat16(right), sat16(bottom));
}

bool TFlatProjection::strokeLayer(TDrawPass& pass, TPointFile& file, int layer) {
    return strokeRecords(pass, file, layer,
                         FlatPlace{*this, pass.view, minutePixels(pass.view).lookup()});
}

const TMinutePixels& TFlatProjection::minutePixels(const TMapView& view) {
    if (!minutePixels_ || minutePixels_->view() != view) {
        minutePixels_ = std::make_unique<TMinutePixels>(
            view, [this, &view](double lon, double lat, int32_t& x, int32_t& y) {
                int32_t sx = x, sy = y;
                ScaleCoods(view, lon, lat, sx, sy);
                x = sx;
                y = sy;
            });
    }
    return *minutePixels_;
}
