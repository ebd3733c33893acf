// The layers whose records are placed on the pass's crew draw exactly what
// they draw placed in line, whole or stopped by Escape in the middle of a
// layer while the crew is placing the chunks ahead, and no crew thread
// outlives the pass.
#include <filesystem>
#include <iterator>

#include "render/tests/render_test_support.h"
#include "tests/support/case_name.h"

namespace {

using Strokes = std::vector<std::string>;

long threadsRunning() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

struct PassCase {
    const char* name;
    int16_t option;
    SatPosition sat;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

const PassCase kPassCases[] = {
    {"satellite", ProjSatellite, {40, -30, 10000, 0}},
    {"satellite_over_the_pole_turned", ProjSatellite, {90, 0, 3000, 45}},
    {"winkel_tripel", ProjWinkelTripel, {}},
};

class PlacedPassTest : public rendertest::DrawingTest,
                       public ::testing::WithParamInterface<PassCase> {
protected:
    static constexpr int kCoast = 40000;

    void SetUp() override {
        DrawingTest::SetUp();
        const PassCase& c = GetParam();
        params.Sat = c.sat;
        map(c.option, 500, 400, -180, 90, 180, -90);
        const Bounds b = projection().fullView(view.Drw);
        map(c.option, 500, 400, b.west, b.north, b.east, b.south);
        // Random walks over the globe, lines of 2 to 60 points, many
        // chunks long in the coast layer; a shorter river after it.
        uint32_t seed = 2027;
        const auto next = [&seed](int n) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % uint32_t(n));
        };
        for (int layer : {LayerCoast, LayerRiver}) {
            std::vector<Point> walk;
            double lat = 0, lon = 0;
            for (int i = 0, left = 0; i < (layer == LayerCoast ? kCoast : 5000); ++i, --left) {
                if (left <= 0) {
                    left = 2 + next(59);
                    lat = next(170 * 60) / 60.0 - 85;
                    lon = next(360 * 60) / 60.0 - 180;
                    walk.push_back({int16_t(100 + next(900)), lat, lon});
                    continue;
                }
                lat = std::clamp(lat + (next(41) - 20) / 60.0, -90.0, 90.0);
                lon = std::clamp(lon + (next(41) - 20) / 60.0, -180.0, 180.0);
                walk.push_back({int16_t(1 + next(5)), lat, lon});
            }
            points(layer, walk);
        }
    }

    // Every layer drawn with that many placing threads: the window's
    // strokes, after checking the picture got the same.
    Strokes draw(int workers) {
        rec.log->calls.clear();
        scr.log->calls.clear();
        pass().workers = workers;
        pass().DrawLayers(files);
        EXPECT_EQ(rec.log->calls, scr.log->calls);
        return scr.log->calls;
    }
};

TEST_P(PlacedPassTest, TheCrewDrawsWhatPlacingInLineDraws) {
    const long threads = threadsRunning();
    const Strokes inLine = draw(0);
    ASSERT_GT(inLine.size(), 1000u);
    for (int workers : {1, 4}) {
        EXPECT_EQ(draw(workers), inLine) << workers << " threads";
        EXPECT_EQ(threadsRunning(), threads) << "after the pass, " << workers << " threads";
    }
}

// Escape in the middle of the coast, answered Yes: the pass ends at the
// same record either way, the border still drawn; answered No, it goes on
// with the same record.
TEST_P(PlacedPassTest, StoppedMidLayerStopsWhereInLineStops) {
    const long threads = threadsRunning();
    const Strokes whole = draw(0);
    for (bool yes : {true, false}) {
        Strokes stopped[2];
        for (int i = 0; i < 2; ++i) {
            host.quiet = kCoast / 2;
            host.escapes = 1;
            host.answer = yes;
            host.asked.clear();
            stopped[i] = draw(i == 0 ? 0 : 4);
            EXPECT_EQ(host.asked, Strokes{"Do you want to stop drawing?"});
            EXPECT_EQ(threadsRunning(), threads);
        }
        EXPECT_EQ(stopped[1], stopped[0]) << (yes ? "Yes" : "No");
        if (yes)
            EXPECT_LT(stopped[0].size(), whole.size());
        else
            EXPECT_EQ(stopped[0], whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, PlacedPassTest, ::testing::ValuesIn(kPassCases),
                         testsupport::CaseName());

}  // namespace
