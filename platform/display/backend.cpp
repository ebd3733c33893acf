/*
 * Holds the process's one display backend and turns a screen's description into drawing metrics.
 * setBackend must run before the first call of backend(), which aborts otherwise. Setting another
 * backend destroys the one before, so references handed out earlier must not be kept across it.
 */
#include "display/backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gdi/screen_scale.h"

namespace display {

namespace {
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> instance;
    return instance;
}
}  // namespace

Backend& backend() {
    auto& b = current();
    if (!b) {
        // A program that draws without a display is a start-up bug, not a
        // condition to recover from.
        std::fputs("display: no backend set\n", stderr);
        std::abort();
    }
    return *b;
}

namespace {

int millimetresOr96Dpi(int millimetres, int pixels) {
    if (millimetres > 0) return millimetres;
    // An inch is 25.4 mm, so 1024 pixels give 270.9, rounded to 271. The lower bound of 1 keeps a
    // very small screen from rounding to 0, by which programs would divide.
    return std::max(1, static_cast<int>(std::lround(pixels * 25.4 / 96)));
}

}  // namespace

gdi::DeviceMetrics deviceMetrics(const ScreenInfo& screen) {
    gdi::DeviceMetrics m;
    m.horzRes = screen.width;
    m.vertRes = screen.height;
    m.horzSize = millimetresOr96Dpi(screen.widthMM, screen.width);
    m.vertSize = millimetresOr96Dpi(screen.heightMM, screen.height);
    // This takes the height as reported, possibly 0, not the filled-in vertSize. Both axes share
    // the result.
    m.logPixelsX = m.logPixelsY =
        gdi::logicalDpi(screen.height, screen.heightMM, screen.resourceDpi);
    return m;
}

void setBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }

}  // namespace display
