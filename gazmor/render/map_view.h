// The map a pass draws: its size in pixels and its bounds.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/bounds.h"

struct TMapView {
    int16_t MapWidth = 0, MapHeight = 0;
    Bounds Drw;  // the drawing bounds: degrees, or the satellite's angles

    // 1 when the pixel lies on the map.
    int InWin(int32_t x, int32_t y) const {
        return x >= 0 && x < MapWidth && y >= 0 && y < MapHeight ? 1 : 0;
    }
    bool operator==(const TMapView&) const = default;
};

// The largest map of that true width over height within the window's,
// the window's bounds kept; the window's own for no proportions at all.
inline TMapView fitted(const TMapView& window, double aspect) {
    if (!(aspect > 0 && aspect < INFINITY) || window.MapWidth <= 0 || window.MapHeight <= 0)
        return window;
    TMapView map = window;
    const double w = window.MapWidth, h = window.MapHeight;
    if (w / h > aspect) {
        map.MapWidth = static_cast<int16_t>(std::clamp(std::lround(h * aspect), 1L, long(w)));
    } else {
        map.MapHeight = static_cast<int16_t>(std::clamp(std::lround(w / aspect), 1L, long(h)));
    }
    return map;
}
