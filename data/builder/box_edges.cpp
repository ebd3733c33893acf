#include "data/builder/box_edges.h"

#include <algorithm>
#include <cmath>

#include "data/builder/minute_line.h"
#include "data/builder/rank.h"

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

std::vector<RankedLine> crossingLakeLines(const std::vector<MinutePoint>& ring) {
    constexpr int32_t edge = kIslandLakeMinLat;
    if (ring.size() < 4 || ring.front() != ring.back()) return {};
    std::vector<MinutePoint> pts(ring.begin(), ring.end() - 1);
    auto north = [](const MinutePoint& p) { return p.lat > edge; };
    const auto northCount = std::count_if(pts.begin(), pts.end(), north);
    if (pts.size() < 3 || northCount == 0 || northCount == long(pts.size())) return {};
    // The northern part and the cuts must lie on one side of the meridian,
    // which the island box's record cut divides.
    const bool east = std::find_if(pts.begin(), pts.end(), north)->lon > 0;
    auto onItsSide = [east](const MinutePoint& p) { return east ? p.lon > 0 : p.lon < 0; };

    // Start at a southern point that follows a northern one.
    size_t first = 0;
    while (!(north(pts[(first + pts.size() - 1) % pts.size()]) && !north(pts[first]))) ++first;
    std::rotate(pts.begin(), pts.begin() + long(first), pts.end());
    pts.push_back(pts.front());

    // runs alternate south and north, from the southern run at the start;
    // cuts[i] is the edge point that begins runs[i].
    std::vector<std::vector<MinutePoint>> runs(1);
    std::vector<MinutePoint> cuts = {pointAt(pts[pts.size() - 2], pts[0], Axis::Lat, edge)};
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const MinutePoint& p = pts[i];
        if (north(p) && !onItsSide(p)) return {};
        runs.back().push_back(p);
        if (north(p) != north(pts[i + 1])) {
            cuts.push_back(pointAt(p, pts[i + 1], Axis::Lat, edge));
            if (!onItsSide(cuts.back())) return {};
            runs.emplace_back();
        }
    }
    runs.pop_back();  // the closing point began a run of its own
    if (!onItsSide(cuts.front())) return {};

    // For the southern run i, between cuts[i] and cuts[i+1], with the
    // northern runs before and after it: the first line is the cut point,
    // the last point of the northern run before, and the southern run; the
    // second is the northern run after, backwards, and the next cut point.
    // South of the edge that reads cut, southern run, next cut; north of it
    // the cut and the point before, then the northern run backwards to the
    // next cut: together the whole ring.
    std::vector<RankedLine> out;
    const size_t n = runs.size();
    for (size_t i = 0; i < n; i += 2) {
        const std::vector<MinutePoint>& south = runs[i];
        const std::vector<MinutePoint>& before = runs[(i + n - 1) % n];
        const std::vector<MinutePoint>& after = runs[i + 1];
        const MinutePoint& in = cuts[i];
        const MinutePoint& out_ = cuts[i + 1];

        std::vector<MinutePoint> southLine = {in};
        southLine.insert(southLine.end(), south.begin(), south.end());
        southLine.push_back(out_);
        const std::vector<int16_t> southLevels = rankPoints(southLine);

        RankedLine enter;
        enter.points = {in, before.back()};
        enter.levels = {5, 5};
        enter.points.insert(enter.points.end(), south.begin(), south.end());
        enter.levels.insert(enter.levels.end(), southLevels.begin() + 1, southLevels.end() - 1);
        out.push_back(std::move(enter));

        std::vector<MinutePoint> back(after.rbegin(), after.rend());
        back.push_back(out_);
        RankedLine leave;
        leave.levels = rankPoints(back);
        leave.points = std::move(back);
        out.push_back(std::move(leave));
    }
    return out;
}

std::vector<MinutePoint> offTheLakeEdge(const std::vector<MinutePoint>& ring) {
    const auto off = std::find_if(ring.rbegin(), ring.rend(),
                                  [](const MinutePoint& p) { return p.lat != kIslandLakeMinLat; });
    if (ring.size() < 4 || ring.front() != ring.back() || off == ring.rend()) return ring;
    std::vector<MinutePoint> out = ring;
    int32_t from = off->lat;
    for (MinutePoint& p : out) {
        if (p.lat == kIslandLakeMinLat)
            p.lat = from < kIslandLakeMinLat ? kIslandLakeMinLat - 1 : kIslandLakeMinLat + 1;
        from = p.lat;
    }
    dropRepeats(out);
    return out;
}

std::vector<RankedLine> cutLakeLine(const std::vector<MinutePoint>& lake) {
    const std::vector<MinutePoint> line = offTheLakeEdge(lake);
    std::vector<RankedLine> crossing = crossingLakeLines(line);
    if (!crossing.empty()) return crossing;
    std::vector<RankedLine> out;
    for (auto& piece : splitAtEdge(line, Axis::Lat, kIslandLakeMinLat)) {
        if (piece.front().lat < kIslandLakeMinLat) {
            out.push_back(rankLine(std::move(piece)));
            continue;
        }
        for (auto& part : splitAtEdge(piece, Axis::Lon, kIslandLakeMaxLon))
            out.push_back(rankLine(std::move(part)));
    }
    return out;
}

std::vector<RankedLine> cutStateLine(const std::vector<MinutePoint>& line) {
    std::vector<RankedLine> out;
    for (auto& piece : splitAtEdge(line, Axis::Lon, kStateMaxLon))
        out.push_back(rankLine(std::move(piece)));
    return out;
}

}  // namespace gzmdata
