// Joins the pieces that the source cuts its lines into.
#pragma once
#include <vector>

#include "data/builder/grid_piece.h"

namespace gzmdata {

struct JoinedLine {
    int key = 0;
    std::vector<GridPoint> points;
    bool ring = false;  // closed: the last point is the first one, perhaps a turn of the globe away
};

// Two pieces of the same key are joined where their ends meet and no other
// end of that key meets there; where three or more meet (a river junction)
// the lines stay apart. Ends are compared modulo fullTurn in x, and each
// joined piece is shifted by whole turns so that the line stays continuous.
// A join point on a bin edge is dropped where it only marks the source's cut
// of a straight stretch; where the line turns there it stays.
// Pieces without two distinct points, and pieces that repeat an earlier one
// of the same key (in either direction), are ignored. The order of the result
// follows the order of the pieces, so equal input gives equal output.
std::vector<JoinedLine> joinPieces(const std::vector<GridPiece>& pieces, int64_t fullTurn);

}  // namespace gzmdata
