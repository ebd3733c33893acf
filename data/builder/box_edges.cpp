/*
 * Cuts lines of minute points at a parallel or a meridian. Each point is classed as below, on or
 * above the edge, and a change of class between neighbours closes one piece and opens the next.
 * finishPieces then drops the short pieces and rejoins a cut ring. The lake and state cuts only
 * choose the edges.
 */
#include "data/builder/box_edges.h"

#include <cmath>

#include "data/builder/minute_line.h"

namespace gzmdata {
namespace {

int32_t coordOf(const MinutePoint& p, Axis axis) { return axis == Axis::Lat ? p.lat : p.lon; }

int sideOf(const MinutePoint& p, Axis axis, int32_t edge) {
    const int32_t c = coordOf(p, axis);
    return c < edge ? -1 : c > edge ? 1 : 0;
}

// The point of the stretch a-b whose coordinate on the axis is c.
MinutePoint pointAt(const MinutePoint& a, const MinutePoint& b, Axis axis, int32_t c) {
    // The two ends lie on different sides whenever this is called, so the divisor is not zero.
    const double t = double(c - coordOf(a, axis)) / double(coordOf(b, axis) - coordOf(a, axis));
    if (axis == Axis::Lat) return {c, int32_t(std::lround(a.lon + t * (b.lon - a.lon)))};
    return {int32_t(std::lround(a.lat + t * (b.lat - a.lat))), c};
}

}  // namespace

std::vector<std::vector<MinutePoint>> splitAtEdge(const std::vector<MinutePoint>& line, Axis axis,
                                                  int32_t edge) {
    std::vector<std::vector<MinutePoint>> pieces(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const MinutePoint& p = line[i];
        const int side = sideOf(p, axis, edge);
        if (i > 0 && side != sideOf(line[i - 1], axis, edge)) {
            const MinutePoint& a = line[i - 1];
            const int from = sideOf(a, axis, edge);
            // With the edge at 4200, a stretch from 4190 to 4210 ends its piece at 4199 and starts
            // the next at 4201. A point on the edge itself adds nothing beyond these ends.
            if (from != 0) pieces.back().push_back(pointAt(a, p, axis, edge + from));
            pieces.emplace_back();
            if (side != 0) pieces.back().push_back(pointAt(a, p, axis, edge + side));
        }
        if (side != 0) pieces.back().push_back(p);
    }
    // A ring that starts on the edge has no piece there to go on.
    const bool ring =
        line.size() > 2 && line.front() == line.back() && sideOf(line.front(), axis, edge) != 0;
    return finishPieces(std::move(pieces), ring);
}

std::vector<std::vector<MinutePoint>> cutLakeLine(const std::vector<MinutePoint>& line) {
    std::vector<std::vector<MinutePoint>> out;
    for (auto& piece : splitAtEdge(line, Axis::Lat, kIslandLakeMinLat)) {
        // A piece has at least two points, all on one side, so the first one decides for the
        // whole.
        if (piece.front().lat < kIslandLakeMinLat) {
            out.push_back(std::move(piece));
            continue;
        }
        for (auto& part : splitAtEdge(piece, Axis::Lon, kIslandLakeMaxLon))
            out.push_back(std::move(part));
    }
    return out;
}

std::vector<std::vector<MinutePoint>> cutStateLine(const std::vector<MinutePoint>& line) {
    return splitAtEdge(line, Axis::Lon, kStateMaxLon);
}

}  // namespace gzmdata
