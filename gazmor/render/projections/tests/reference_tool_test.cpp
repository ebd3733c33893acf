// Each world projection against the proj tools, forward and inverse, over a
// table of places: coasts, the outline, the poles, ±180° and points just
// inside the edge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "render/projections.h"
#include "render/projections/tests/world_projections.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace projections {
namespace {

// Coastal places the world map shows, in degrees.
constexpr Place Coasts[] = {
    {-9.14, 38.72},    {-0.13, 51.51},   {18.42, -33.93},  {151.21, -33.87}, {-43.17, -22.91},
    {-74.01, 40.71},   {139.69, 35.69},  {-157.86, 21.31}, {174.78, -41.29}, {-68.30, -54.80},
    {-149.90, 61.22},  {-21.94, 64.15},  {10.75, 59.91},   {31.24, 30.04},   {72.88, 19.08},
    {103.82, 1.35},    {-79.52, 8.98},   {-123.12, 49.28}, {-51.72, 64.18},  {25.47, 65.01},
    {179.20, -16.50},  {-178.10, -14.30}, {-175.20, -21.14}, {166.67, -77.85}, {-62.00, 82.50},
    {-17.45, 14.69},   {39.27, -6.79},   {114.17, 22.30},  {-110.30, 24.14}, {57.50, -20.16},
    {-3.70, 40.42},    {-171.77, -13.83}, {178.44, 69.10},  {-179.99, 68.98}, {12.57, 55.68},
    {-58.38, -34.60},  {145.77, -16.92}, {-15.98, 28.12},  {-135.0, 57.05},  {0.0, 89.0},
};

std::vector<Place> placesToCompare() {
    std::vector<Place> places(std::begin(Coasts), std::end(Coasts));
    for (double lat = -90; lat <= 90; lat += 2.5) {
        places.push_back({180, lat});
        places.push_back({-180, lat});
    }
    for (double lon = -180; lon <= 180; lon += 15) {
        places.push_back({lon, 0});
        places.push_back({lon, 90});
        places.push_back({lon, -90});
    }
    // Rows of the interpolated tables and their neighbours.
    for (double lat = 5; lat < 90; lat += 5) {
        places.push_back({100, lat});
        places.push_back({-100, -lat});
        places.push_back({100, lat - 1e-7});
    }
    const double inside = 1e-9;
    for (double lat : {-89.0, -60.0, -33.3, 0.0, 12.5, 45.0, 77.7, 90.0 - inside}) {
        places.push_back({180 - inside, lat});
        places.push_back({-180 + inside, lat});
    }
    for (double lon : {-180.0, -90.0, 0.0, 45.0, 180.0}) {
        places.push_back({lon, 90 - inside});
        places.push_back({lon, -90 + inside});
    }
    // And a scatter over the whole sphere, the same each run.
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 150; ++i) {
        const double lon = 360 * next() - 180;
        places.push_back({lon, std::asin(2 * next() - 1) * 180 / std::numbers::pi});
    }
    return places;
}

std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Pairs of numbers in the proj tools' text, one pair a line; a line the
// tool could not convert ("*") becomes NaNs.
std::vector<PlanePoint> readPairs(const std::string& text) {
    std::vector<PlanePoint> pairs;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        double a, b;
        if (std::sscanf(line.c_str(), "%lf %lf", &a, &b) == 2)
            pairs.push_back({a, b});
        else
            pairs.push_back({NAN, NAN});
    }
    return pairs;
}

std::string pairText(double a, double b) {
    char line[80];
    std::snprintf(line, sizeof line, "%.15f %.15f\n", a, b);
    return line;
}

// Runs one of the proj tools on the sphere of radius 1 over `input`.
std::vector<PlanePoint> runTool(const std::string& tool, const char* projection,
                                const std::string& input) {
    const std::string program = onPath(tool);
    if (program.empty()) {
        ADD_FAILURE() << tool << " is not installed: the projection tests need the proj-bin "
                      << "package (scripts/setup-debian.sh installs it)";
        return {};
    }
    testsupport::ScratchDir dir;
    const testsupport::ChildRun run = testsupport::runProgram(
        dir.path(), program, {std::string("+proj=") + projection, "+R=1", "-f", "%.12f"}, input);
    EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
    return readPairs(run.out);
}

// How near the tool's own forward comes: its Mollweide stops Newton after
// ten steps, which within a thousandth of a degree of a pole, where the
// root is nearly triple, leaves x up to 2e-5 short of the true one.
double toolForwardTolerance(const WorldProjection& projection, Place p) {
    const bool nearPole = 90 - std::fabs(p.lat) < 1e-3;
    return std::string(projection.reference) == "moll" && nearPole ? 2e-5 : Tolerance;
}

class ReferenceToolTest : public testing::TestWithParam<WorldProjection> {};

TEST_P(ReferenceToolTest, ForwardAndInverseAgreeWithTheProjTools) {
    const WorldProjection& projection = GetParam();
    const std::vector<Place> places = placesToCompare();

    // The places as the tool reads them, so both sides start from the
    // same numbers.
    std::string lonLatText;
    std::vector<Place> read;
    for (const Place& p : places) {
        const std::string line = pairText(p.lon, p.lat);
        lonLatText += line;
        Place q;
        std::sscanf(line.c_str(), "%lf %lf", &q.lon, &q.lat);
        read.push_back(q);
    }
    const std::vector<PlanePoint> theirs = runTool("proj", projection.reference, lonLatText);
    ASSERT_EQ(theirs.size(), read.size());

    // Both inverses start from the forward's full digits: the tool's twelve
    // decimals would blur the latitude near the poles by far more.
    std::vector<PlanePoint> planes;
    std::string planeText;
    for (const Place& p : read) {
        planes.push_back(projection.forward(p.lon, p.lat));
        char line[80];
        std::snprintf(line, sizeof line, "%.17f %.17f\n", planes.back().x, planes.back().y);
        planeText += line;
        std::sscanf(line, "%lf %lf", &planes.back().x, &planes.back().y);
    }
    const std::vector<PlanePoint> theirLonLat = runTool("invproj", projection.reference, planeText);
    ASSERT_EQ(theirLonLat.size(), read.size());

    for (size_t i = 0; i < read.size(); ++i) {
        const Place p = read[i];
        SCOPED_TRACE(testing::Message() << "lon " << p.lon << ", lat " << p.lat);
        const PlanePoint mine = projection.forward(p.lon, p.lat);
        EXPECT_NEAR(mine.x, theirs[i].x, toolForwardTolerance(projection, p));
        EXPECT_NEAR(mine.y, theirs[i].y, toolForwardTolerance(projection, p));

        Place ours;
        ASSERT_TRUE(projection.inverse(planes[i], ours.lon, ours.lat));
        EXPECT_TRUE(samePlace(projection, ours, p)) << "ours";
        // The tool's inverse is rougher than ours: it refuses some points on
        // the outline, where rounding takes its longitude a hair past 180°;
        // it lets Robinson's cubics run on across the gaps between rows,
        // picks the other place where they overlap, and puts everything
        // above the pole's height on the pole; and near the poles it takes
        // asin of numbers too near 1. So it is held to ours only away from
        // the poles, and to what those gaps and overlaps span.
        const Place back = {theirLonLat[i].x, theirLonLat[i].y};
        if (std::fabs(p.lat) <= 89.99 && !(std::isnan(back.lon) && std::fabs(p.lon) == 180)) {
            EXPECT_NEAR(back.lat, ours.lat, 1e-4) << "invproj's";
            EXPECT_NEAR(back.lon, ours.lon, 1e-4) << "invproj's";
        }
    }
}

// The map's pixels of the same places, on the whole world 1920 pixels
// wide: ours, and the tool's plane point scaled the same way, at most a
// pixel apart (a place on a pixel's edge may fall either side of it).
TEST_P(ReferenceToolTest, MapPixelsLieWithinAPixelOfTheProjTools) {
    const WorldProjection& projection = GetParam();
    const std::string name = projection.name;
    const int16_t option = name == "EqualEarth" ? ProjEqualEarth
                           : name == "Robinson" ? ProjRobinson
                           : name == "Mollweide" ? ProjMollweide
                                                 : ProjWinkelTripel;
    const SatPosition unused;
    TProjections registry(unused);
    TProjection& map = registry.at(option);
    const Bounds world = map.fullView({-180, 90, 180, -90});
    const TMapView view = fitted({1920, 1920, world}, map.aspect(world));
    const std::vector<Place> places = placesToCompare();
    std::string lonLatText;
    for (const Place& p : places) lonLatText += pairText(p.lon, p.lat);
    const std::vector<PlanePoint> theirs = runTool("proj", projection.reference, lonLatText);
    ASSERT_EQ(theirs.size(), places.size());
    const double perX = view.MapWidth / world.width(), perY = view.MapHeight / world.height();
    for (size_t i = 0; i < places.size(); ++i) {
        Place p;
        std::sscanf(pairText(places[i].lon, places[i].lat).c_str(), "%lf %lf", &p.lon, &p.lat);
        int32_t x, y;
        map.ScaleCoods(view, p.lon, p.lat, x, y);
        // The tool's pixel, as ours, the one its place falls in.
        const double tx = std::floor((theirs[i].x - world.west) * perX);
        const double ty = std::floor((world.north - theirs[i].y) * perY);
        EXPECT_LE(std::fabs(x - tx), 1) << "lon " << p.lon << ", lat " << p.lat;
        EXPECT_LE(std::fabs(y - ty), 1) << "lon " << p.lon << ", lat " << p.lat;
    }
}

INSTANTIATE_TEST_SUITE_P(World, ReferenceToolTest, testing::ValuesIn(WorldProjections),
                         testsupport::CaseName());

}  // namespace
}  // namespace projections
