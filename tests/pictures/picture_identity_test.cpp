// The world map of the built data set in every projection at every detail
// level, drawn as Draw Map draws it: the recorded picture's bytes and the
// window's pixels must stay exactly those recorded here. The hashes belong
// to one data set, named by its own hash; a rebuilt data set with other
// points draws other maps, and the table is then recorded again from the
// values this test prints.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/world_map.h"
#include "ui/tests/ui_test_support.h"
#include "user/observe.h"

namespace {

// This is 64-bit FNV-1a. Passing a result back in as `h` carries on with more data, so hashing two
// pieces in turn equals hashing them joined; a size of 0 returns `h` unchanged.
uint64_t fnv1a(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Chains the files into one value, so their order counts. The names are relative, so the working
// directory must already be the one SetUp enters. A file that cannot be opened reads as empty and
// leaves the hash as it was.
uint64_t dataSetHash() {
    uint64_t h = fnv1a("", 0);
    for (const char* name :
         {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"}) {
        std::ifstream in(name, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        h = fnv1a(bytes.data(), bytes.size(), h);
    }
    return h;
}

// One map: `picture` hashes the metafile's bytes and `raster` the client area's pixels, so a
// failure tells a change in the recorded calls from one in the drawn result.
struct Drawn {
    int projection, detail;
    uint64_t picture, raster;
};

// Recorded before the drawing pass was tuned for speed.
constexpr uint64_t kDataSet = 0xec72283d47571597ull;
// clang-format off
const Drawn kExpected[] = {
    {0, 1, 0xf345fdc480e61e4dull, 0x47ae148601ebf851ull},
    {0, 2, 0x2223cc3f2926e20cull, 0x289b255e6e12b570ull},
    {0, 3, 0xb981bea26fcfe78aull, 0x57827a444dbf1d6cull},
    {0, 4, 0x61e3d44f09f98285ull, 0x4c5f571fde433ef1ull},
    {0, 5, 0x4e7f44e776f13a00ull, 0x3d45f63ed7881d30ull},
    {1, 1, 0xadfbdfa471d70b3aull, 0x9f2c53306804ed11ull},
    {1, 2, 0x346accf58c9aeb9full, 0x3afc93f973abb1e9ull},
    {1, 3, 0xe7e4ac0de2096a81ull, 0x6068ea0f1e681bf9ull},
    {1, 4, 0x508178bacd2829dbull, 0x9513bbb08cc0c270ull},
    {1, 5, 0x240ebf4e68143728ull, 0x7251cacae6498fa4ull},
    {2, 1, 0x09c7c1200ff34205ull, 0xc13b8b8433efdf6dull},
    {2, 2, 0xb706422fc1fb75aaull, 0xcb368a8cb43c988cull},
    {2, 3, 0xf8f88a0922e252daull, 0x39342281697878c1ull},
    {2, 4, 0x12aa40819e132d23ull, 0x312e182547c17051ull},
    {2, 5, 0x899699832b7614feull, 0x755af91a22803b10ull},
};
// clang-format on

class PictureIdentity : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(GAZMOR_DATA_PNT);
        RECT outer, client;
        GetWindowRect(win->HWindow, &outer);
        GetClientRect(win->HWindow, &client);
        // Sizes the window so that its client area is 600 by 400, by adding the frame's share. An
        // outer width of 616 with a client width of 608 has 8 for the frame, so the new width is
        // 616 + 600 - 608 = 608.
        MoveWindow(win->HWindow, 0, 0, outer.right - outer.left + 600 - client.right,
                   outer.bottom - outer.top + 400 - client.bottom, TRUE);
        win->ParamBlockB.isDimCheck = 0;
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        uitest::MainWindowTest::TearDown();
    }

    // Draw Map of the whole world with every layer.
    Drawn draw(int projection, int detail) {
        testsupport::chooseWorldMap(win, projection, detail);
        win->DrwMap();
        EXPECT_EQ(win->MapWidth, 600);
        EXPECT_EQ(win->MapHeight, 400);

        Drawn d{projection, detail, 0, 0};
        // GetMetaFileBits takes over the handle it is given, so it gets a copy and the window
        // keeps its own metafile.
        const HGLOBAL bits = GetMetaFileBits(CopyMetaFile(win->MapMeta, nullptr));
        d.picture = fnv1a(GlobalLock(bits), GlobalSize(bits));
        GlobalUnlock(bits);
        GlobalFree(bits);

        const gdi::Surface* buffer = user::inspect::backBuffer(win->HWindow);
        const user::inspect::ScreenRect c = user::inspect::clientInBuffer(win->HWindow);
        d.raster = fnv1a("", 0);
        // Goes row by row, since a buffer row may be wider than the client area. `stride` counts
        // pixels, not bytes: with a stride of 608 and a left edge of 4, row 20 starts at pixel 20
        // * 608 + 4 = 12164.
        for (int y = c.top; y < c.bottom; ++y)
            d.raster = fnv1a(buffer->pixels + size_t(y) * buffer->stride + c.left,
                             size_t(c.right - c.left) * sizeof *buffer->pixels, d.raster);
        return d;
    }

private:
    std::filesystem::path home_;
};

TEST_F(PictureIdentity, WorldMapsAreThoseRecorded) {
    const uint64_t data = dataSetHash();
    std::string table;
    for (int projection : {ProjEquirect, ProjMercator, ProjSatellite})
        for (int detail = 1; detail <= 5; ++detail) {
            const Drawn d = draw(projection, detail);
            char line[96];
            std::snprintf(line, sizeof line,
                          "    {%d, %d, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n", d.projection,
                          d.detail, d.picture, d.raster);
            table += line;
            // With another data set there is nothing to compare, but the maps are still drawn to
            // fill the table.
            if (data != kDataSet) continue;
            // Five rows for each projection, with detail counted from 1: projection 2 at detail 3
            // is row 2 * 5 + 3 - 1 = 12. The projection constants must therefore be 0, 1 and 2, in
            // the table's order.
            const Drawn& e = kExpected[projection * 5 + detail - 1];
            EXPECT_EQ(d.picture, e.picture)
                << "picture, projection " << projection << " detail " << detail;
            EXPECT_EQ(d.raster, e.raster)
                << "raster, projection " << projection << " detail " << detail;
        }
    char head[64];
    std::snprintf(head, sizeof head, "0x%016" PRIx64 "ull", data);
    EXPECT_EQ(data, kDataSet) << "the data set is not the one the maps were recorded with: " << head
                              << "\n"
                              << table;
    // Also printed when the data set matches but a map differs; the lines have the form of
    // kExpected's rows.
    if (HasFailure()) std::printf("data set %s\n%s", head, table.c_str());
}

}  // namespace
