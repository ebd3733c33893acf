#include "render/projections/mercator.h"

#include <algorithm>

#include "render/minutes.h"
#include "render/pi.h"
#include "render/pixel.h"

namespace {

// Halves of the program's π are exact, so these equal its written-out
// quarter and half (which decide, among others, where latitude 0 falls).
constexpr double QuarterPi = Pi / 4;
constexpr double HalfPi = Pi / 2;
static_assert(QuarterPi == 0.7853981633975 && HalfPi == 1.570796326795);
constexpr double MercatorCap = 85.0;

double capped(double lat) { return std::max(std::min(lat, MercatorCap), -MercatorCap); }

double y2lat(double latitude) {
    return std::log(std::tan(latitude * Pi / 180.0 / 2.0 + QuarterPi));
}

// The ordinate of every latitude the point files can hold.
const TMinuteTable<>& ordinates() {
    static const TMinuteTable<> table(90 * 60, y2lat);
    return table;
}

}  // namespace

double Y2Lat(double latitude) { return ordinates().at(latitude, y2lat); }

double Lat2Y(double ordinate) { return (std::atan(std::exp(ordinate)) * 2.0 - HalfPi) * 180.0 / Pi; }

const TMercator::Rows& TMercator::rows(double north, double south, int16_t height) {
    if (rows_.north != north || rows_.south != south || rows_.height != height) {
        const double nc = capped(north), sc = capped(south);
        rows_ = {north,
                 south,
                 height,
                 trunc32(height * (north - nc) / (north - south)),
                 trunc32(height * (north - sc) / (north - south)),
                 Y2Lat(nc),
                 Y2Lat(sc)};
    }
    return rows_;
}

void TMercator::ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x, int32_t& y) {
    const Rows& r = rows(view.Drw.north, view.Drw.south, view.MapHeight);
    const double m = Y2Lat(lat);
    x = trunc32(linear(view.MapWidth, lon, view.Drw.west, view.Drw.east));
    // At a pole the ordinate has no value: the point lies beyond the rows
    // on its own side.
    if (std::isnan(m)) {
        y = lat > 0 ? INT32_MIN : INT32_MAX;
    } else {
        const double span = double(int64_t(r.yS) - int64_t(r.yN));
        y = trunc32(r.yN + (r.top - m) * span / (r.top - r.bottom));
    }
}

Bounds TMercator::UnScaleRect(const TMapView& view, const RECT& pixels) {
    Bounds bounds = linearUnScale(view, pixels);
    // The zoom works in the 16-bit rows of the window.
    const Rows& m = rows(view.Drw.north, view.Drw.south, view.MapHeight);
    const auto yN = static_cast<int16_t>(m.yN);
    const auto yS = static_cast<int16_t>(m.yS);
    const auto span = static_cast<int16_t>(yS - yN);
    const double D = m.top - m.bottom;
    if (-MercatorCap < bounds.north && bounds.north < MercatorCap) {
        const auto down = static_cast<int16_t>(pixels.top - yN);
        bounds.north = Lat2Y(m.top - D * down / span);
    }
    if (-MercatorCap < bounds.south && bounds.south < MercatorCap) {
        const auto down = static_cast<int16_t>(pixels.bottom - yN);
        bounds.south = Lat2Y(m.bottom + D * (1 - double(down) / span));
    }
    return bounds;
}

double TMercator::aspect(const Bounds& drawn) {
    return drawn.width() * Pi / 180 / (Y2Lat(capped(drawn.north)) - Y2Lat(capped(drawn.south)));
}
