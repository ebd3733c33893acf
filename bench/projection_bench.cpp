// The world projections' forward transform, per point, on points of whole
// minutes as the point files hold them:
//   Forward   each projection's forward as it stands;
//   Table     the separable ones through a per-minute table of the
//             latitude's x scale and y, then one multiply;
//   Plain     x = λ, y = φ, the floor any projection stands on.
// Counter: ns_per_point.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "render/minutes.h"
#include "render/projections/equal_earth.h"
#include "render/projections/mollweide.h"
#include "render/projections/robinson.h"
#include "render/projections/winkel_tripel.h"

namespace {

using namespace projections;

struct Degrees {
    double lon, lat;
};

// Points scattered over the world, the same each run, each on a minute.
const std::vector<Degrees>& points() {
    static const std::vector<Degrees> all = [] {
        std::vector<Degrees> v;
        uint32_t seed = 2027;
        const auto next = [&seed](int span) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(2 * span + 1)) - span;
        };
        for (int i = 0; i < 4096; ++i) v.push_back({next(180 * 60) / 60.0, next(90 * 60) / 60.0});
        return v;
    }();
    return all;
}

void perPoint(benchmark::State& state) {
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(points().size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class Project>
void run(benchmark::State& state, Project project) {
    for (auto _ : state) {
        for (const Degrees& d : points()) {
            const PlanePoint p = project(d.lon, d.lat);
            benchmark::DoNotOptimize(p);
        }
    }
    perPoint(state);
}

void Plain(benchmark::State& state) {
    run(state, [](double lon, double lat) { return PlanePoint{lon * DegToRad, lat * DegToRad}; });
}
BENCHMARK(Plain);

void Forward(benchmark::State& state, PlanePoint (*forward)(double, double)) {
    run(state, forward);
}
BENCHMARK_CAPTURE(Forward, EqualEarth, equalEarth);
BENCHMARK_CAPTURE(Forward, Robinson, robinson);
BENCHMARK_CAPTURE(Forward, WinkelTripel, winkelTripel);
BENCHMARK_CAPTURE(Forward, Mollweide, mollweide);

struct Row {
    double xScale, y;
};

void Table(benchmark::State& state, double (*xScale)(double), double (*y)(double)) {
    const auto row = [=](double lat) { return Row{xScale(lat), y(lat)}; };
    const TMinuteTable<Row> table(90 * 60, row);
    run(state, [&](double lon, double lat) {
        const Row r = table.at(lat, row);
        return PlanePoint{lon * DegToRad * r.xScale, r.y};
    });
}
BENCHMARK_CAPTURE(Table, EqualEarth, equalEarthXScale, equalEarthY);
BENCHMARK_CAPTURE(Table, Robinson, robinsonXScale, robinsonY);
BENCHMARK_CAPTURE(Table, Mollweide, mollweideXScale, mollweideY);

}  // namespace

BENCHMARK_MAIN();
