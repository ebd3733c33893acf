// Clipping at the map's edge and the strokes to both surfaces.
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "gdi/testing/call_log_dc.h"
#include "tests/support/case_name.h"
#include "render/tests/render_test_support.h"

namespace {

// The last pair, x and y, is where point 2 must end up; point 1 must come back unchanged.
struct ClipCase {
    const char* name;
    int32_t x1, y1, x2, y2;  // point 1 on the map; point 2 is moved
    int32_t x, y;
};

class IntrPntTest : public rendertest::DrawingTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(IntrPntTest, MovesPointTwoOntoTheEdge) {
    const ClipCase& c = GetParam();
    view.MapWidth = 200;
    view.MapHeight = 200;
    // IntrPnt changes its arguments in place, so it gets copies and the case keeps the values to
    // compare with.
    int32_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    pass().IntrPnt(x1, y1, x2, y2);
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(y1, c.y1);
    EXPECT_EQ(x2, c.x);
    EXPECT_EQ(y2, c.y);
}

// Fits int32_t, but multiplying a difference of this size by 100 does not, so the clipping needs
// wider arithmetic.
constexpr int32_t Big = 2000000000;

// The right and bottom edges are 200, one past the last pixel. RightBeforeBottom meets x = 200 at
// y = 100 + 50 * 100 / 200 = 125. AcrossTheTopLeftCorner would meet x = 0 at y = -100, off the
// map, so the top edge decides and gives (50, 0). PointOneOutside puts the crossing in point 2
// although point 2 was the one inside. In FarCorner even the difference in y overflows int32_t,
// and x comes to just under 199, so truncating it would give 198.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntrPntTest,
    ::testing::Values(ClipCase{"Left", 100, 100, -50, 100, 0, 100},
                      ClipCase{"Right", 100, 100, 250, 100, 200, 100},
                      ClipCase{"Top", 50, 50, 150, -50, 100, 0},
                      ClipCase{"Bottom", 50, 150, 150, 250, 100, 200},
                      ClipCase{"BothInsideUnchanged", 10, 10, 20, 30, 20, 30},
                      ClipCase{"LowerRightCorner", 100, 100, 300, 300, 200, 200},
                      ClipCase{"RightBeforeBottom", 100, 100, 300, 150, 200, 125},
                      ClipCase{"AcrossTheTopLeftCorner", 100, 100, -100, -300, 50, 0},
                      ClipCase{"PointOneOutside", -50, 100, 100, 100, 0, 100},
                      ClipCase{"FarRight", 100, 100, Big, 100, 200, 100},
                      ClipCase{"FarDiagonal", 100, 100, Big, Big, 200, 200},
                      ClipCase{"FarUp", 100, 100, 100, INT32_MIN, 100, 0},
                      ClipCase{"FarCorner", 0, 199, INT32_MAX, INT32_MIN, 199, 0}),
    testsupport::CaseName());

class StrokeTest : public rendertest::DrawingTest {
protected:
    void SetUp() override {
        rendertest::DrawingTest::SetUp();
        view.MapWidth = 200;
        view.MapHeight = 100;
    }
};

// The third argument chooses the call: 0 moves, 1 draws a line. On this map of 200 x 100, x = 200
// becomes 199 and y = 100 becomes 99, while 201 and 101 pass through. Wrapping to 16 bits would
// turn 70000 into 4464, a plausible but wrong point.
TEST_F(StrokeTest, WindowFirstAndEdgeValuesPulledIn) {
    pass().AddPnt(200, 100, 0, 0);
    pass().AddPnt(199, 0, 1, 0);
    pass().AddPnt(201, 101, 1, 0);       // only the exact edge is pulled in
    pass().AddPnt(70000, -70000, 1, 0);  // saturated, not wrapped
    const std::vector<std::string> expected = {"MoveTo 199 99", "LineTo 199 0", "LineTo 201 101",
                                               "LineTo 32767 -32768"};
    EXPECT_EQ(scr.log->calls, expected);
    EXPECT_EQ(rec.log->calls, expected);
}

// The layer's width 3 grows to 4 for the dot and is put back afterwards, so a line that follows is
// not drawn too thick. The dot's x of 200 is pulled in to 199 as for any stroke.
TEST_F(StrokeTest, DotIsAZeroLengthLineWithAWiderPen) {
    params.Layers[2] = LayerStyle{1, RGB(0, 0, 128), 3};
    pass().AddDot(200, 5, 2);
    const long blue = RGB(0, 0, 128);
    const std::vector<std::string> expected = {"SelectPen 0 4 " + std::to_string(blue),
                                               "MoveTo 199 5", "LineTo 199 5",
                                               "SelectPen 0 3 " + std::to_string(blue)};
    EXPECT_EQ(scr.log->calls, expected);
    EXPECT_EQ(rec.log->calls, expected);
    EXPECT_EQ(pass().PenWidth, 3);
    EXPECT_EQ(pass().PenColor, RGB(0, 0, 128));
}

// A width counts pixels of a 96-dpi screen: on a finer one a solid line
// keeps its thickness; a dotted one stays a pixel, as a wider one is solid.
TEST_F(StrokeTest, SolidWidthsFollowTheScreensResolution) {
    struct WidthCase {
        int dpi, style, width, drawn;
    };
    // A solid width is width * dpi / 96, rounded with halves going up: at 120 dpi, 1 gives 1.25
    // and so 1, while 2 gives 2.5 and so 3. Width 0 stays 0.
    const WidthCase cases[] = {{96, PS_SOLID, 1, 1},  {96, PS_SOLID, 3, 3},  {192, PS_SOLID, 1, 2},
                               {192, PS_SOLID, 3, 6}, {192, PS_DOT, 1, 1},   {192, PS_SOLID, 0, 0},
                               {120, PS_SOLID, 1, 1}, {120, PS_SOLID, 2, 3}, {144, PS_SOLID, 1, 2}};
    for (const WidthCase& c : cases) {
        dpi = c.dpi;
        pass().SetPen(c.style, c.width, RGB(0, 0, 0));
        EXPECT_EQ(pass().PenWidth, c.drawn) << c.dpi << " dpi, width " << c.width;
    }
}

// A dot's wider pen and the line's pen after it both follow the screen.
TEST_F(StrokeTest, ADotsPensFollowTheScreensResolution) {
    dpi = 144;
    params.Layers[2] = LayerStyle{1, RGB(0, 0, 128), 3};
    pass().AddDot(200, 5, 2);
    const long blue = RGB(0, 0, 128);
    // At 144 dpi the dot's width of 4 becomes 6, and the line's 3 becomes 4.5, rounded up to 5.
    const std::vector<std::string> expected = {"SelectPen 0 6 " + std::to_string(blue),
                                               "MoveTo 199 5", "LineTo 199 5",
                                               "SelectPen 0 5 " + std::to_string(blue)};
    EXPECT_EQ(rec.log->calls, expected);
    EXPECT_EQ(pass().PenWidth, 5);
}

}  // namespace
