#include "data/builder/rank.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gzmdata {
namespace {

constexpr double kRadiansPerMinute = 3.14159265358979323846 / (180.0 * 60.0);

// Distance from p to the chord a-b, in a local plane where a minute of
// longitude is cos(latitude) minutes long, at the chord's mean latitude.
double chordDistance(const MinutePoint& p, const MinutePoint& a, const MinutePoint& b) {
    const double scale = std::cos((a.lat + b.lat) * 0.5 * kRadiansPerMinute);
    const double px = (p.lon - a.lon) * scale, py = p.lat - a.lat;
    const double bx = (b.lon - a.lon) * scale, by = b.lat - a.lat;
    const double len2 = bx * bx + by * by;
    // A closed ring starts with a chord of no length, which would divide by zero below.
    if (len2 == 0) return std::hypot(px, py);
    const double t = std::clamp((px * bx + py * by) / len2, 0.0, 1.0);
    return std::hypot(px - t * bx, py - t * by);
}

// Distance from p to the straight line through a and b, in the same plane.
double lineDistance(const MinutePoint& p, const MinutePoint& a, const MinutePoint& b) {
    const double scale = std::cos((a.lat + b.lat) * 0.5 * kRadiansPerMinute);
    const double px = (p.lon - a.lon) * scale, py = p.lat - a.lat;
    const double bx = (b.lon - a.lon) * scale, by = b.lat - a.lat;
    const double length = std::hypot(bx, by);
    return length == 0 ? std::hypot(px, py) : std::abs(px * by - py * bx) / length;
}

// The point between the ends farthest from the chord first-last; the first
// of several at the same distance, as the splitting takes it.
size_t farthestFrom(const std::vector<MinutePoint>& line, size_t first, size_t last) {
    size_t worst = first + 1;
    double deviation = -1;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = chordDistance(line[i], line[first], line[last]);
        if (d > deviation) deviation = d, worst = i;
    }
    return worst;
}

}  // namespace

int16_t levelOf(double deviation) {
    int16_t level = 1;
    // A deviation of exactly 2.5 passes 1.0 and 2.5, giving level 3.
    for (double t : kLevelThresholds)
        if (deviation >= t) ++level;
    return level;
}

std::vector<int16_t> rankPoints(const std::vector<MinutePoint>& line) {
    std::vector<int16_t> levels(line.size(), 5);
    struct Span {
        size_t first, last;
        double cap;
    };
    std::vector<Span> todo;
    if (line.size() > 2)
        todo.push_back({0, line.size() - 1, std::numeric_limits<double>::infinity()});
    while (!todo.empty()) {
        const Span s = todo.back();
        todo.pop_back();
        const size_t worst = farthestFrom(line, s.first, s.last);
        const double deviation =
            std::min(chordDistance(line[worst], line[s.first], line[s.last]), s.cap);
        levels[worst] = levelOf(deviation);
        if (worst - s.first > 1) todo.push_back({s.first, worst, deviation});
        if (s.last - worst > 1) todo.push_back({worst, s.last, deviation});
    }
    return levels;
}

std::vector<int16_t> rankRing(const std::vector<MinutePoint>& ring) {
    std::vector<int16_t> levels = rankPoints(ring);
    const size_t last = ring.size() - 1;
    // The ring's chord is its closing point, so the first split takes the
    // point farthest from the start: the ring's size at every level.
    const size_t far = farthestFrom(ring, 0, last);
    const int16_t top = levels[far];
    levels[last] = top;
    // From the top down, a level that would show a dash (a needle, or a
    // zigzag folded onto itself) gets the point farthest off the line
    // through the first two, until what it shows encloses area; the whole
    // ring does, so this ends.
    for (int16_t level = top; level >= 1; --level) {
        for (;;) {
            std::vector<MinutePoint> shown;
            size_t next = 0;
            double offLine = -1;
            for (size_t i = 0; i <= last; ++i) {
                if (i == 0 || levels[i] >= level) {
                    shown.push_back(ring[i]);
                    continue;
                }
                const double d = lineDistance(ring[i], ring[0], ring[far]);
                if (d > offLine) offLine = d, next = i;
            }
            if (next == 0 || enclosesArea(shown)) break;
            levels[next] = level;
        }
    }
    return levels;
}

RankedLine rankLine(std::vector<MinutePoint> points) {
    RankedLine r;
    const bool ring = points.size() >= 3 && points.front() == points.back();
    if (ring && !enclosesArea(points)) points.resize(1);
    r.levels = points.size() == 1 ? std::vector<int16_t>{5}
               : ring             ? rankRing(points)
                                  : rankPoints(points);
    r.points = std::move(points);
    return r;
}

bool enclosesArea(const std::vector<MinutePoint>& ring) {
    int64_t twiceArea = 0;
    for (size_t i = 1; i < ring.size(); ++i)
        twiceArea += int64_t(ring[i - 1].lon) * ring[i].lat - int64_t(ring[i].lon) * ring[i - 1].lat;
    return twiceArea != 0;
}

}  // namespace gzmdata
