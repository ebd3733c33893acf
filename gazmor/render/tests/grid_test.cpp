// The grid and the border: lines, frame and the horizon outline.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

#include "render/satview.h"
#include "render/tests/render_test_support.h"

namespace {

using Strokes = std::vector<std::string>;

class GridTest : public rendertest::DrawingTest {
protected:
    Strokes grid() {
        pass().StrGrid(LayerGrid);
        EXPECT_EQ(rec.log->calls, scr.log->calls);
        return scr.log->calls;
    }
    // What the border drew on each surface; the order of the frame's own
    // calls differs between them (the recording surface goes first).
    void border() { pass().StrBorder(LayerBorder); }
    static bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
    // A satellite map of the whole globe, its bounds the given multiples of
    // the horizon angle (plus or minus it: unzoomed).
    void satellite(int16_t width, int16_t height, double w = -1, double n = 1, double e = 1,
                   double s = -1) {
        map(ProjSatellite, width, height, 0, 0, 0, 0);
        const double h = projections.SatView().getHorzLim();
        map(ProjSatellite, width, height, w * h, n * h, e * h, s * h);
        params.Lim.west = -180;
        params.Lim.east = 180;
        params.Lim.north = 90;
        params.Lim.south = -90;
    }
    static long count(const Strokes& s, const char* prefix) {
        return std::count_if(s.begin(), s.end(),
                             [&](const std::string& c) { return starts(c, prefix); });
    }
};

TEST_F(GridTest, WorldGridEveryThirtyDegrees) {
    map(ProjEquirect, 720, 360, -180, 90, 180, -90);
    params.GridLatStep = params.GridLonStep = 30;
    const Strokes s = grid();
    Strokes expected = {s.front()};  // the pen
    // Meridians -180..150 from the pulled-in bottom row to the top; 180 lies
    // beyond the map. Parallels -60..90 from the left to the last column.
    for (int x = 0; x < 720; x += 60) {
        expected.push_back("MoveTo " + std::to_string(x) + " 359");
        expected.push_back("LineTo " + std::to_string(x) + " 0");
    }
    for (int y = 300; y >= 0; y -= 60) {
        expected.push_back("MoveTo 0 " + std::to_string(y));
        expected.push_back("LineTo 719 " + std::to_string(y));
    }
    EXPECT_EQ(s, expected);
}

TEST_F(GridTest, MeridiansStartAtTheFirstMultipleInsideTheLimits) {
    map(ProjEquirect, 600, 300, -17.5, 60, 42.3, 30);
    params.GridLatStep = 45;
    params.GridLonStep = 10;
    const Strokes s = grid();
    // Meridians -10, 0, 10, 20, 30, 40 and the parallel 45.
    EXPECT_EQ(count(s, "MoveTo"), 7);
    EXPECT_EQ(count(s, "MoveTo 75 299"), 1);
    EXPECT_EQ(count(s, "MoveTo 576 299"), 1);
    EXPECT_EQ(count(s, "MoveTo 0 150"), 1);
}

TEST_F(GridTest, SatelliteGridIsCurvedAndStaysOnTheMap) {
    satellite(400, 400);
    params.GridLatStep = params.GridLonStep = 10;
    const Strokes s = grid();
    // Followed in one-degree steps: many short strokes, all on the map.
    EXPECT_GT(count(s, "LineTo"), 500);
    for (const std::string& call : s) {
        int x, y;
        if (!starts(call, "Select") && std::sscanf(call.c_str(), "%*s %d %d", &x, &y) == 2) {
            EXPECT_TRUE(x >= 0 && x < 400 && y >= 0 && y < 400) << call;
        }
    }
}

TEST_F(GridTest, FrameOnlyWhenNeitherEquatorNorPrimeMeridianIsInside) {
    map(ProjEquirect, 300, 250, 10, 60, 40, 35);
    border();
    const Strokes expectedRec = {rec.log->calls.front(), "SelectBrush 1", "Rectangle 0 0 300 250",
                                 "SelectBrush 0"};
    EXPECT_EQ(rec.log->calls, expectedRec);
    EXPECT_EQ(scr.log->calls.size(), 4u);
    EXPECT_EQ(scr.log->calls[2], "Rectangle 0 0 300 250");
}

// After a zoom the limits are the drawing bounds rounded and widened to a
// degree; grid and frame follow the drawing bounds, where the map is.
TEST_F(GridTest, ZoomedGridAndFrameFollowTheDrawingBounds) {
    map(ProjEquirect, 600, 400, 9.75, 45.25, 10.25, 44.75);
    params.Lim.west = 9.5;
    params.Lim.east = 10.5;
    params.Lim.north = 45.5;
    params.Lim.south = 44.5;
    params.GridLatStep = params.GridLonStep = 1;
    const Strokes s = grid();
    EXPECT_EQ(
        s, (Strokes{s.front(), "MoveTo 300 399", "LineTo 300 0", "MoveTo 0 200", "LineTo 599 200"}));
    border();
    EXPECT_EQ(count(scr.log->calls, "Rectangle 0 0 600 400"), 1);
}

// Zoomed out, the drawing bounds reach beyond the globe: the lines and the
// frame keep to the globe, as the limits say.
TEST_F(GridTest, ZoomedOutFrameKeepsToTheGlobe) {
    map(ProjEquirect, 720, 360, -180, 90, 180, -90);
    view.Drw.west = -360;
    view.Drw.east = 360;
    view.Drw.north = 180;
    view.Drw.south = -180;
    border();
    EXPECT_EQ(count(scr.log->calls, "Rectangle 180 90 540 270"), 1);
}

TEST_F(GridTest, BorderDrawsEquatorAndPrimeMeridianEvenAfterAStop) {
    map(ProjEquirect, 360, 180, -180, 90, 180, -90);
    pass().StopDraw = 1;
    border();
    const Strokes& s = scr.log->calls;
    EXPECT_NE(std::find(s.begin(), s.end(), "LineTo 180 0"), s.end());   // prime meridian
    EXPECT_NE(std::find(s.begin(), s.end(), "LineTo 359 90"), s.end());  // equator
}

TEST_F(GridTest, UnzoomedSatelliteFrameIsTheInscribedEllipse) {
    satellite(300, 200);
    border();
    EXPECT_EQ(count(rec.log->calls, "Ellipse 0 0 300 200"), 1);
    EXPECT_EQ(count(scr.log->calls, "Ellipse 0 0 300 200"), 1);
    EXPECT_EQ(count(scr.log->calls, "Arc"), 0);
}

// Zoomed far into a satellite view, a meridian still runs where the
// projection puts it, though it is sampled every half degree.
TEST_F(GridTest, ZoomedSatelliteMeridianRunsAtItsTruePlace) {
    satellite(400, 400);
    double ax, ay;
    ASSERT_TRUE(projections.SatView().isVisible(20.75, 25));  // midway between samples
    projections.SatView().angCoods(ax, ay);
    const double half = 0.0005;  // a few thousand times the whole disc
    map(ProjSatellite, 400, 400, ax - half, ay + half, ax + half, ay - half);
    params.Lim.west = -180;
    params.Lim.east = 180;
    params.Lim.north = 90;
    params.Lim.south = -90;
    params.GridLatStep = params.GridLonStep = 5;
    const Strokes s = grid();

    // The true meridian, finely sampled, and the distance of each drawn
    // point from it.
    std::vector<std::pair<int32_t, int32_t>> truth;
    for (double lat = 20.65; lat <= 20.85; lat += 1e-6) {
        int32_t x, y;
        projections.SatView().isVisible(lat, 25);
        std::tie(x, y) = scale(25, lat);
        if (x >= -10 && x <= 410 && y >= -10 && y <= 410) truth.emplace_back(x, y);
    }
    ASSERT_FALSE(truth.empty());
    int drawn = 0;
    for (const std::string& call : s) {
        int x, y;
        if (starts(call, "Select") || std::sscanf(call.c_str(), "%*s %d %d", &x, &y) != 2) continue;
        double nearest = 1e9;
        for (const auto& [tx, ty] : truth) nearest = std::min(nearest, std::hypot(tx - x, ty - y));
        if (nearest < 50) {  // a point of this meridian, not of the frame
            ++drawn;
            EXPECT_LE(nearest, 2) << call;
        }
    }
    EXPECT_GE(drawn, 2);
}

class HorizonTest : public GridTest {
protected:
    // A satellite map whose angular bounds are multiples of the horizon.
    void zoom(int16_t size, double w, double n, double e, double s) {
        satellite(size, size, w, n, e, s);
        // Neither the equator nor the prime meridian: only the frame.
        params.Lim.west = 10;
        params.Lim.east = 20;
        params.Lim.north = 20;
        params.Lim.south = 10;
        border();
    }
    // The window surface's calls after its brush was selected.
    Strokes frame() const {
        const Strokes& s = scr.log->calls;
        return Strokes(s.begin() + 2, s.end() - 1);
    }
};

TEST_F(HorizonTest, DiscCutsOffTheLowerRightCorner) {
    zoom(200, -0.5, 0.5, 0.8, -0.8);
    // Along the top, down the right edge to the first crossing, the arc to
    // the second, along the bottom and up the left edge.
    const Strokes expected = {
        "MoveTo 0 0",     "LineTo 199 0", "LineTo 199 167", "Arc -76 -76 230 230 167 200 200 167",
        "MoveTo 167 199", "LineTo 0 199", "LineTo 0 0"};
    EXPECT_EQ(frame(), expected);
    EXPECT_EQ(count(rec.log->calls, "Arc -76 -76 230 230 167 200 200 167"), 1);
}

TEST_F(HorizonTest, MapInsideTheDiscIsFramedByItsRectangle) {
    zoom(200, -0.3, 0.3, 0.3, -0.3);
    EXPECT_EQ(frame(), Strokes{"Rectangle 0 0 200 200"});
}

TEST_F(HorizonTest, BoxBeyond16BitsIsDrawnInChordsOnTheMap) {
    // Zoomed in 400 times on the western horizon.
    zoom(200, -1.001, 0.00125, -0.9985, -0.00125);
    const Strokes f = frame();
    EXPECT_EQ(count(rec.log->calls, "Arc"), 0);
    EXPECT_EQ(count(rec.log->calls, "Ellipse"), 0);
    EXPECT_GT(count(f, "LineTo"), 2);
    for (const std::string& call : f) {
        int x, y;
        ASSERT_EQ(std::sscanf(call.c_str(), "%*s %d %d", &x, &y), 2) << call;
        EXPECT_TRUE(x >= 0 && x < 200 && y >= 0 && y < 200) << call;
    }
}

}  // namespace
