#include "data/builder/doubled_lines.h"

#include <algorithm>
#include <cmath>

namespace gzmdata {
namespace {

constexpr double kRadiansPerMinute = 3.14159265358979323846 / (180.0 * 60.0);
constexpr int32_t kCellMinutes = 4;
// Samples along a segment at most this far apart, so that a stretch is
// tested along its length and not only at its points.
constexpr double kSampleMinutes = 0.5;

int32_t cellIndex(double minutes) { return int32_t(std::floor(minutes / kCellMinutes)); }

// Distance, in minutes, from (lat, lon) to the segment a-b, a minute of
// longitude counted cos(latitude) minutes long.
double distanceTo(double lat, double lon, const MinutePoint& a, const MinutePoint& b) {
    const double k = std::cos(lat * kRadiansPerMinute);
    const double px = (lon - a.lon) * k, py = lat - a.lat;
    const double bx = (b.lon - a.lon) * k, by = b.lat - a.lat;
    const double len2 = bx * bx + by * by;
    const double t = len2 == 0 ? 0 : std::clamp((px * bx + py * by) / len2, 0.0, 1.0);
    return std::hypot(px - t * bx, py - t * by);
}

// Whether the line a-b-c turns back at b, going back along a-b.
bool turnsBack(const MinutePoint& a, const MinutePoint& b, const MinutePoint& c) {
    const double k = std::cos(b.lat * kRadiansPerMinute);
    const double ux = (a.lon - b.lon) * k, uy = a.lat - b.lat;
    const double vx = (c.lon - b.lon) * k, vy = c.lat - b.lat;
    const double cosine = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
    return cosine > std::cos(30 * 60 * kRadiansPerMinute);
}

double lengthOf(const MinutePoint& a, const MinutePoint& b) {
    const double k = std::cos((a.lat + b.lat) * 0.5 * kRadiansPerMinute);
    return std::hypot((b.lon - a.lon) * k, double(b.lat - a.lat));
}

}  // namespace

int64_t DoubledLines::cellOf(int32_t latCell, int32_t lonCell) {
    return (int64_t(latCell) << 32) ^ uint32_t(lonCell);
}

bool DoubledLines::nearKept(double lat, double lon, const Segment* also) const {
    if (also != nullptr && distanceTo(lat, lon, also->a, also->b) <= kNearMinutes) return true;
    const auto found = cells_.find(cellOf(cellIndex(lat), cellIndex(lon)));
    if (found == cells_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](uint32_t s) {
        return distanceTo(lat, lon, segments_[s].a, segments_[s].b) <= kNearMinutes;
    });
}

bool DoubledLines::segmentDoubled(const MinutePoint& a, const MinutePoint& b,
                                  const Segment* also) const {
    const int steps = std::max(1, int(std::ceil(lengthOf(a, b) / kSampleMinutes)));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        if (!nearKept(a.lat + t * (b.lat - a.lat), a.lon + t * (b.lon - a.lon), also)) return false;
    }
    return true;
}

MinutePoint DoubledLines::nearestKeptPoint(const MinutePoint& p, uint32_t before) const {
    MinutePoint best = p;
    const auto found = cells_.find(cellOf(cellIndex(p.lat), cellIndex(p.lon)));
    if (found == cells_.end()) return best;
    double bestDistance = 2 * kNearMinutes;
    const double k = std::cos(p.lat * kRadiansPerMinute);
    for (uint32_t s : found->second) {
        if (s >= before) continue;
        const MinutePoint& a = segments_[s].a;
        const MinutePoint& b = segments_[s].b;
        const double px = (p.lon - a.lon) * k, py = p.lat - a.lat;
        const double bx = (b.lon - a.lon) * k, by = b.lat - a.lat;
        const double len2 = bx * bx + by * by;
        const double t = len2 == 0 ? 0 : std::clamp((px * bx + py * by) / len2, 0.0, 1.0);
        const double d = std::hypot(px - t * bx, py - t * by);
        if (d < bestDistance)
            bestDistance = d, best = {int32_t(std::lround(a.lat + t * (b.lat - a.lat))),
                                      int32_t(std::lround(a.lon + t * (b.lon - a.lon)))};
    }
    return best;
}

void DoubledLines::add(const Segment& s) {
    const auto index = uint32_t(segments_.size());
    segments_.push_back(s);
    // Every cell that holds a point within reach of the segment.
    const double reach = 2 * kNearMinutes;
    const double nearestPole = std::max(std::abs(s.a.lat), std::abs(s.b.lat)) + reach;
    const double lonReach = reach / std::max(std::cos(nearestPole * kRadiansPerMinute), 0.01);
    for (int32_t y = cellIndex(std::min(s.a.lat, s.b.lat) - reach);
         y <= cellIndex(std::max(s.a.lat, s.b.lat) + reach); ++y)
        for (int32_t x = cellIndex(std::min(s.a.lon, s.b.lon) - lonReach);
             x <= cellIndex(std::max(s.a.lon, s.b.lon) + lonReach); ++x)
            cells_[cellOf(y, x)].push_back(index);
}

std::vector<std::vector<MinutePoint>> DoubledLines::keepNew(const std::vector<MinutePoint>& line) {
    // doubled[i]: the segment that ends at point i runs beside a kept line,
    // or beside this line's own path from kRunMinutes back, or beside the
    // segment before it where it turns back: a line that goes out and back
    // over the same border draws it twice too.
    std::vector<bool> doubled(line.size(), false);
    std::vector<double> along(line.size(), 0);
    const auto ownFirst = uint32_t(segments_.size());
    size_t ownAdded = 1;
    for (size_t i = 1; i < line.size(); ++i) {
        along[i] = along[i - 1] + lengthOf(line[i - 1], line[i]);
        for (; ownAdded < i && along[ownAdded] + kRunMinutes <= along[i - 1]; ++ownAdded)
            add({line[ownAdded - 1], line[ownAdded]});
        const Segment before{i >= 2 ? line[i - 2] : line[0], line[i - 1]};
        const bool back =
            i >= 2 && ownAdded <= i - 1 && turnsBack(line[i - 2], line[i - 1], line[i]);
        doubled[i] = segmentDoubled(line[i - 1], line[i], back ? &before : nullptr);
    }
    for (; ownAdded < line.size(); ++ownAdded) add({line[ownAdded - 1], line[ownAdded]});

    std::vector<std::vector<MinutePoint>> parts(1);
    size_t i = 1;
    parts.back().push_back(line.front());
    while (i < line.size()) {
        if (!doubled[i]) {
            parts.back().push_back(line[i++]);
            continue;
        }
        size_t end = i;
        while (end < line.size() && doubled[end]) ++end;
        if (along[end - 1] - along[i - 1] < kRunMinutes) {
            // Short: where two borders meet they run side by side a little.
            while (i < end) parts.back().push_back(line[i++]);
            continue;
        }
        // The part before ends, and the next begins, with a step onto the
        // kept line; at the line's own ends there is nothing to join.
        if (i > 1) parts.back().push_back(nearestKeptPoint(line[i - 1], ownFirst));
        parts.emplace_back();
        if (end < line.size()) {
            parts.back().push_back(nearestKeptPoint(line[end - 1], ownFirst));
            parts.back().push_back(line[end - 1]);
        }
        i = end;
    }
    std::vector<std::vector<MinutePoint>> out;
    for (auto& part : parts) {
        part.erase(std::unique(part.begin(), part.end()), part.end());
        if (part.size() >= 2) out.push_back(std::move(part));
    }
    return out;
}

}  // namespace gzmdata
