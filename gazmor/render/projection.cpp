// Degrees to map pixels in the three projections, and back for zooming.
#include <algorithm>
#include <cmath>

#include "render/minutes.h"
#include "render/pi.h"
#include "render/pixel.h"
#include "render/satview.h"
#include "ui/gazmor.h"

namespace {

// Halves of the program's π are exact, so these equal its written-out
// quarter and half (which decide, among others, where latitude 0 falls in
// Mercator).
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

double ordinate(double latitude) { return ordinates().at(latitude, y2lat); }

// The rows of the capped bounds of a Mercator map, and their ordinates.
struct MercatorRows {
    double north = NAN, south = NAN;
    int16_t height = -1;
    int32_t yN = 0, yS = 0;
    double top = 0, bottom = 0;  // ordinates of the capped bounds
};

// They depend only on the bounds and the height, which a drawing pass asks
// for with every point: the last ones are kept.
const MercatorRows& mercatorRows(double north, double south, int16_t height) {
    static MercatorRows rows;
    if (rows.north != north || rows.south != south || rows.height != height) {
        const double nc = capped(north), sc = capped(south);
        rows = {north,
                south,
                height,
                trunc32(height * (north - nc) / (north - south)),
                trunc32(height * (north - sc) / (north - south)),
                ordinate(nc),
                ordinate(sc)};
    }
    return rows;
}

}  // namespace

double TGazmorWindow::Y2Lat(double latitude) { return ordinate(latitude); }

double TGazmorWindow::Lat2Y(double ordinate) {
    return (std::atan(std::exp(ordinate)) * 2.0 - HalfPi) * 180.0 / Pi;
}

void TGazmorWindow::ScaleCoods(int32_t& x, int32_t& y, double lon, double west, double east,
                               double lat, double south, double north) {
    switch (MapOption) {
        case ProjEquirect:
            x = trunc32(linear(MapWidth, lon, west, east));
            y = trunc32(downward(MapHeight, lat, north, south));
            break;
        case ProjMercator: {
            const MercatorRows& rows = mercatorRows(north, south, MapHeight);
            const double m = Y2Lat(lat);
            x = trunc32(linear(MapWidth, lon, west, east));
            // At a pole the ordinate has no value: the point lies beyond the
            // rows on its own side.
            if (std::isnan(m)) {
                y = lat > 0 ? INT32_MIN : INT32_MAX;
            } else {
                const double span = double(int64_t(rows.yS) - int64_t(rows.yN));
                y = trunc32(rows.yN + (rows.top - m) * span / (rows.top - rows.bottom));
            }
            break;
        }
        case ProjSatellite: {
            double ax, ay;
            SatView->angCoods(ax, ay);
            x = trunc32(linear(MapWidth, ax, west, east));
            y = trunc32(downward(MapHeight, ay, north, south));
            break;
        }
        default: break;
    }
}

void TGazmorWindow::UnScaleRect(dRect& bounds, const RECT& pixels) {
    const double W = bounds.left, N = bounds.top, E = bounds.right, S = bounds.bottom;
    if (MapOption != ProjEquirect && MapOption != ProjMercator && MapOption != ProjSatellite)
        return;
    bounds.left = W + pixels.left * (E - W) / MapWidth;
    bounds.right = E - (1 - double(pixels.right) / MapWidth) * (E - W);
    bounds.top = N - pixels.top * (N - S) / MapHeight;
    bounds.bottom = S + (1 - double(pixels.bottom) / MapHeight) * (N - S);
    if (MapOption != ProjMercator) return;

    // The zoom works in the 16-bit rows of the window.
    const MercatorRows& m = mercatorRows(N, S, MapHeight);
    const auto yN = static_cast<int16_t>(m.yN);
    const auto yS = static_cast<int16_t>(m.yS);
    const auto rows = static_cast<int16_t>(yS - yN);
    const double D = m.top - m.bottom;
    if (-MercatorCap < bounds.top && bounds.top < MercatorCap) {
        const auto down = static_cast<int16_t>(pixels.top - yN);
        bounds.top = Lat2Y(m.top - D * down / rows);
    }
    if (-MercatorCap < bounds.bottom && bounds.bottom < MercatorCap) {
        const auto down = static_cast<int16_t>(pixels.bottom - yN);
        bounds.bottom = Lat2Y(m.bottom + D * (1 - double(down) / rows));
    }
}
