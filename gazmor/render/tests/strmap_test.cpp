// One point layer drawn as polylines: joins, breaks, dots and clipping.
#include "render/satview.h"
#include "render/tests/render_test_support.h"

namespace {

using Strokes = std::vector<std::string>;

class StrMapTest : public rendertest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // One pixel per degree.
        map(ProjEquirect, 360, 180, -180, 90, 180, -90);
        win->SetPen(PS_SOLID, 1, RGB(0, 128, 0));
        pen = "SelectPen 0 1 " + std::to_string(RGB(0, 128, 0));
        dot = "SelectPen 0 2 " + std::to_string(RGB(0, 128, 0));
    }
    std::string pen, dot;
};

TEST_F(StrMapTest, LinesJoinedAndLoneStartsDotted) {
    points(LayerCoast, {{100, 0, 0}, {3, 10, 10}, {5, 10, 20},  // a line
                        {101, -10, -10},                          // a lone start
                        {102, -20, -20}});                        // a last start: no dot
    const Strokes expected = {pen,           "MoveTo 180 90",   "LineTo 190 80", "LineTo 200 80",
                              "MoveTo 170 100", dot,            "MoveTo 170 100", "LineTo 170 100",
                              pen,           "MoveTo 160 110"};
    EXPECT_EQ(strokes(LayerCoast), expected);
}

TEST_F(StrMapTest, DetailLevelThinsTheLine) {
    win->MinRank = 3;
    points(LayerRiver, {{100, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {0, 5, 5}, {-3, 6, 6},
                        {5, 4, 4}});
    const Strokes expected = {pen, "MoveTo 180 90", "LineTo 183 87", "LineTo 184 86"};
    EXPECT_EQ(strokes(LayerRiver), expected);
}

TEST_F(StrMapTest, BrokenAtTheDateline) {
    points(LayerCoast, {{100, 0, 179.9}, {5, 0, -179.9}, {5, 1, -179}});
    const Strokes expected = {pen, "MoveTo 359 90", dot, "MoveTo 359 90", "LineTo 359 90", pen,
                              "MoveTo 0 90", "LineTo 1 89"};
    EXPECT_EQ(strokes(LayerCoast), expected);
}

TEST_F(StrMapTest, ConnectedPointOnTheSamePixelIsSkipped) {
    points(LayerLake, {{100, 0, 0}, {5, 0, 0.5}, {5, 0, 0.9}, {5, 0, 2}});
    const Strokes expected = {pen, "MoveTo 180 90", "LineTo 182 90"};
    EXPECT_EQ(strokes(LayerLake), expected);
}

TEST_F(StrMapTest, ClippedWhereItLeavesAndEntersTheMap) {
    // Ten pixels per degree around the origin.
    map(ProjEquirect, 200, 200, -10, 10, 10, -10);
    points(LayerCoast, {{100, 0, 0}, {5, 0, -15}, {5, 0, 15}, {5, 0, 0}});
    const Strokes expected = {pen, "MoveTo 100 100", "LineTo 0 100",
                              // -15 to 15 lies outside at both ends but crosses
                              "MoveTo 0 100", "LineTo 199 100",
                              "MoveTo 199 100", "LineTo 100 100"};
    EXPECT_EQ(strokes(LayerCoast), expected);
}

TEST_F(StrMapTest, PartialLastRecordIgnoredAndEmptyFileDrawsNothing) {
    points(LayerState, {{100, 0, 0}, {5, 1, 1}}, 1);  // 13 bytes
    EXPECT_EQ(strokes(LayerState), (Strokes{pen, "MoveTo 180 90", "LineTo 181 89"}));
    points(LayerCountry, {});
    scr.log->calls.clear();
    rec.log->calls.clear();
    EXPECT_EQ(strokes(LayerCountry), Strokes{pen});
}

TEST_F(StrMapTest, SatelliteLineStopsAtTheHorizonAndStartsAgain) {
    map(ProjSatellite, 200, 200, 0, 0, 0, 0);
    const double h = win->SatView->getHorzLim();
    map(ProjSatellite, 200, 200, -h, h, h, -h);
    // Along the equator out of sight and back: 80 and 82 lie either side of
    // the horizon at 81.3 degrees.
    points(LayerCoast, {{100, 0, 0}, {5, 0, 80}, {5, 0, 82}, {5, 0, 90}, {5, 0, 80}, {5, 0, 0}});
    const Strokes s = strokes(LayerCoast);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[1], "MoveTo 100 100");
    EXPECT_EQ(s[2].rfind("LineTo ", 0), 0u);
    EXPECT_EQ(s[3].rfind("MoveTo ", 0), 0u);  // not joined across the far side
    EXPECT_EQ(s[3].substr(6), s[2].substr(6));
    EXPECT_EQ(s[4], "LineTo 100 100");
}

}  // namespace
