// The system font's text through the API, as the layer measures and draws
// its labels, menus and list rows: ASCII, and the same length in UTF-8
// beyond it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gdi/surface.h"
#include "win16.h"

namespace {

const std::string kAscii = "Select Map Parameters: Coast, Island, Lake";
// Latin letters, a Greek and a Cyrillic word, the euro sign: 2 and 3 bytes.
const std::string kUtf8 =
    "\xC3\x9C"
    "bersicht \xC3\xA9t\xC3\xA9 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xBF\xCF\x82 "
    "\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0 \xE2\x82\xAC 12";

struct Dc {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(640 * 32, 0x00FFFFFF);
    gdi::Surface surface{pixels.data(), 640, 32, 640};
    HDC dc = gdi::createSurfaceDC(&surface, 0, 0, RECT{0, 0, 640, 32});
    ~Dc() { DeleteDC(dc); }
};

void measure(benchmark::State& state, const std::string& text) {
    Dc d;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(d.dc, text.data(), static_cast<int>(text.size())));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void draw(benchmark::State& state, const std::string& text) {
    Dc d;
    SetBkMode(d.dc, TRANSPARENT);
    for (auto _ : state) TextOut(d.dc, 4, 8, text.data(), static_cast<int>(text.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK_CAPTURE(measure, Ascii, kAscii);
BENCHMARK_CAPTURE(measure, Utf8, kUtf8);
BENCHMARK_CAPTURE(draw, Ascii, kAscii);
BENCHMARK_CAPTURE(draw, Utf8, kUtf8);

}  // namespace

BENCHMARK_MAIN();
