// The drawing pass on a whole-world map of 1024 x 768 with every layer, in
// each projection at detail levels 1 and 5:
//   DrawPass  DrwMap as Draw Map runs it: the window's raster and the
//             metafile recording at once;
//   Repaint   one WM_PAINT, playing the recorded picture into the window;
//   Floor     the six point layers through StrMap into surfaces that do
//             nothing: reading, filtering, projecting and clipping alone;
//   EscapePoll the platform's share of the floor: one Escape poll for
//             every record read;
//   ReadFloor the six point files read and decoded as the pass reads
//             them, and nothing else done: the floor under every pass;
//   SaveMap   writing the drawn map to its file as Save As does (beside
//             the target, synced, renamed over it);
//   OpenMap   reading it back as Open does, the repaint left out;
//   PrintPdf  Print's work after "Prepare printer.": the recorded picture
//             played at its size onto an A4 page of the PDF printer and the
//             file written (counter: its bytes).
// Counters: records read, strokes (moves and lines to one surface), the
// picture's records and bytes, and the time per record read (the wall
// clock's for DrawPass and Floor, whose records may be placed on other
// threads).
//
// The point files are the built data set (<build>/data/pnt) when it exists,
// else a generated set of the same size; GAZMOR_BENCH_DATA names another
// directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "display/backend.h"
#include "display/headless/headless.h"
#include "gdi/surface.h"
#include "gdi/testing/call_log_dc.h"
#include "output/map_file.h"
#include "output/placement.h"
#include "render/draw_pass.h"
#include "render/pointfile.h"
#include "tests/support/map_program.h"
#include "tests/support/world_map.h"
#include "ui/gazmor.h"
#include "user/escape_poll.h"
#include "user/resources.h"
#include "win16/print.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t MapW = 1024, MapH = 768;

// Random walks of short lines, about as many records a layer as the built
// data set has.
void generate(const fs::path& dir) {
    const char* names[PointLayerCount] = {"coast.pnt", "island.pnt",  "lake.pnt",
                                          "river.pnt", "country.pnt", "state.pnt"};
    const int records[PointLayerCount] = {160000, 163000, 88000, 172000, 25000, 19000};
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    fs::create_directories(dir);
    for (int layer = 0; layer < PointLayerCount; ++layer) {
        std::FILE* f = std::fopen((dir / names[layer]).c_str(), "wb");
        int lat = 0, lon = 0, left = 0;
        for (int i = 0; i < records[layer]; ++i) {
            common::PointRecord r;
            if (left == 0) {
                left = 5 + next(60);
                lat = next(9600) - 4800;
                lon = next(21600) - 10800;
                r.Code = int16_t(100 + i % 30000);
            } else {
                --left;
                lat = std::clamp(lat + next(13) - 6, -5400, 5400);
                lon = std::clamp(lon + next(13) - 6, -10800, 10800);
                static const int16_t levels[20] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                   2, 2, 2, 2, 3, 3, 3, 4, 4, 5};
                r.Code = levels[next(20)];
            }
            r.Lat = int16_t(lat);
            r.Lon = int16_t(lon);
            common::writePointRecord(f, r);
        }
        std::fclose(f);
    }
}

fs::path dataDir() {
    if (const char* dir = std::getenv("GAZMOR_BENCH_DATA")) return dir;
    const fs::path built = fs::path(GAZMOR_BINARY_DIR) / "data/pnt";
    if (fs::exists(built / "coast.pnt")) return built;
    const fs::path generated = fs::temp_directory_path() / "gazmor-bench-points";
    if (!fs::exists(generated / "state.pnt")) generate(generated);
    return generated;
}

long recordsAtLevel(int minRank) {
    long n = 0;
    for (const char* name :
         {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"}) {
        std::FILE* f = std::fopen(name, "rb");
        common::PointRecord r;
        while (f && common::readPointRecord(f, r)) n += r.Code >= minRank;
        if (f) std::fclose(f);
    }
    return n;
}

long recordsRead() {
    long n = 0;
    for (const auto& e : fs::directory_iterator(fs::current_path()))
        if (e.path().extension() == ".pnt") n += long(fs::file_size(e.path())) / 6;
    return n;
}

// The program's main window on the headless display, 1024 x 768 inside.
struct Program {
    std::unique_ptr<TGazmorApplication> app;
    TGazmorWindow* win = nullptr;

    Program() {
        user::installResources(user::AppResources());
        display::ScreenInfo screen{1600, 1200, 423, 317};
        auto backend = std::make_unique<display::HeadlessBackend>(screen);
        gdi::setScreenMetrics(display::deviceMetrics(screen));
        display::setBackend(std::move(backend));
        const fs::path config = fs::temp_directory_path() / "gazmor-bench-config";
        fs::create_directories(config);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        fs::current_path(dataDir());

        win = testsupport::startMapProgram(app);
        testsupport::sizeMapWindow(win, MapW, MapH);
    }

    // The parameters and bounds of Draw Map for a world map.
    void choose(int projection, int detail) {
        testsupport::chooseWorldMap(win, projection, detail);
    }
};

// Made on first use and destroyed by main, while the layer's handle tables
// that the window's destructor returns its handles to still exist.
std::unique_ptr<Program> theProgram;

Program& program() {
    if (!theProgram) theProgram = std::make_unique<Program>();
    return *theProgram;
}

void pictureCounters(benchmark::State& state, HMETAFILE mf) {
    const HGLOBAL bits = GetMetaFileBits(CopyMetaFile(mf, nullptr));
    const auto* p = static_cast<const uint8_t*>(GlobalLock(bits));
    const DWORD size = GlobalSize(bits);
    long records = 0;
    for (DWORD at = 18; at + 6 <= size; ++records) {
        const DWORD words = p[at] | p[at + 1] << 8 | p[at + 2] << 16 | uint32_t(p[at + 3]) << 24;
        if (words < 3) break;
        at += words * 2;
    }
    GlobalUnlock(bits);
    GlobalFree(bits);
    state.counters["mf_records"] = double(records);
    state.counters["mf_bytes"] = double(size);
}

void perRecord(benchmark::State& state) {
    const double read = double(recordsRead());
    state.counters["read"] = read;
    state.counters["ns_per_read"] = benchmark::Counter(
        read, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using Nanoseconds = std::chrono::duration<double, std::nano>;

// The same for a pass that places records on other threads too, which this
// thread's CPU time leaves out: the time a record by the wall clock.
void perRecordByWall(benchmark::State& state, Nanoseconds wall) {
    const double read = double(recordsRead());
    state.counters["read"] = read;
    state.counters["ns_per_read"] = wall.count() / double(state.iterations()) / read;
}

void DrawPass(benchmark::State& state) {
    Program& p = program();
    p.choose(int(state.range(0)), int(state.range(1)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) p.win->DrwMap();
    const Nanoseconds wall = std::chrono::steady_clock::now() - start;
    pictureCounters(state, p.win->Doc.MapMeta);
    state.counters["kept"] = double(recordsAtLevel(p.win->Params.MinRank));
    perRecordByWall(state, wall);
}

void Repaint(benchmark::State& state) {
    Program& p = program();
    p.choose(int(state.range(0)), int(state.range(1)));
    p.win->DrwMap();
    for (auto _ : state) {
        InvalidateRect(p.win->HWindow, nullptr, TRUE);
        UpdateWindow(p.win->HWindow);
    }
    pictureCounters(state, p.win->Doc.MapMeta);
    perRecord(state);
}

// Escape polled as the window's pass polls it; never asked about.
class EscapeHost final : public TPassHost {
public:
    EscapeHost() : TPassHost(user::escapeQuietPolls()) {}
    bool escapeAsked() override { return GetAsyncKeyState(VK_ESCAPE) != 0; }
    bool confirm(const char*, const char*) override { return false; }
    void tell(const char*) override {}
};

void Floor(benchmark::State& state) {
    Program& p = program();
    p.choose(int(state.range(0)), int(state.range(1)));
    using gdi::testing::Detail;
    gdi::testing::LoggedSurface rec(Detail::Count), scr(Detail::Count);
    EscapeHost host;
    TGazmorWindow& w = *p.win;
    TDrawPass pass(w.Params, w.View, w.projection(), rec.handle, scr.handle, host, 96);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int layer = 0; layer < PointLayerCount; ++layer)
            pass.StrMap(layer, w.DataFiles[layer]);
    }
    const Nanoseconds wall = std::chrono::steady_clock::now() - start;
    state.counters["strokes"] = double(scr.log->count) / double(state.iterations());
    perRecordByWall(state, wall);
}

void ReadFloor(benchmark::State& state) {
    program();
    for (auto _ : state) {
        for (const char* name : {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt",
                                 "country.pnt", "state.pnt"}) {
            TPointFile file(name);
            common::PointRecord r;
            long sum = 0;
            while (file.next(r)) sum += r.Code + r.Lat + r.Lon;
            benchmark::DoNotOptimize(sum);
        }
    }
    perRecord(state);
}

void EscapePoll(benchmark::State& state) {
    program();
    const long read = recordsRead();
    for (auto _ : state) {
        for (long i = 0; i < read; ++i) benchmark::DoNotOptimize(GetAsyncKeyState(VK_ESCAPE));
    }
    perRecord(state);
}

// A drawn world map saved once to its file in a scratch directory, the file
// named in FileName.
struct SavedMap {
    std::string file;
    RECT frame{};
};

int writeMap(Program& p, const SavedMap& saved) {
    const TGazmorWindow& w = *p.win;
    return WrtMap(saved.file.c_str(), w.Doc, w.Params, w.View.Drw, saved.frame);
}

SavedMap savedMap(Program& p, int detail) {
    p.choose(ProjEquirect, detail);
    p.win->DrwMap();
    const fs::path dir = fs::temp_directory_path() / "gazmor-bench-maps";
    fs::create_directories(dir);
    SavedMap saved{(dir / ("world" + std::to_string(detail) + ".gmp")).string()};
    std::strcpy(p.win->FileName, saved.file.c_str());
    GetWindowRect(p.win->HWindow, &saved.frame);
    writeMap(p, saved);
    return saved;
}

void SaveMap(benchmark::State& state) {
    Program& p = program();
    const SavedMap saved = savedMap(p, int(state.range(0)));
    for (auto _ : state) {
        if (writeMap(p, saved) != 0) state.SkipWithError("the map was not saved");
    }
    const double bytes = double(fs::file_size(saved.file));
    state.counters["file_bytes"] = bytes;
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}

void OpenMap(benchmark::State& state) {
    Program& p = program();
    const SavedMap saved = savedMap(p, int(state.range(0)));
    std::vector<char> name(saved.file.begin(), saved.file.end());
    name.push_back('\0');
    for (auto _ : state) {
        p.win->OpnMap(name.data());
        ValidateRect(p.win->HWindow, nullptr);
    }
    state.SetBytesProcessed(int64_t(fs::file_size(saved.file)) * state.iterations());
}

void PrintPdf(benchmark::State& state) {
    Program& p = program();
    p.choose(int(state.range(0)), int(state.range(1)));
    p.win->DrwMap();
    const fs::path out = fs::temp_directory_path() / "gazmor-bench-print";
    fs::create_directories(out);
    setenv("HOME", out.c_str(), 1);
    for (auto _ : state) {
        const HDC dc = CreateDC("PDF", "Gazmor PDF", "FILE:", nullptr);
        Escape(dc, STARTDOC, 6, "Gazmor", nullptr);
        PrepareMetaFile(dc, &p.win->Doc.MapPict, p.win->View.MapWidth, p.win->View.MapHeight);
        PlayMetaFile(dc, p.win->Doc.MapMeta);
        Escape(dc, NEWFRAME, 0, nullptr, nullptr);
        Escape(dc, ENDDOC, 0, nullptr, nullptr);
        DeleteDC(dc);
    }
    state.counters["pdf_bytes"] = double(fs::file_size(out / "gazmor-map.pdf"));
    pictureCounters(state, p.win->Doc.MapMeta);
}

// Every projection by detail level 1, 5.
void worlds(benchmark::internal::Benchmark* b) {
    b->ArgNames({"proj", "detail"});
    for (int proj = 0; proj < ProjectionCount; ++proj)
        for (int detail : {1, 5}) b->Args({proj, detail});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(DrawPass)->Apply(worlds);
BENCHMARK(Repaint)->Apply(worlds);
BENCHMARK(Floor)->Apply(worlds);
BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(EscapePoll)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveMap)->ArgName("detail")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenMap)->ArgName("detail")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPdf)
    ->ArgNames({"proj", "detail"})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    theProgram.reset();
    benchmark::Shutdown();
    return 0;
}
