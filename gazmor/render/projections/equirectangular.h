// Equirectangular: longitude and latitude straight onto the columns and rows.
#pragma once
#include "render/projections/flat.h"

class TEquirectangular final : public TFlatProjection {
public:
    void ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x, int32_t& y) override;
    Bounds UnScaleRect(const TMapView& view, const RECT& pixels) override;
    double aspect(const Bounds& drawn) override { return drawn.width() / drawn.height(); }

private:
    double pole() const override { return 90; }
};
