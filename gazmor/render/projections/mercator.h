// Mercator Conformal, its rows capped at 85 degrees north and south.
#pragma once
#include <cmath>

#include "render/projections/flat.h"

// The Mercator ordinate of a latitude in degrees, and the latitude of an
// ordinate.
double Y2Lat(double latitude);
double Lat2Y(double ordinate);

class TMercator final : public TFlatProjection {
public:
    void ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x, int32_t& y) override;
    Bounds UnScaleRect(const TMapView& view, const RECT& pixels) override;
    // Radians of longitude over the ordinates of the capped bounds.
    double aspect(const Bounds& drawn) override;

private:
    double pole() const override { return 85; }

    // The rows of the capped bounds of a map, and their ordinates. They
    // depend only on the bounds and the height, which a pass asks for with
    // every point: the last ones are kept.
    struct Rows {
        double north = NAN, south = NAN;
        int16_t height = -1;
        int32_t yN = 0, yS = 0;
        double top = 0, bottom = 0;  // ordinates of the capped bounds
    };
    const Rows& rows(double north, double south, int16_t height);
    Rows rows_;
};
