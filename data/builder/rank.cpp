/*
 * Ranks the points of a line by splitting it at the point farthest from its chord, then splitting
 * both halves the same way. Each split passes its deviation down as a cap, and levelOf turns the
 * capped value into a level.
 */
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

}  // namespace

int16_t levelOf(double deviation) {
    int16_t level = 1;
    // A deviation of exactly 2.5 passes 1.0 and 2.5, giving level 3.
    for (double t : kLevelThresholds)
        if (deviation >= t) ++level;
    return level;
}

std::vector<int16_t> rankPoints(const std::vector<MinutePoint>& line) {
    // Every inner point is overwritten once as some span's worst, so 5 remains for the two ends.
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
        size_t worst = s.first + 1;
        double deviation = -1;
        for (size_t i = s.first + 1; i < s.last; ++i) {
            const double d = chordDistance(line[i], line[s.first], line[s.last]);
            // On a tie the earlier point wins, which keeps the result repeatable.
            if (d > deviation) deviation = d, worst = i;
        }
        deviation = std::min(deviation, s.cap);
        levels[worst] = levelOf(deviation);
        if (worst - s.first > 1) todo.push_back({s.first, worst, deviation});
        if (s.last - worst > 1) todo.push_back({worst, s.last, deviation});
    }
    return levels;
}

}  // namespace gzmdata
