// Where the horizon ellipse crosses the map's edges.
#include <vector>

#include "render/ellipse.h"
#include <gtest/gtest.h>

namespace {

// A point where the ellipse crosses the map's border. Edges are numbered clockwise from the top: 0
// top, 1 right, 2 bottom, 3 left.
struct Crossing {
    int32_t x, y;
    int edge;
    bool operator==(const Crossing&) const = default;
};

// On a map of 100 x 100.
std::vector<Crossing> crossings(const RECT& box) {
    int32_t xs[8], ys[8];
    int edges[8];
    const int n = ptsInEllipse(box, 100, 100, xs, ys, edges);
    std::vector<Crossing> out;
    for (int i = 0; i < n; ++i) out.push_back({xs[i], ys[i], edges[i]});
    return out;
}

TEST(Ellipse, EightCrossingsClockwise) {
    const std::vector<Crossing> expected = {{16, 0, 0},   {83, 0, 0},   {100, 16, 1}, {100, 83, 1},
                                            {83, 100, 2}, {16, 100, 2}, {0, 83, 3},   {0, 16, 3}};
    EXPECT_EQ(crossings(RECT{-10, -10, 110, 110}), expected);
    EXPECT_EQ(InEllipse(RECT{-10, -10, 110, 110}, 0, 0), 0);
    EXPECT_EQ(InEllipse(RECT{-10, -10, 110, 110}, 50, 50), 1);
}

TEST(Ellipse, InscribedEllipseOnlyTouches) {
    EXPECT_TRUE(crossings(RECT{0, 0, 100, 100}).empty());
    EXPECT_EQ(InEllipse(RECT{0, 0, 100, 100}, 0, 0), 0);
    EXPECT_EQ(InEllipse(RECT{0, 0, 100, 100}, 50, 0), 0);  // on the edge: not inside
}

TEST(Ellipse, LowerRightCornerCut) {
    // A disc around the upper left part: only the lower right corner is outside.
    const RECT box{-60, -60, 120, 120};
    const std::vector<Crossing> expected = {{100, 86, 1}, {86, 100, 2}};
    EXPECT_EQ(crossings(box), expected);
    EXPECT_EQ(InEllipse(box, 0, 0), 1);
    EXPECT_EQ(InEllipse(box, 99, 99), 0);
}

TEST(Ellipse, NextCrossingsAlongARowAndAColumn) {
    const RECT box{-10, -10, 110, 110};
    int32_t x = 0;
    EXPECT_EQ(nextxEllipse(box, x, 0), 1);
    EXPECT_EQ(x, 16);
    x = 84;
    EXPECT_EQ(nextxEllipse(box, x, 0), 0);
    int32_t y = 17;
    EXPECT_EQ(nextyEllipse(box, 100, y), 1);
    EXPECT_EQ(y, 83);
    EXPECT_EQ(nextyEllipse(box, 110, y), 0);  // tangent column
}

TEST(Ellipse, CrossingsOfABoxBeyond16Bits) {
    // A disc centred far to the lower right whose edge passes near (300, 300) of
    // a 1000 x 1000 map.
    const EllipseBox box{-40997, -40997, 240997, 240997};
    int32_t xs[8], ys[8];
    int edges[8];
    const int n = ptsInEllipse(box, 1000, 1000, xs, ys, edges);
    EXPECT_FALSE(box.fits16());
    ASSERT_EQ(n, 2);
    EXPECT_EQ(edges[0], 0);
    EXPECT_EQ(edges[1], 3);
    EXPECT_EQ(xs[0], 601);
    EXPECT_EQ(ys[1], 601);
    EXPECT_EQ(InEllipse(box, 0, 0), 0);
    EXPECT_EQ(InEllipse(box, 999, 999), 1);
}

}  // namespace
