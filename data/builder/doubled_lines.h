// Finds the stretches of a line that an earlier line already draws.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/builder/grid_piece.h"

namespace gzmdata {

// The source holds some borders twice: the same border digitised again a
// minute or so off, or a stretch of it in a second piece. Drawn both, they
// show as slivers when zoomed in. Each line offered is cut where it runs
// within kNearMinutes of a line kept before over at least kRunMinutes, and
// the rest is kept; the ends that such a cut leaves take one more point,
// the nearest of the kept line (in whole minutes), so the border stays
// joined.
class DoubledLines {
public:
    static constexpr double kNearMinutes = 1.0;
    static constexpr double kRunMinutes = 3.0;

    // The parts of line that no kept line draws yet, now kept themselves.
    std::vector<std::vector<MinutePoint>> keepNew(const std::vector<MinutePoint>& line);

private:
    struct Segment {
        MinutePoint a, b;
    };
    // Within kNearMinutes of a kept segment, or of ALSO if given.
    bool nearKept(double lat, double lon, const Segment* also) const;
    bool segmentDoubled(const MinutePoint& a, const MinutePoint& b, const Segment* also) const;
    // The nearest point of the segments kept before index BEFORE.
    MinutePoint nearestKeptPoint(const MinutePoint& p, uint32_t before) const;
    void add(const Segment& s);
    static int64_t cellOf(int32_t latCell, int32_t lonCell);

    std::vector<Segment> segments_;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
};

}  // namespace gzmdata
