// A map's metafile played through the cairo DC onto an SVG surface, as the
// X11 clipboard renders `image/svg+xml`. Counters: the SVG's bytes and its
// path elements.
//
// GAZMOR_BENCH_WMF names a metafile to play (a map copied and saved with
// `clip-save`); without it, a generated one of 190,000 lines in short
// connected runs, about a world map.
#include <benchmark/benchmark.h>
#include <cairo-svg.h>

#include <cstdlib>
#include <string>

#include "gdi/cairo_dc.h"
#include "win16/gdi.h"

namespace {

constexpr int kWidth = 1024, kHeight = 600;

HMETAFILE generatedMap() {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, kWidth, kHeight);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    int x = 0, y = 0;
    for (int lines = 0; lines < 190000;) {
        x = next(kWidth);
        y = next(kHeight);
        MoveTo(dc, x, y);
        for (int run = 2 + next(6); run > 0; --run, ++lines) {
            x += next(9) - 4;
            y += next(9) - 4;
            LineTo(dc, x, y);
        }
    }
    return CloseMetaFile(dc);
}

HMETAFILE loadMap() {
    const char* file = std::getenv("GAZMOR_BENCH_WMF");
    return file && *file ? GetMetaFile(file) : generatedMap();
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

void BM_MapToSvg(benchmark::State& state) {
    const HMETAFILE mf = loadMap();
    if (!mf) {
        state.SkipWithError("no metafile");
        return;
    }
    std::string svg;
    for (auto _ : state) {
        svg.clear();
        cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
            [](void* closure, const unsigned char* data, unsigned int length) {
                static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data),
                                                           length);
                return CAIRO_STATUS_SUCCESS;
            },
            &svg, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        const HDC dc = gdi::createCairoDC(cr, gdi::DeviceMetrics{});
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExt(dc, kWidth, kHeight);
        SetViewportExt(dc, kWidth, kHeight);
        PlayMetaFile(dc, mf);
        DeleteDC(dc);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    DeleteMetaFile(mf);
    state.counters["svg_bytes"] = static_cast<double>(svg.size());
    state.counters["paths"] = static_cast<double>(countOf(svg, "<path"));
}
BENCHMARK(BM_MapToSvg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
