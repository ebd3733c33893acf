// Recording and playing a map-sized metafile: 700,000 LineTo records, the
// size of a full-detail world map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/surface.h"
#include "win16/gdi.h"

namespace {

constexpr int kLines = 700000;

// The point steps 7 across and 13 down and wraps at the 1024 x 768 window, so most lines are short
// and the few that wrap run back across the picture: x goes from 1022 at i = 146 to 5 at i = 147.
void drawLines(HDC dc) {
    MoveTo(dc, 0, 0);
    for (int i = 0; i < kLines; ++i) LineTo(dc, (i * 7) % 1024, (i * 13) % 768);
}

// The null name keeps the recording in memory, so no file access enters the timings. The caller
// owns the returned handle and must free it with DeleteMetaFile; the pen is a stock object and
// needs no deletion.
HMETAFILE recordMap() {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 1024, 768);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    drawLines(dc);
    return CloseMetaFile(dc);
}

// Takes every call and draws nothing, to measure the player alone.
class NullDC final : public gdi::DeviceContext {
public:
    // Setters answer with fixed values and store nothing, so a played record has no effect on the
    // ones after it.
    int setMapMode(int) override { return MM_TEXT; }
    int mapMode() const override { return MM_TEXT; }
    DWORD setWindowExt(int, int) override { return 0; }
    DWORD setWindowOrg(int, int) override { return 0; }
    DWORD setViewportExt(int, int) override { return 0; }
    DWORD setViewportOrg(int, int) override { return 0; }
    DWORD windowExt() const override { return 0; }
    DWORD windowOrg() const override { return 0; }
    DWORD viewportExt() const override { return 0; }
    DWORD viewportOrg() const override { return 0; }
    HGDIOBJ selectObject(HGDIOBJ) override { return 0; }
    DWORD moveTo(int, int) override { return 0; }
    // Handing the sum to DoNotOptimize keeps the coordinates in use, so the compiler cannot drop
    // the work of producing them.
    BOOL lineTo(int x, int y) override {
        benchmark::DoNotOptimize(x + y);
        return TRUE;
    }
    BOOL rectangle(int, int, int, int) override { return TRUE; }
    BOOL ellipse(int, int, int, int) override { return TRUE; }
    BOOL arc(int, int, int, int, int, int, int, int) override { return TRUE; }
    BOOL polyline(const POINT*, int) override { return TRUE; }
    BOOL polygon(const POINT*, int) override { return TRUE; }
    BOOL polyPolygon(const POINT*, std::span<const int>) override { return TRUE; }
    BOOL textOut(int, int, const char*, int) override { return TRUE; }
    COLORREF setPixel(int, int, COLORREF c) override { return c; }
    COLORREF getPixel(int, int) override { return 0; }
    int fillRect(const RECT&, HBRUSH) override { return 1; }
    int setROP2(int) override { return R2_COPYPEN; }
    int rop2() const override { return R2_COPYPEN; }
    int setBkMode(int) override { return OPAQUE; }
    COLORREF setBkColor(COLORREF) override { return 0; }
    COLORREF setTextColor(COLORREF) override { return 0; }
    int setPolyFillMode(int) override { return ALTERNATE; }
    int saveDC() override { return 1; }
    BOOL restoreDC(int) override { return TRUE; }
    int deviceCaps(int) const override { return 0; }
};

// Deleting inside the timed loop makes the figure cover recording and freeing; without it each
// iteration would leave another 700,000-line picture in memory.
void BM_RecordLineTo(benchmark::State& state) {
    for (auto _ : state) {
        const HMETAFILE mf = recordMap();
        benchmark::DoNotOptimize(mf);
        DeleteMetaFile(mf);
    }
    // Items are lines, so 3 iterations count as 2,100,000; the set-up calls are not counted.
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RecordLineTo)->Unit(benchmark::kMillisecond);

// The picture is recorded once before the loop, so only playing is timed. The NullDC is handed
// over to registerDC, and its handle goes back through unregisterDC.
void BM_PlayIntoNullDC(benchmark::State& state) {
    const HMETAFILE mf = recordMap();
    const HDC dc = gdi::registerDC(std::make_unique<NullDC>());
    for (auto _ : state) PlayMetaFile(dc, mf);
    state.SetItemsProcessed(state.iterations() * kLines);
    gdi::unregisterDC(dc);
    DeleteMetaFile(mf);
}
BENCHMARK(BM_PlayIntoNullDC)->Unit(benchmark::kMillisecond);

// The DC draws into pixels by way of surface, so both must outlive it. The raster is not cleared
// between iterations: each one draws the same lines over the last.
void BM_PlayIntoRasterDC(benchmark::State& state) {
    const HMETAFILE mf = recordMap();
    std::vector<uint32_t> pixels(1024 * 768, 0xFFFFFF);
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
