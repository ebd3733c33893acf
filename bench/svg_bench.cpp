// A picture rendered as SVG, as the X11 clipboard renders `image/svg+xml`
// for other programs. Counters: the SVG's bytes, its path elements and the
// process's peak resident memory in MB (run one benchmark at a time with
// --benchmark_filter to read it for that one).
//
// BM_MapToSvg plays GAZMOR_BENCH_WMF (a map copied and saved with
// `clip-save`), else a generated one of 190,000 lines in short connected
// runs, about a world map. BM_WideLinesToSvg plays a 10 MB picture of
// wide two-point polylines, each its own record, as another program's
// picture may come.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "display/picture_formats.h"
#include "gdi/metafile.h"
#include "win16/gdi.h"

namespace {

constexpr int kWidth = 1024, kHeight = 600;

struct Lcg {
    uint32_t seed = 12345;
    int operator()(int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    }
};

HMETAFILE generatedMap() {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, kWidth, kHeight);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Lcg next;
    for (int lines = 0; lines < 190000;) {
        int x = next(kWidth), y = next(kHeight);
        MoveTo(dc, x, y);
        for (int run = 2 + next(6); run > 0; --run, ++lines) {
            x += next(9) - 4;
            y += next(9) - 4;
            LineTo(dc, x, y);
        }
    }
    return CloseMetaFile(dc);
}

HMETAFILE wideLines() {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, kWidth, kHeight);
    const HPEN pen = CreatePen(PS_SOLID, 6, RGB(0, 0, 255));
    SelectObject(dc, pen);
    Lcg next;
    // 16 bytes a record.
    for (int i = 0; i < 10 * 1024 * 1024 / 16; ++i) {
        const int x = next(kWidth), y = next(kHeight);
        const POINT line[] = {
            {static_cast<int16_t>(x), static_cast<int16_t>(y)},
            {static_cast<int16_t>(x + next(41) - 20), static_cast<int16_t>(y + next(41) - 20)}};
        Polyline(dc, line, 2);
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    return CloseMetaFile(dc);
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

void renderToSvg(benchmark::State& state, HMETAFILE mf) {
    if (!mf) {
        state.SkipWithError("no metafile");
        return;
    }
    const display::ClipboardPicture picture{MM_ANISOTROPIC, kWidth * 25, kHeight * 25,
                                            display::SharedBytes(gdi::sharedMetafileBytes(mf))};
    DeleteMetaFile(mf);
    display::Bytes svg;
    for (auto _ : state) {
        svg = display::renderSvg(picture, {kWidth, kHeight}, gdi::DeviceMetrics{});
        benchmark::DoNotOptimize(svg.data());
    }
    const std::string text(svg.begin(), svg.end());
    state.counters["svg_bytes"] = static_cast<double>(text.size());
    state.counters["paths"] = static_cast<double>(countOf(text, "<path"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_MapToSvg(benchmark::State& state) {
    const char* file = std::getenv("GAZMOR_BENCH_WMF");
    renderToSvg(state, file && *file ? GetMetaFile(file) : generatedMap());
}
BENCHMARK(BM_MapToSvg)->Unit(benchmark::kMillisecond);

void BM_WideLinesToSvg(benchmark::State& state) { renderToSvg(state, wideLines()); }
BENCHMARK(BM_WideLinesToSvg)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
