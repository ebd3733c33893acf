// One point layer drawn as polylines: joins, breaks, dots and clipping.
#include "render/minute_pixels.h"
#include "render/satview.h"
#include "render/tests/render_test_support.h"
#include "tests/support/case_name.h"

namespace {

using Strokes = std::vector<std::string>;

class StrMapTest : public rendertest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // One pixel per degree.
        map(ProjEquirect, 360, 180, -180, 90, 180, -90);
        pass().SetPen(PS_SOLID, 1, RGB(0, 128, 0));
        pen = "SelectPen 0 1 " + std::to_string(RGB(0, 128, 0));
        dot = "SelectPen 0 2 " + std::to_string(RGB(0, 128, 0));
    }
    std::string pen, dot;
};

// One layer's points on the world map at one pixel per degree (or, zoomed,
// ten per degree around the origin) and the strokes they make; "pen" and
// "dot" stand for the selection of the layer's pen and of its dot pen.
struct StrokeCase {
    const char* name;
    int layer;
    int minRank;
    bool zoomed;
    std::vector<rendertest::DrawingTest::Point> points;
    int extraBytes;
    Strokes expected;
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const StrokeCase kStrokeCases[] = {
    {"lines_joined_and_lone_starts_dotted", LayerCoast, 1, false,
     {{100, 0, 0}, {3, 10, 10}, {5, 10, 20},  // a line
      {101, -10, -10},                        // a lone start
      {102, -20, -20}},                       // a last start: no dot
     0,
     {"pen", "MoveTo 180 90", "LineTo 190 80", "LineTo 200 80", "MoveTo 170 100", "dot",
      "MoveTo 170 100", "LineTo 170 100", "pen", "MoveTo 160 110"}},
    {"detail_level_thins_the_line", LayerRiver, 3, false,
     {{100, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {0, 5, 5}, {-3, 6, 6}, {5, 4, 4}}, 0,
     {"pen", "MoveTo 180 90", "LineTo 183 87", "LineTo 184 86"}},
    {"broken_at_the_dateline", LayerCoast, 1, false, {{100, 0, 179.9}, {5, 0, -179.9}, {5, 1, -179}},
     0, {"pen", "MoveTo 359 90", "dot", "MoveTo 359 90", "LineTo 359 90", "pen", "MoveTo 0 90",
         "LineTo 1 89"}},
    {"connected_point_on_the_same_pixel_is_skipped", LayerLake, 1, false,
     {{100, 0, 0}, {5, 0, 0.5}, {5, 0, 0.9}, {5, 0, 2}}, 0,
     {"pen", "MoveTo 180 90", "LineTo 182 90"}},
    // -15 to 15 lies outside at both ends but crosses the map.
    {"clipped_where_it_leaves_and_enters_the_map", LayerCoast, 1, true,
     {{100, 0, 0}, {5, 0, -15}, {5, 0, 15}, {5, 0, 0}}, 0,
     {"pen", "MoveTo 100 100", "LineTo 0 100", "MoveTo 0 100", "LineTo 199 100",
      "MoveTo 199 100", "LineTo 100 100"}},
    // No file should hold them, but nothing checks: projected like any other.
    {"points_beyond_the_world_are_projected_and_clipped", LayerRiver, 1, false,
     {{100, 0, 170}, {5, 0, 190}, {101, 0, 0}, {5, 100, 0}}, 0,
     {"pen", "MoveTo 350 90", "LineTo 359 90", "MoveTo 180 90", "LineTo 180 0"}},
    {"partial_last_record_ignored", LayerState, 1, false, {{100, 0, 0}, {5, 1, 1}}, 1,
     {"pen", "MoveTo 180 90", "LineTo 181 89"}},
    {"empty_file_draws_nothing", LayerCountry, 1, false, {}, 0, {"pen"}},
};
// clang-format on

class StrMapCase : public StrMapTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrMapCase, StrokesOfTheLayer) {
    const StrokeCase& c = GetParam();
    params.MinRank = static_cast<int16_t>(c.minRank);
    if (c.zoomed) map(ProjEquirect, 200, 200, -10, 10, 10, -10);
    points(c.layer, c.points, c.extraBytes);
    Strokes expected;
    for (const std::string& s : c.expected)
        expected.push_back(s == "pen" ? pen : s == "dot" ? dot : s);
    EXPECT_EQ(strokes(c.layer), expected);
}

INSTANTIATE_TEST_SUITE_P(Layer, StrMapCase, ::testing::ValuesIn(kStrokeCases),
                         testsupport::CaseName());

// Each map's pixel of every minute is kept from layer to layer and pass to
// pass: a map of another projection, size or bounds must draw as if it
// were the first.
TEST_F(StrMapTest, KeptMinutePixelsFollowTheMap) {
    points(LayerCoast, {{100, 10, 10}, {5, 20, 40}, {5, -30, 100}, {5, 45.5, -120.25}, {5, 0, 0}});
    struct Frame {
        int16_t option, width, height;
        double w, n, e, s;
    };
    const Frame frames[] = {
        {ProjEquirect, 360, 180, -180, 90, 180, -90}, {ProjEquirect, 720, 360, -180, 90, 180, -90},
        {ProjEquirect, 720, 300, -180, 90, 180, -90}, {ProjMercator, 720, 300, -180, 85, 180, -85},
        {ProjMercator, 720, 300, -150, 80, 160, -70}, {ProjEquirect, 720, 300, -150, 80, 160, -70},
        {ProjEquirect, 360, 180, -180, 90, 180, -90},
    };
    // Drawn by the projections kept since the last frame, and by new ones.
    auto drawn = [this](TProjection& p) {
        rec.log->calls.clear();
        scr.log->calls.clear();
        TDrawPass pass(params, view, p, rec.handle, scr.handle, host, 96);
        pass.StrMap(LayerCoast, files[LayerCoast]);
        return scr.log->calls;
    };
    for (const Frame& f : frames) {
        map(f.option, f.width, f.height, f.w, f.n, f.e, f.s);
        TProjections fresh(params.Sat);
        EXPECT_EQ(drawn(projection()), drawn(fresh.at(f.option)))
            << f.option << " " << f.width << "x" << f.height << " " << f.w;
    }
}

// Polls the host said would find nothing are not asked about; the one
// after them is, and the pass stops at its record. Those left at the end
// go back to the host.
TEST_F(StrMapTest, QuietPollsAreCountedAndThePassStopsWhereEscapeIsAsked) {
    std::vector<Point> line{{100, 0, 0}};
    for (int i = 1; i < 10; ++i) line.push_back({5, 0, double(i)});
    points(LayerCoast, line);
    host.quietAfterAsk = 2;
    EXPECT_EQ(strokes(LayerCoast).size(), 11u);  // the pen, the move, nine lines
    EXPECT_EQ(host.asks, 4);                     // records 1, 4, 7 and 10
    EXPECT_EQ(host.quiet, 2u);

    rec.log->calls.clear();
    scr.log->calls.clear();
    host.quiet = 0;
    host.asks = 0;
    host.escapes = 3;  // pressed when asked about records 1, 4 and 7
    host.answer = false;
    strokes(LayerCoast);
    EXPECT_EQ(host.asks, 4);
    EXPECT_EQ(host.asked.size(), 3u);

    rec.log->calls.clear();
    scr.log->calls.clear();
    host.asks = 0;
    host.quiet = 5;  // records 1 to 5 quiet, record 6 asked about
    host.escapes = 1;
    host.answer = true;
    const Strokes s = strokes(LayerCoast);
    EXPECT_EQ(host.asks, 1);
    // The pen, the move to record 1, lines to records 2 to 5.
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(s.back(), "LineTo 184 90");
}

TEST_F(StrMapTest, SatelliteLineStopsAtTheHorizonAndStartsAgain) {
    map(ProjSatellite, 200, 200, 0, 0, 0, 0);
    const double h = projections.SatView().getHorzLim();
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
