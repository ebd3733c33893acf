/*
 * Places degrees on pixels linearly along both axes, and goes back through linearUnScale.
 */
#include "render/projections/equirectangular.h"

#include "render/pixel.h"

void TEquirectangular::ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x,
                                  int32_t& y) {
    x = trunc32(linear(view.MapWidth, lon, view.Drw.west, view.Drw.east));
    // Rows grow southward, so north is the bound at row 0.
    y = trunc32(downward(view.MapHeight, lat, view.Drw.north, view.Drw.south));
}

Bounds TEquirectangular::UnScaleRect(const TMapView& view, const RECT& pixels) {
    return linearUnScale(view, pixels);
}
