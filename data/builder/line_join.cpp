#include "data/builder/line_join.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace gzmdata {
namespace {

constexpr int kNoLink = -1;
constexpr double kMinutesPerTurn = 360 * 60;

// The source has stubs of a single point repeated, where a line just touches
// a bin edge, and borders stored twice; the ends of either would stand in
// the way of the real join there. Marks the pieces worth joining.
std::vector<bool> usefulPieces(const std::vector<GridPiece>& pieces, int64_t fullTurn) {
    using Trace = std::vector<std::pair<int64_t, int64_t>>;
    std::set<std::pair<int, Trace>> seen;
    std::vector<bool> useful(pieces.size());
    for (size_t p = 0; p < pieces.size(); ++p) {
        Trace t;
        for (const GridPoint& q : pieces[p].points)
            t.emplace_back(((q.x % fullTurn) + fullTurn) % fullTurn, q.y);
        const bool hasLength =
            std::any_of(t.begin(), t.end(), [&](const auto& q) { return q != t[0]; });
        Trace reversed(t.rbegin(), t.rend());
        useful[p] = hasLength && seen.insert({pieces[p].key, std::min(t, reversed)}).second;
    }
    return useful;
}

// End e of piece p is encoded as 2 * p + e (e: 0 start, 1 end).
struct Ends {
    std::vector<int> link;  // the other end met at this end's position, or kNoLink

    Ends(const std::vector<GridPiece>& pieces, const std::vector<bool>& useful, int64_t fullTurn)
        : link(2 * pieces.size(), kNoLink) {
        using Place = std::tuple<int, int64_t, int64_t>;
        auto placeOf = [&](int key, const GridPoint& q) {
            return Place{key, ((q.x % fullTurn) + fullTurn) % fullTurn, q.y};
        };
        std::map<Place, std::vector<int>> at;
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (!useful[p]) continue;
            const int start = int(2 * p), end = start + 1;
            const Place first = placeOf(pieces[p].key, pieces[p].points.front());
            const Place last = placeOf(pieces[p].key, pieces[p].points.back());
            // A piece that closes on itself is a ring already, even where
            // another lobe of its polygon touches the same point.
            if (first == last) {
                link[size_t(start)] = end, link[size_t(end)] = start;
                continue;
            }
            at[first].push_back(start);
            at[last].push_back(end);
        }
        for (const auto& [pos, ends] : at) {
            if (ends.size() != 2) continue;
            link[size_t(ends[0])] = ends[1];
            link[size_t(ends[1])] = ends[0];
        }
    }
};

// Whether q, a point on a bin edge, is only where the straight line from a
// to b crosses the edge: the source puts such a point wherever it cuts a
// line at a bin edge. A corner of the line that lies on the edge, as where a
// border turns to run along the edge, stays.
bool isCut(const GridPoint& a, const GridPoint& q, const GridPoint& b, double tolerance) {
    const double bx = double(b.x - a.x), by = double(b.y - a.y);
    const double qx = double(q.x - a.x), qy = double(q.y - a.y);
    const double len2 = bx * bx + by * by;
    if (len2 == 0) return false;
    const double t = (qx * bx + qy * by) / len2;
    return t > 0 && t < 1 && std::abs(qx * by - qy * bx) <= tolerance * std::sqrt(len2);
}

// Appends a piece entered at end `entry`, shifted by whole turns onto the
// line's last point, which the two share; that point goes if it is a cut
// on a bin edge.
void appendPiece(std::vector<GridPoint>& line, const GridPiece& piece, int entry, double tolerance) {
    std::vector<GridPoint> pts = piece.points;
    if (entry == 1) std::reverse(pts.begin(), pts.end());
    if (line.empty()) {
        line = std::move(pts);
        return;
    }
    const int64_t shift = line.back().x - pts.front().x;
    if (line.back().onBinEdge && line.size() > 1 && pts.size() > 1 &&
        isCut(line[line.size() - 2], line.back(), {pts[1].x + shift, pts[1].y, false}, tolerance))
        line.pop_back();
    for (size_t i = 1; i < pts.size(); ++i)
        line.push_back({pts[i].x + shift, pts[i].y, pts[i].onBinEdge});
}

}  // namespace

std::vector<JoinedLine> joinPieces(const std::vector<GridPiece>& pieces, int64_t fullTurn) {
    // A cut lies on the straight line through its neighbours to within the
    // source's rounding; a tenth of a minute is well above that.
    const double tolerance = double(fullTurn) / kMinutesPerTurn / 10;
    const std::vector<bool> useful = usefulPieces(pieces, fullTurn);
    const Ends ends(pieces, useful, fullTurn);
    std::vector<bool> used(pieces.size(), false);
    for (size_t p = 0; p < pieces.size(); ++p) used[p] = !useful[p];

    // Follows the links from end `entry` of piece p until a free end or a piece already taken.
    auto walk = [&](JoinedLine& line, size_t p, int entry) {
        for (;;) {
            used[p] = true;
            appendPiece(line.points, pieces[p], entry, tolerance);
            const int next = ends.link[2 * p + size_t(1 - entry)];
            if (next == kNoLink || used[size_t(next / 2)]) return;
            p = size_t(next / 2);
            entry = next % 2;
        }
    };

    std::vector<JoinedLine> out;
    // Open lines first start at a free end, so that no walk begins in the middle.
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (used[p]) continue;
        for (int e = 0; e < 2 && !used[p]; ++e) {
            if (ends.link[2 * p + size_t(e)] != kNoLink) continue;
            JoinedLine line{pieces[p].key, {}, false};
            walk(line, p, e);
            out.push_back(std::move(line));
        }
    }
    // What is left are closed rings.
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (used[p]) continue;
        JoinedLine line{pieces[p].key, {}, true};
        walk(line, p, 0);
        std::vector<GridPoint>& pts = line.points;
        // The closing point is the ring's own start; drop it if it is a cut on a bin edge.
        const int64_t drift = pts.back().x - pts.front().x;
        if (pts.front().onBinEdge && pts.size() > 2 &&
            isCut({pts[pts.size() - 2].x - drift, pts[pts.size() - 2].y, false}, pts.front(),
                  pts[1], tolerance)) {
            pts.erase(pts.begin());
            pts.back() = {pts.front().x + drift, pts.front().y, pts.front().onBinEdge};
        }
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace gzmdata
