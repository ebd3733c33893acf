// Lines as the builder carries them between its stages.
#pragma once
#include <compare>
#include <cstdint>
#include <vector>

namespace gzmdata {

// A point in the source's integer grid: 1/65535 of a bin's side, counted
// from longitude 0 and latitude -90. x may leave one turn of the globe once
// pieces are joined, so that a joined line stays continuous.
struct GridPoint {
    int64_t x = 0;
    int64_t y = 0;
    bool onBinEdge = false;  // the source cuts its lines here
};

// One piece of line as stored in a bin; key groups the pieces that may be
// joined (a polygon id, or a river or border class).
struct GridPiece {
    int key = 0;
    std::vector<GridPoint> points;
};

struct GridScale {
    int binMinutes = 0;    // side of one bin in minutes of arc
    int64_t fullTurn = 0;  // grid units in 360 degrees of longitude
};

// A point in whole minutes of arc; lon stays unwrapped until the dateline split.
struct MinutePoint {
    int32_t lat = 0;
    int32_t lon = 0;
    auto operator<=>(const MinutePoint&) const = default;
};

struct MinuteLine {
    std::vector<MinutePoint> points;
};

}  // namespace gzmdata
