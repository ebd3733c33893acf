// Recording and playing a map-sized metafile: 700,000 LineTo records, the
// size of a full-detail world map.
#include <benchmark/benchmark.h>

#include <vector>

#include "gdi/surface.h"
#include "gdi/testing/call_log_dc.h"
#include "win16/gdi.h"

namespace {

constexpr int kLines = 700000;

// Both coordinates wrap at the picture's edge: i = 146 gives x = 1022 and i = 147 gives 1029 %
// 1024 = 5. Most lines are therefore short, 7 across and 13 down, while one at a wrap crosses
// nearly the whole picture. The largest product, 699,999 * 13, fits an int.
void drawLines(HDC dc) {
    MoveTo(dc, 0, 0);
    for (int i = 0; i < kLines; ++i) LineTo(dc, (i * 7) % 1024, (i * 13) % 768);
}

HMETAFILE recordMap() {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 1024, 768);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    drawLines(dc);
    return CloseMetaFile(dc);
}

void BM_RecordLineTo(benchmark::State& state) {
    for (auto _ : state) {
        const HMETAFILE mf = recordMap();
        benchmark::DoNotOptimize(mf);
        // Deleted inside the timed loop, so that pictures of 700,000 records don't pile up over
        // the iterations; the time includes the deletion.
        DeleteMetaFile(mf);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RecordLineTo)->Unit(benchmark::kMillisecond);

void BM_PlayIntoNullDC(benchmark::State& state) {
    // Recorded once before the loop, so only playing is timed.
    const HMETAFILE mf = recordMap();
    // Takes every call and keeps nothing, to measure the player alone.
    const gdi::testing::LoggedSurface null(gdi::testing::Detail::Nothing);
    for (auto _ : state) PlayMetaFile(null.handle, mf);
    state.SetItemsProcessed(state.iterations() * kLines);
    DeleteMetaFile(mf);
}
BENCHMARK(BM_PlayIntoNullDC)->Unit(benchmark::kMillisecond);

void BM_PlayIntoRasterDC(benchmark::State& state) {
    const HMETAFILE mf = recordMap();
    std::vector<uint32_t> pixels(1024 * 768, 0xFFFFFF);
    // The surface points into pixels without owning them, so both must outlive the DC, which is
    // deleted below before they go out of scope.
    gdi::Surface surface{pixels.data(), 1024, 768, 1024};
    const HDC dc = gdi::createSurfaceDC(&surface, 0, 0, RECT{0, 0, 1024, 768});
    for (auto _ : state) PlayMetaFile(dc, mf);
    state.SetItemsProcessed(state.iterations() * kLines);
    DeleteDC(dc);
    DeleteMetaFile(mf);
}
BENCHMARK(BM_PlayIntoRasterDC)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
