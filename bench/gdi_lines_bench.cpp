// Short one-pixel LineTo segments through the whole API path (handle lookup,
// mapping, clipping, stepping), as a map repaint issues them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "gdi/surface.h"
#include "win16.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSegments = 1'000'000;

struct Walk {
    std::vector<POINT> points;
    Walk() {
        // A random walk of steps up to 8 pixels, partly leaving the surface.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> step(-8, 8);
        int x = kWidth / 2, y = kHeight / 2;
        points.reserve(kSegments);
        for (int i = 0; i < kSegments; ++i) {
            x = std::clamp(x + step(rng), -40, kWidth + 40);
            y = std::clamp(y + step(rng), -40, kHeight + 40);
            points.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
        }
    }
};

void run(benchmark::State& state, bool scaled, int penWidth = 0) {
    static const Walk walk;
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0x00FFFFFF);
    gdi::Surface surface{pixels.data(), kWidth, kHeight, kWidth};
    HDC dc = gdi::createSurfaceDC(&surface, 0, 0, RECT{0, 0, kWidth, kHeight});
    if (scaled) {
        // A map played into a window: logical units scaled to the viewport.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExt(dc, 1000, 1000);
        SetViewportExt(dc, 997, 1003);
    }
    HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(0, 0, 128));
    SelectObject(dc, pen);
    for (auto _ : state) {
        MoveTo(dc, walk.points[0].x, walk.points[0].y);
        for (const POINT& p : walk.points) LineTo(dc, p.x, p.y);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
    state.counters["ns_per_segment"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSegments,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DeleteDC(dc);
    DeleteObject(pen);
}

void BM_LineTo1M_MMText(benchmark::State& state) { run(state, false); }
void BM_LineTo1M_Anisotropic(benchmark::State& state) { run(state, true); }
// Wide pens: every segment a round-ended stroke.
void BM_LineTo1M_Wide3(benchmark::State& state) { run(state, false, 3); }

BENCHMARK(BM_LineTo1M_MMText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineTo1M_Anisotropic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineTo1M_Wide3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
