/*
 * Follows a line with unwrapped longitudes through windows one full turn wide. The current window
 * always holds the last point written, and each window edge crossed closes a piece and opens
 * another. Subtracting the window's offset brings longitudes back into -10800..10800.
 */
#include "data/builder/dateline.h"

#include <cmath>

#include "data/builder/minute_line.h"

namespace gzmdata {
namespace {

// Plain division rounds toward zero, which would put longitude -10900 in window 0; rounding down
// gives -1.
int32_t floorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The window k holds longitudes -10800 + 21600k .. 10800 + 21600k, ends included.
int32_t windowOf(int32_t lon) { return floorDiv(lon + kHalfTurnMinutes, kFullTurnMinutes); }

int32_t latitudeAt(const MinutePoint& a, const MinutePoint& b, int32_t lon) {
    const double t = double(lon - a.lon) / double(b.lon - a.lon);
    return int32_t(std::lround(a.lat + t * (b.lat - a.lat)));
}

}  // namespace

std::vector<std::vector<MinutePoint>> splitAtDateline(const std::vector<MinutePoint>& line) {
    std::vector<std::vector<MinutePoint>> pieces;
    if (line.empty()) return pieces;
    int32_t window = windowOf(line.front().lon);
    pieces.emplace_back();
    pieces.back().push_back({line.front().lat, line.front().lon - window * kFullTurnMinutes});
    for (size_t i = 1; i < line.size(); ++i) {
        const MinutePoint& a = line[i - 1];
        const MinutePoint& b = line[i];
        // One stretch may cross several edges. From longitude 10790 to 10810 there is one cut, at
        // 10800, and the end point becomes -10790.
        for (;;) {
            const int32_t west = -kHalfTurnMinutes + window * kFullTurnMinutes;
            const int32_t east = kHalfTurnMinutes + window * kFullTurnMinutes;
            if (b.lon >= west && b.lon <= east) break;
            const int32_t step = b.lon > east ? 1 : -1;
            const int32_t edge = step > 0 ? east : west;
            const int32_t lat = latitudeAt(a, b, edge);
            pieces.back().push_back({lat, step * kHalfTurnMinutes});
            window += step;
            pieces.emplace_back();
            pieces.back().push_back({lat, -step * kHalfTurnMinutes});
        }
        pieces.back().push_back({b.lat, b.lon - window * kFullTurnMinutes});
    }
    // A ring round a pole ends a full turn away from its start, so longitudes are compared modulo
    // 21600.
    const bool ring = line.size() > 2 && line.front().lat == line.back().lat &&
                      (line.back().lon - line.front().lon) % kFullTurnMinutes == 0;
    return finishPieces(std::move(pieces), ring);
}

}  // namespace gzmdata
