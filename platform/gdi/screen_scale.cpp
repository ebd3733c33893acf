#include "gdi/screen_scale.h"

#include <algorithm>
#include <cmath>

#include "gdi/surface.h"

namespace gdi {

int logicalDpi(int pixels, int millimetres, int resourceDpi) {
    if (resourceDpi > 0) return std::max(kClassicDpi, resourceDpi);
    if (pixels <= 0 || millimetres <= 0) return kClassicDpi;
    // Screens report their size to a millimetre or so: steps of a quarter
    // keep a 96-dpi screen at 96 and give the classic large steps above it.
    constexpr double kStep = kClassicDpi / 4.0;
    const double physical = pixels * 25.4 / millimetres;
    return std::max(kClassicDpi, static_cast<int>(std::lround(physical / kStep) * kStep));
}

int screenDpi() { return screenMetrics().logPixelsY; }

int scaled(int classicPixels) {
    const int dpi = screenDpi();
    if (dpi == kClassicDpi || classicPixels == 0) return classicPixels;
    const long wide = std::lround(static_cast<double>(classicPixels) * dpi / kClassicDpi);
    return static_cast<int>(classicPixels > 0 ? std::max(1L, wide) : std::min(-1L, wide));
}

double scaled(double classicPixels) { return classicPixels * screenDpi() / kClassicDpi; }

}  // namespace gdi
