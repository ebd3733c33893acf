// Test helper: segments in minutes of arc, found by the cells they touch,
// to ask whether a point lies within some distance of any of them.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gzmdata_test {

constexpr double kRadiansPerMinute = 3.14159265358979323846 / (180.0 * 60.0);

struct Point {
    double lat, lon;  // minutes
};

class SegmentIndex {
public:
    // OWNER tells the segments apart for near(..., skip).
    void add(const Point& a, const Point& b, int owner = 0) {
        const size_t id = segments_.size();
        segments_.push_back({{a, b}, owner});
        for (int64_t la = cell(std::min(a.lat, b.lat)); la <= cell(std::max(a.lat, b.lat)); ++la)
            for (int64_t lo = cell(std::min(a.lon, b.lon)); lo <= cell(std::max(a.lon, b.lon)); ++lo)
                cells_[key(la, lo)].push_back(id);
    }

    // Whether a segment not of owner SKIP passes within REACH minutes of p,
    // a minute of longitude counted cos(latitude) minutes long.
    bool near(const Point& p, double reach, int skip = -1) const {
        const double scale = std::max(std::cos(p.lat * kRadiansPerMinute), 0.02);
        for (int64_t la = cell(p.lat - reach); la <= cell(p.lat + reach); ++la)
            for (int64_t lo = cell(p.lon - reach / scale); lo <= cell(p.lon + reach / scale); ++lo) {
                const auto found = cells_.find(key(la, lo));
                if (found == cells_.end()) continue;
                for (size_t id : found->second) {
                    const Segment& s = segments_[id];
                    if (s.owner != skip && distance(p, s.ends.first, s.ends.second, scale) <= reach)
                        return true;
                }
            }
        return false;
    }

private:
    struct Segment {
        std::pair<Point, Point> ends;
        int owner;
    };

    static constexpr double kCell = 10;
    static int64_t cell(double minutes) { return int64_t(std::floor(minutes / kCell)); }
    static int64_t key(int64_t la, int64_t lo) { return la * 100000 + lo; }

    static double distance(const Point& p, const Point& a, const Point& b, double scale) {
        const double px = (p.lon - a.lon) * scale, py = p.lat - a.lat;
        const double bx = (b.lon - a.lon) * scale, by = b.lat - a.lat;
        const double len2 = bx * bx + by * by;
        const double t = len2 == 0 ? 0 : std::clamp((px * bx + py * by) / len2, 0.0, 1.0);
        return std::hypot(px - t * bx, py - t * by);
    }

    std::vector<Segment> segments_;
    std::unordered_map<int64_t, std::vector<size_t>> cells_;
};

}  // namespace gzmdata_test
