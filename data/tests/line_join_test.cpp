#include "data/builder/line_join.h"

#include <gtest/gtest.h>

namespace gzmdata {
namespace {

constexpr int64_t kTurn = 1000;

// Points as (x, y); e marks a point on a bin edge.
GridPoint p(int64_t x, int64_t y) { return {x, y, false}; }
GridPoint e(int64_t x, int64_t y) { return {x, y, true}; }

std::vector<std::pair<int64_t, int64_t>> xy(const JoinedLine& line) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const GridPoint& q : line.points) out.emplace_back(q.x, q.y);
    return out;
}

using XY = std::vector<std::pair<int64_t, int64_t>>;

TEST(GzmdataJoinPieces, TwoEndsMeetingAtABinEdgeJoinWithoutTheCutPoint) {
    const auto lines =
        joinPieces({{1, {p(0, 0), p(3, 3), e(5, 5)}}, {1, {e(5, 5), p(7, 7), p(9, 9)}}}, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].ring);
    EXPECT_EQ(xy(lines[0]), (XY{{0, 0}, {3, 3}, {7, 7}, {9, 9}}));
}

TEST(GzmdataJoinPieces, ACornerOnABinEdgeStays) {
    // A border comes up to the edge y = 5, turns and runs along it; only
    // the cut at (5, 5), on the straight stretch, goes.
    // clang-format off
    const std::vector<GridPiece> pieces = {
        {2, {p(0, 0), e(0, 5)}}, {2, {e(0, 5), e(5, 5)}}, {2, {e(5, 5), e(9, 5)}}, {2, {e(9, 5), p(12, 9)}}};
    const auto lines = joinPieces(pieces, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(xy(lines[0]), (XY{{0, 0}, {0, 5}, {9, 5}, {12, 9}}));
}

TEST(GzmdataJoinPieces, JoinPointInsideABinIsKeptAndReversedPiecesAreTurned) {
    const auto lines = joinPieces({{1, {p(0, 0), p(5, 5)}}, {1, {p(9, 9), p(5, 5)}}}, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(xy(lines[0]), (XY{{0, 0}, {5, 5}, {9, 9}}));
}

TEST(GzmdataJoinPieces, ThreeEndsOrDifferentKeysStayApart) {
    const std::vector<GridPiece> junction = {
        {1, {p(0, 0), e(5, 5)}}, {1, {e(5, 5), p(9, 9)}}, {1, {e(5, 5), p(0, 9)}}};
    EXPECT_EQ(joinPieces(junction, kTurn).size(), 3u);
    const auto lines = joinPieces({{1, {p(0, 0), e(5, 5)}}, {2, {e(5, 5), p(9, 9)}}}, kTurn);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(xy(lines[0]), (XY{{0, 0}, {5, 5}}));  // a line's own end stays, edge or not
}

TEST(GzmdataJoinPieces, PiecesClosingARingMakeOneClosedLine) {
    // A square cut by a bin edge at x = 5; the ring starts on the cut.
    const std::vector<GridPiece> pieces = {
        {7, {e(5, 0), p(9, 0), p(9, 4), e(5, 4)}},
        {7, {e(5, 4), p(1, 4), p(1, 0), e(5, 0)}},
    };
    // clang-format on
    const auto lines = joinPieces(pieces, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ring);
    EXPECT_EQ(lines[0].key, 7);
    EXPECT_EQ(xy(lines[0]), (XY{{9, 0}, {9, 4}, {1, 4}, {1, 0}, {9, 0}}));
}

TEST(GzmdataJoinPieces, SinglePieceRingAndTooShortPieces) {
    const auto lines =
        joinPieces({{1, {p(2, 2)}}, {1, {p(0, 0), p(4, 0), p(4, 4), p(0, 0)}}}, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ring);
    EXPECT_EQ(xy(lines[0]), (XY{{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
}

TEST(GzmdataJoinPieces, LobesTouchingAtOneEdgePointCloseEachOnItsOwn) {
    // Four ends meet at (5, 5), yet each piece is closed in itself.
    // clang-format off
    const std::vector<GridPiece> pieces = {
        {4, {e(5, 5), p(2, 4), p(2, 6), e(5, 5)}},
        {4, {e(5, 5), p(8, 6), p(8, 4), e(5, 5)}},
    };
    // clang-format on
    const auto lines = joinPieces(pieces, kTurn);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ring && lines[1].ring);
    EXPECT_EQ(xy(lines[0]), (XY{{5, 5}, {2, 4}, {2, 6}, {5, 5}}))
        << "the point where they touch is a corner";
    EXPECT_EQ(xy(lines[1]), (XY{{5, 5}, {8, 6}, {8, 4}, {5, 5}}));
}

TEST(GzmdataJoinPieces, StubsAndRepeatedPiecesDoNotBlockAJoin) {
    // clang-format off
    const std::vector<GridPiece> pieces = {
        {1, {p(0, 0), e(5, 5)}},
        {1, {e(5, 5), e(5, 5)}},          // a stub touching the edge
        {1, {e(5, 5), p(9, 9)}},
        {1, {p(9, 9), e(5, 5)}},          // the same piece again, reversed
    };
    // clang-format on
    const auto lines = joinPieces(pieces, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(xy(lines[0]), (XY{{0, 0}, {9, 9}}));
}

TEST(GzmdataJoinPieces, JoinAcrossTheSeamKeepsTheLineContinuous) {
    // The second piece starts at x = 0, which is x = 1000 a turn later.
    const auto lines = joinPieces({{1, {p(990, 0), e(1000, 5)}}, {1, {e(0, 5), p(10, 10)}}}, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(xy(lines[0]), (XY{{990, 0}, {1010, 10}}));
}

TEST(GzmdataJoinPieces, RingAroundThePoleClosesOneTurnAway) {
    // clang-format off
    const std::vector<GridPiece> pieces = {
        {3, {e(0, 10), p(250, 12), e(500, 10)}},
        {3, {e(500, 10), p(750, 8), e(1000, 10)}},
    };
    // clang-format on
    const auto lines = joinPieces(pieces, kTurn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ring);
    EXPECT_EQ(xy(lines[0]), (XY{{250, 12}, {750, 8}, {1250, 12}}));
}

}  // namespace
}  // namespace gzmdata
