/*
 * Turns grid points into whole minutes and tidies the lines made of them. Repeats are dropped
 * after rounding, and again once a line has been cut and a ring's ends rejoined.
 */
#include "data/builder/minute_line.h"

#include <algorithm>

namespace gzmdata {
namespace {

constexpr int64_t kBinUnits = 65535;
constexpr int32_t kSouthPole = -5400;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Adds half a minute and floors, all in integers. Plain division truncates toward zero: with
// binMinutes 1, -65535 units give -65535 / 131070, which must become -1, not 0.
int32_t roundToMinutes(int64_t units, int binMinutes) {
    return int32_t(floorDiv(2 * units * binMinutes + kBinUnits, 2 * kBinUnits));
}

}  // namespace

std::vector<MinutePoint> toMinutes(const std::vector<GridPoint>& points, const GridScale& scale) {
    std::vector<MinutePoint> out;
    out.reserve(points.size());
    for (const GridPoint& p : points)
        out.push_back({roundToMinutes(p.y, scale.binMinutes) + kSouthPole,
                       roundToMinutes(p.x, scale.binMinutes)});
    dropRepeats(out);
    return out;
}

void dropRepeats(std::vector<MinutePoint>& points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
}

std::vector<std::vector<MinutePoint>> finishPieces(std::vector<std::vector<MinutePoint>> pieces,
                                                   bool ring) {
    if (ring && pieces.size() > 1) {
        std::vector<MinutePoint>& last = pieces.back();
        // Skips the first piece's opening point, which the last piece already ends on; the first
        // piece must not be empty.
        last.insert(last.end(), pieces.front().begin() + 1, pieces.front().end());
        pieces.erase(pieces.begin());
    }
    std::vector<std::vector<MinutePoint>> out;
    for (auto& piece : pieces) {
        dropRepeats(piece);
        if (piece.size() >= 2) out.push_back(std::move(piece));
    }
    return out;
}

bool RepeatedLines::seenBefore(const std::vector<MinutePoint>& line) {
    const std::vector<MinutePoint> reversed(line.rbegin(), line.rend());
    // The smaller of both directions is the key, so either direction finds the same entry.
    return !seen_.insert(std::min(line, reversed)).second;
}

}  // namespace gzmdata
