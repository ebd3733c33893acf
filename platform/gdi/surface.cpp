/*
 * Keeps one process-wide set of display metrics and registers raster device contexts for surfaces.
 */
#include "gdi/surface.h"

#include <memory>

#include "gdi/raster_dc.h"

namespace gdi {
namespace {

DeviceMetrics& screen() {
    // The setter assigns to this one object, so references already handed out see the new values.
    static DeviceMetrics m;
    return m;
}

}  // namespace

void setScreenMetrics(const DeviceMetrics& metrics) { screen() = metrics; }

const DeviceMetrics& screenMetrics() { return screen(); }

HDC createSurfaceDC(Surface* surface, int originX, int originY, const RECT& clip) {
    if (!surface) return 0;
    return registerDC(std::make_unique<RasterDC>(surface, originX, originY, clip));
}

}  // namespace gdi
