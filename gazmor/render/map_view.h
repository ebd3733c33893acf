// The map a pass draws: its size in pixels and its bounds.
#pragma once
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
