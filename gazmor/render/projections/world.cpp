#include "render/projections/world.h"

#include <algorithm>
#include <cmath>

#include "render/clip_polygon.h"
#include "render/draw_pass.h"
#include "render/minute_pixels.h"
#include "render/minutes.h"
#include "render/pixel.h"
#include "render/projections/equal_earth.h"
#include "render/projections/mollweide.h"
#include "render/projections/robinson.h"
#include "render/stroke_records.h"

using projections::PlanePoint;

const WorldShape kEqualEarth{projections::equalEarth,     projections::equalEarthInverse,
                             projections::equalEarthXScale, projections::equalEarthY,
                             projections::equalEarthXMax, projections::equalEarthYMax,
                             true};
const WorldShape kRobinson{projections::robinson,      projections::robinsonInverse,
                           projections::robinsonXScale, projections::robinsonY,
                           projections::robinsonXMax,   projections::robinsonYMax,
                           true};
const WorldShape kWinkelTripel{projections::winkelTripel,
                               projections::winkelTripelInverse,
                               nullptr,
                               nullptr,
                               projections::winkelTripelXMax,
                               projections::winkelTripelYMax,
                               true};
const WorldShape kMollweide{projections::mollweide,      projections::mollweideInverse,
                            projections::mollweideXScale, projections::mollweideY,
                            projections::mollweideXMax,   projections::mollweideYMax,
                            false};

namespace {

constexpr int LonSpan = TMinutePixels::LonSpan, LatSpan = TMinutePixels::LatSpan;

// The plane's units to the map's pixels, by one product each way, as
// every point of the map is scaled.
struct PlaneScale {
    double west, north, perX, perY;
    explicit PlaneScale(const TMapView& v)
        : west(v.Drw.west),
          north(v.Drw.north),
          perX(v.MapWidth / v.Drw.width()),
          perY(v.MapHeight / v.Drw.height()) {}
    double column(double x) const { return (x - west) * perX; }
    double row(double y) const { return (north - y) * perY; }
};

}  // namespace

// What the record loop, the grid and the outline read instead of
// computing: by minute of latitude the width factor and the height, by
// minute of longitude its radians (Winkel Tripel: the sines and cosines of
// both), and the map's row of each minute of latitude. Each entry is what
// the forward computes for its minute.
struct TWorldProjection::Tables {
    struct OfLatitude {
        double xScale, y;
    };
    TMinuteTable<OfLatitude> ofLatitude;  // the separable ones'
    std::vector<double> lonRadians;
    TMinuteTable<projections::WinkelLatitude> winkelLat;
    TMinuteTable<projections::WinkelLongitude> winkelLon;
    TMapView rowsFor{-1, -1, {}};
    std::vector<int32_t> rows;

    explicit Tables(const WorldShape& shape) {
        if (shape.xScale) {
            ofLatitude = TMinuteTable<OfLatitude>(LatSpan, [&shape](double lat) {
                return OfLatitude{shape.xScale(lat), shape.y(lat)};
            });
            lonRadians.resize(2 * LonSpan + 1);
            for (int n = -LonSpan; n <= LonSpan; ++n)
                lonRadians[n + LonSpan] = n / 60.0 * projections::DegToRad;
        } else {
            winkelLat = TMinuteTable<projections::WinkelLatitude>(
                LatSpan, projections::winkelTripelLatitude);
            winkelLon = TMinuteTable<projections::WinkelLongitude>(
                LonSpan, projections::winkelTripelLongitude);
        }
    }
};

TWorldProjection::TWorldProjection(const WorldShape& shape)
    : shape_(shape), xMax_(shape.xMax()), yMax_(shape.yMax()) {}
TWorldProjection::~TWorldProjection() = default;

TWorldProjection::Tables& TWorldProjection::tables() {
    if (!tables_) tables_ = std::make_unique<Tables>(shape_);
    return *tables_;
}

PlanePoint TWorldProjection::forward(double lon, double lat) const {
    if (shape_.xScale) return {lon * projections::DegToRad * shape_.xScale(lat), shape_.y(lat)};
    return projections::winkelTripelOf(projections::winkelTripelLongitude(lon),
                                       projections::winkelTripelLatitude(lat));
}

PlanePoint TWorldProjection::place(double lon, double lat) {
    const Tables& t = tables();
    if (shape_.xScale) {
        const auto of = t.ofLatitude.at(lat, [this](double l) {
            return Tables::OfLatitude{shape_.xScale(l), shape_.y(l)};
        });
        return {lon * projections::DegToRad * of.xScale, of.y};
    }
    return projections::winkelTripelOf(t.winkelLon.at(lon, projections::winkelTripelLongitude),
                                       t.winkelLat.at(lat, projections::winkelTripelLatitude));
}

void TWorldProjection::ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x,
                                  int32_t& y) {
    const PlanePoint p = place(lon, lat);
    const PlaneScale s(view);
    x = trunc32(s.column(p.x));
    y = trunc32(s.row(p.y));
}

Bounds TWorldProjection::UnScaleRect(const TMapView& view, const RECT& pixels) {
    return linearUnScale(view, pixels);
}

// The image of the limits' rectangle is bounded by the image of its edges.
Bounds TWorldProjection::fullView(const Bounds& lim) {
    if (lim.west <= -180 && lim.east >= 180 && lim.south <= -90 && lim.north >= 90)
        return {-xMax_, yMax_, xMax_, -yMax_};
    Bounds b{INFINITY, -INFINITY, -INFINITY, INFINITY};
    const auto take = [&](double lon, double lat) {
        const PlanePoint p =
            forward(std::clamp(lon, -180.0, 180.0), std::clamp(lat, -90.0, 90.0));
        b = {std::min(b.west, p.x), std::max(b.north, p.y), std::max(b.east, p.x),
             std::min(b.south, p.y)};
    };
    constexpr int Steps = 256;
    for (int i = 0; i <= Steps; ++i) {
        const double t = double(i) / Steps;
        const double lon = lim.west + t * lim.width(), lat = lim.south + t * lim.height();
        take(lon, lim.south);
        take(lon, lim.north);
        take(lim.west, lat);
        take(lim.east, lat);
    }
    return b;
}

bool TWorldProjection::drawable(const TMapView& area) {
    const PlaneScale s(area);
    for (double x : {-xMax_, xMax_})
        if (!inPixelReach(s.column(x))) return false;
    for (double y : {-yMax_, yMax_})
        if (!inPixelReach(s.row(y))) return false;
    return true;
}

// The places of the world seen through a grid over the drawing bounds.
bool TWorldProjection::geographicBounds(const Bounds& drawn, Bounds& out) {
    Bounds b{INFINITY, -INFINITY, -INFINITY, INFINITY};
    constexpr int Steps = 32;
    for (int i = 0; i <= Steps; ++i) {
        for (int j = 0; j <= Steps; ++j) {
            const PlanePoint p{drawn.west + drawn.width() * i / Steps,
                               drawn.south + drawn.height() * j / Steps};
            double lon, lat;
            if (!shape_.inverse(p, lon, lat)) continue;
            b = {std::min(b.west, lon), std::max(b.north, lat), std::max(b.east, lon),
                 std::min(b.south, lat)};
        }
    }
    if (!(b.west <= b.east)) return false;
    out = b;
    return true;
}

// Between samples a degree or two apart the curves of the whole world
// stray from their chords by a part of a pixel; zoomed in, by many.
bool TWorldProjection::bends(const TMapView& view) {
    return view.Drw.width() < xMax_ || view.Drw.height() < yMax_;
}

// The lines cover the limits.
Bounds TWorldProjection::gridExtent(const Bounds&, const Bounds& lim) const { return lim; }

// Curves followed in steps of about a tenth of the spacing, kept to 0.5..2
// degrees, and a whole number of them across the extent, so that the lines
// reach its edges.
GridSteps TWorldProjection::gridSteps(const Bounds& extent, int16_t latStep,
                                      int16_t lonStep) const {
    auto step = [](int16_t spacing, double span) {
        const double near = std::max(std::min(spacing / 10.0, 2.0), 0.5);
        return span > 0 ? span / std::ceil(span / near) : near;
    };
    return {step(latStep, extent.height()), step(lonStep, extent.width())};
}

std::vector<PixelPoint> TWorldProjection::outline(const TMapView& view) {
    const PlaneScale s(view);
    const double width = view.MapWidth, height = view.MapHeight;
    const auto pixel = [&](double lon, double lat) {
        const PlanePoint p = place(lon, lat);
        return PixelPoint{s.column(p.x), s.row(p.y)};
    };
    std::vector<PixelPoint> out;
    // From (lon0, lat0) to (lon1, lat1), the first end left out: halved
    // where a chord is longer than two pixels and comes near the map.
    const auto follow = [&](auto& self, double lon0, double lat0, PixelPoint a, double lon1,
                            double lat1, PixelPoint b, int depth) -> void {
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        const double slack = chord / 4 + 1;
        const bool near = std::max(a.x, b.x) + slack >= 0 && std::min(a.x, b.x) - slack <= width &&
                          std::max(a.y, b.y) + slack >= 0 && std::min(a.y, b.y) - slack <= height;
        if (depth < 40 && chord > 2 && near) {
            const double lon = (lon0 + lon1) / 2, lat = (lat0 + lat1) / 2;
            const PixelPoint m = pixel(lon, lat);
            self(self, lon0, lat0, a, lon, lat, m, depth + 1);
            self(self, lon, lat, m, lon1, lat1, b, depth + 1);
            return;
        }
        out.push_back(b);
    };
    // Around the world: up the west edge, along the north pole's line, down
    // the east edge, back along the south pole's line, a degree a step.
    struct Corner {
        double lon, lat;
    };
    std::vector<Corner> path;
    for (int lat = -90; lat <= 90; ++lat) path.push_back({-180, double(lat)});
    if (shape_.flatPoles)
        for (int lon = -179; lon <= 179; ++lon) path.push_back({double(lon), 90});
    for (int lat = 90; lat >= -90; --lat) path.push_back({180, double(lat)});
    if (shape_.flatPoles)
        for (int lon = 179; lon >= -179; --lon) path.push_back({double(lon), -90});
    PixelPoint last = pixel(path.front().lon, path.front().lat);
    out.push_back(last);
    for (size_t i = 1; i < path.size(); ++i) {
        const PixelPoint next = pixel(path[i].lon, path[i].lat);
        follow(follow, path[i - 1].lon, path[i - 1].lat, last, path[i].lon, path[i].lat, next, 0);
        last = next;
    }
    return out;
}

// The world's outline where it is on the map, closed along the map's edges
// where the map lies within the world.
void TWorldProjection::StrOutline(TDrawPass& pass, const Bounds&) {
    const TMapView& view = pass.view;
    const std::vector<PixelPoint> shape = clipToMap(outline(view), view.MapWidth, view.MapHeight);
    if (shape.size() < 2) return;
    int32_t px = 0, py = 0;
    bool started = false;
    for (size_t i = 0; i <= shape.size(); ++i) {
        const PixelPoint& p = shape[i % shape.size()];
        const int32_t x = trunc32(p.x), y = trunc32(p.y);
        if (started && x == px && y == py) continue;
        pass.AddPnt(x, y, started ? 1 : 0, LayerBorder);
        started = true;
        px = x;
        py = y;
    }
}

namespace {

// A record's pixel from the tables; beyond the world's minutes, by the
// exact chain on copies of the loop's positions.
template <class Plane>
struct WorldPlace {
    TWorldProjection& projection;
    const TMapView& view;
    PlaneScale scale;
    Plane plane;  // plane(i, j, x, y): the plane point of minutes i, j from the tables
    bool operator()(const common::PointRecord& r, int32_t& x, int32_t& y) const {
        const auto i = static_cast<unsigned>(r.Lon + LonSpan),
                   j = static_cast<unsigned>(r.Lat + LatSpan);
        if (i > 2u * LonSpan || j > 2u * LatSpan) {
            int32_t sx = x, sy = y;
            projection.ScaleCoods(view, r.Lon / 60.0, r.Lat / 60.0, sx, sy);
            x = sx;
            y = sy;
            return true;
        }
        plane(scale, i, j, x, y);
        return true;
    }
};

}  // namespace

bool TWorldProjection::strokeLayer(TDrawPass& pass, TPointFile& file, int layer) {
    Tables& t = tables();
    const TMapView& view = pass.view;
    const PlaneScale scale(view);
    if (shape_.xScale) {
        // The rows depend on the latitude alone.
        if (t.rowsFor != view) {
            t.rows.resize(2 * LatSpan + 1);
            for (int n = -LatSpan; n <= LatSpan; ++n)
                t.rows[n + LatSpan] = trunc32(scale.row(t.ofLatitude.minute(n)->value.y));
            t.rowsFor = view;
        }
        const double* lonRadians = t.lonRadians.data();
        const auto* ofLatitude = t.ofLatitude.minute(-LatSpan);
        const int32_t* rows = t.rows.data();
        const auto plane = [lonRadians, ofLatitude, rows](const PlaneScale& s, unsigned i,
                                                          unsigned j, int32_t& x, int32_t& y) {
            x = trunc32(s.column(lonRadians[i] * ofLatitude[j].value.xScale));
            y = rows[j];
        };
        return strokeRecords(pass, file, layer,
                             WorldPlace<decltype(plane)>{*this, view, scale, plane});
    }
    const auto* lon = t.winkelLon.minute(-LonSpan);
    const auto* lat = t.winkelLat.minute(-LatSpan);
    const auto plane = [lon, lat](const PlaneScale& s, unsigned i, unsigned j, int32_t& x,
                                  int32_t& y) {
        const PlanePoint p = projections::winkelTripelOf(lon[i].value, lat[j].value);
        x = trunc32(s.column(p.x));
        y = trunc32(s.row(p.y));
    };
    // Each point waits on its arc cosine: placed ahead of the strokes. The
    // tables are made and the exact chain only reads them, so the placers
    // share the projection.
    return strokeRecordsPlacedAhead(pass, file, layer, [&] {
        return WorldPlace<decltype(plane)>{*this, view, scale, plane};
    });
}
