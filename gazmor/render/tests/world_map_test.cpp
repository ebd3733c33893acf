// The world projections on the map: the record loop's tables against the
// exact chain, the outline as the frame, and the bounds through the inverse.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/tests/render_test_support.h"
#include "tests/support/case_name.h"

namespace {

using Strokes = std::vector<std::string>;

struct World {
    const char* name;
    int16_t option;
};
void PrintTo(const World& w, std::ostream* os) { *os << w.name; }

const World kWorlds[] = {{"EqualEarth", ProjEqualEarth},
                         {"Robinson", ProjRobinson},
                         {"WinkelTripel", ProjWinkelTripel},
                         {"Mollweide", ProjMollweide}};

class WorldMapTest : public rendertest::DrawingTest, public testing::WithParamInterface<World> {
protected:
    // The whole world on a map of that width, at its true proportions.
    void world(int16_t width) {
        params.MapOption = GetParam().option;
        params.Lim = {-180, 90, 180, -90};
        const Bounds plane = projection().fullView(params.Lim);
        view = fitted({width, width, plane}, projection().aspect(plane));
    }
    static int count(const Strokes& s, const char* prefix) {
        int n = 0;
        for (const std::string& c : s) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    Strokes outline() {
        rec.log->calls.clear();
        scr.log->calls.clear();
        projection().StrOutline(pass(), view.Drw);
        EXPECT_EQ(rec.log->calls, scr.log->calls);
        return scr.log->calls;
    }
};

// Each record lands on the pixel the exact chain gives its place, though
// the loop reads it from tables.
TEST_P(WorldMapTest, RecordsLandWhereTheExactChainPlacesThem) {
    world(1000);
    // A line over the world in whole minutes, as the point files hold it.
    std::vector<common::PointRecord> line;
    for (int i = 0; i <= 400; ++i) {
        const int lon = -10770 + i * 21540 / 400 + i % 7;
        const int lat = int(std::lround(4800 * std::sin(i * 0.05)));
        line.push_back({int16_t(i == 0 ? 100 : 1), int16_t(lat), int16_t(lon)});
    }
    std::FILE* f = std::fopen(files[LayerCoast], "wb");
    for (const common::PointRecord& r : line) common::writePointRecord(f, r);
    std::fclose(f);
    const Strokes s = strokes(LayerCoast);
    std::vector<std::string> expected;
    int32_t px = -1, py = -1;
    for (const common::PointRecord& r : line) {
        int32_t x, y;
        projection().ScaleCoods(view, r.Lon / 60.0, r.Lat / 60.0, x, y);
        if (x == px && y == py) continue;
        expected.push_back((expected.empty() ? "MoveTo " : "LineTo ") + std::to_string(x) + " " +
                           std::to_string(y));
        px = x;
        py = y;
    }
    Strokes drawn;
    for (const std::string& c : s)
        if (c.rfind("MoveTo", 0) == 0 || c.rfind("LineTo", 0) == 0) drawn.push_back(c);
    EXPECT_EQ(drawn, expected);
}

// The whole world's outline: one closed line within the map that reaches
// its four sides, in steps of a few pixels.
TEST_P(WorldMapTest, TheWholeWorldsOutlineIsTheFrame) {
    world(800);
    const Strokes s = outline();
    ASSERT_GT(s.size(), 300u);
    EXPECT_EQ(count(s, "MoveTo"), 1);
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1, lastX = 0, lastY = 0;
    int firstX = 0, firstY = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        int x, y;
        ASSERT_EQ(std::sscanf(s[i].c_str() + 7, "%d %d", &x, &y), 2) << s[i];
        if (i == 0) {
            firstX = x;
            firstY = y;
        } else {
            EXPECT_LE(std::abs(x - lastX) + std::abs(y - lastY), 6) << s[i];
        }
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        lastX = x;
        lastY = y;
    }
    EXPECT_EQ(lastX, firstX);
    EXPECT_EQ(lastY, firstY);
    EXPECT_LE(minX, 1);
    EXPECT_GE(maxX, view.MapWidth - 2);
    EXPECT_LE(minY, 1);
    EXPECT_GE(maxY, view.MapHeight - 2);
}

// A map within the world is framed by its edges; one wholly beyond it has
// no frame.
TEST_P(WorldMapTest, AMapWithinTheWorldIsFramedByItsEdges) {
    world(800);
    const Bounds plane = view.Drw;
    view = {300, 200, {plane.west / 10, plane.north / 10, plane.west / 10 + 0.3, plane.north / 10 - 0.2}};
    EXPECT_EQ(outline(), (Strokes{"MoveTo 0 199", "LineTo 0 0", "LineTo 299 0", "LineTo 299 199",
                                  "LineTo 0 199"}));
    view.Drw = {plane.east * 1.01, plane.north, plane.east * 1.5, plane.north / 2};
    EXPECT_TRUE(outline().empty());
}

// Zoomed across the world's edge: the outline where it is on the map, and
// the map's edges where the map lies within the world.
TEST_P(WorldMapTest, AMapAcrossTheEdgeIsFramedByOutlineAndEdges) {
    world(800);
    const Bounds plane = view.Drw;
    view = {400, 400, {plane.east * 0.9, 0.2, plane.east * 1.1, -0.2}};
    const Strokes s = outline();
    ASSERT_FALSE(s.empty());
    // Along the left edge, inside the world, from top to bottom.
    EXPECT_GE(count(s, "LineTo 0 "), 1);
    for (const std::string& c : s) {
        int x, y;
        std::sscanf(c.c_str() + 7, "%d %d", &x, &y);
        EXPECT_LT(x, 300) << c;  // the outline is left of the far side of the map
    }
}

// The texts after a zoom: the places of the world the bounds take in.
TEST_P(WorldMapTest, GeographicBoundsFollowThroughTheInverse) {
    world(800);
    Bounds b;
    ASSERT_TRUE(projection().geographicBounds(view.Drw, b));
    EXPECT_NEAR(b.west, -180, 1e-6);
    EXPECT_NEAR(b.east, 180, 1e-6);
    EXPECT_NEAR(b.north, 90, 1e-6);
    EXPECT_NEAR(b.south, -90, 1e-6);
    // Europe's bounds and back: all of Europe and a little more, where the
    // parallels bend (Winkel Tripel's) or the meridians do.
    const Bounds europe = projection().fullView({-10, 60, 30, 35});
    ASSERT_TRUE(projection().geographicBounds(europe, b));
    EXPECT_LE(b.west, -10 + 1e-9);
    EXPECT_GE(b.east, 30 - 1e-9);
    EXPECT_GE(b.north, 60 - 1e-6);
    EXPECT_LE(b.south, 35 + 1e-6);
    EXPECT_GT(b.west, -20);
    EXPECT_LT(b.east, 45);
    EXPECT_LT(b.north, 61);
    EXPECT_GT(b.south, 34);
    // Off the world: nothing to follow.
    EXPECT_FALSE(projection().geographicBounds({10, 10, 11, 9}, b));
}

INSTANTIATE_TEST_SUITE_P(World, WorldMapTest, testing::ValuesIn(kWorlds), testsupport::CaseName());

// Keep proportions: each projection's true width over height.
TEST(Proportions, EachProjectionsTrueAspect) {
    const SatPosition at;
    TProjections p(at);
    EXPECT_DOUBLE_EQ(p.at(ProjEquirect).aspect({-180, 90, 180, -90}), 2);
    EXPECT_NEAR(p.at(ProjMercator).aspect({-180, 85, 180, -85}), 2 * M_PI / (2 * 3.1313), 1e-3);
    EXPECT_DOUBLE_EQ(p.at(ProjSatellite).aspect({-8, 8, 8, -8}), 1);
    EXPECT_NEAR(p.at(ProjMollweide).aspect(p.at(ProjMollweide).fullView({-180, 90, 180, -90})), 2,
                1e-12);
    const TMapView wide = fitted({1600, 900, {}}, 1);
    EXPECT_EQ(wide.MapWidth, 900);
    EXPECT_EQ(wide.MapHeight, 900);
    const TMapView tall = fitted({600, 900, {}}, 2);
    EXPECT_EQ(tall.MapWidth, 600);
    EXPECT_EQ(tall.MapHeight, 300);
    EXPECT_EQ(fitted({600, 400, {}}, NAN).MapWidth, 600);  // no proportions: the window's
}

}  // namespace
