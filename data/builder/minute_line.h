// Rounds grid points to whole minutes of arc.
#pragma once
#include <set>
#include <vector>

#include "data/builder/grid_piece.h"

namespace gzmdata {

// Each point to the nearest minute (halves upward); longitude keeps the
// line's unwrapping, latitude counts from the equator. Repeats are dropped.
std::vector<MinutePoint> toMinutes(const std::vector<GridPoint>& points, const GridScale& scale);

// Removes each point equal to the one before it.
void dropRepeats(std::vector<MinutePoint>& points);

// Finishes the pieces that a line was cut into: for a closed ring cut more
// than once, the last piece goes on into the first, as the ring's start is
// arbitrary; repeated points are dropped, and pieces of fewer than two
// points are left out.
std::vector<std::vector<MinutePoint>> finishPieces(std::vector<std::vector<MinutePoint>> pieces,
                                                   bool ring);

// Tells the first of the lines that trace the same points, in either
// direction: the source holds some borders twice, a few grid units apart.
class RepeatedLines {
public:
    bool seenBefore(const std::vector<MinutePoint>& line);

private:
    std::set<std::vector<MinutePoint>> seen_;
};

}  // namespace gzmdata
