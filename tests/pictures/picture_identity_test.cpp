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

uint64_t fnv1a(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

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

struct Drawn {
    int projection, detail;
    uint64_t picture, raster;
};

// The data set that the table was recorded with.
constexpr uint64_t kDataSet = 0xb7cdb903936dc171ull;
// clang-format off
const Drawn kExpected[] = {
    {0, 1, 0x067be9a6fda30c03ull, 0x41dec8439eef5edcull},
    {0, 2, 0xa3826c3acbb33f9eull, 0x2c35b870cbdaae3cull},
    {0, 3, 0x816dd894fefdfc0bull, 0x6e71e1a5a6b6d53cull},
    {0, 4, 0x044d7fccfec1a4deull, 0xae81a41aed708cb8ull},
    {0, 5, 0xd7b7cc0abc5fe2aaull, 0x1eeea5ecc1752220ull},
    {1, 1, 0xab82dc5211fd8359ull, 0x436c91317d4e32c4ull},
    {1, 2, 0x706b5c7ca2c6d62bull, 0xacf4cc418f5be695ull},
    {1, 3, 0x037c291206c982cbull, 0x272c498292043259ull},
    {1, 4, 0xb98cb106e2c0c538ull, 0x4a9c13b3bebe3bd0ull},
    {1, 5, 0x0e2a71d88526711dull, 0x4fd6a6fa36ee28ccull},
    {2, 1, 0x712c4aa3561867f9ull, 0xc37353c0a7eb1011ull},
    {2, 2, 0xddbafb1f620ef91cull, 0xedcadba878ab68edull},
    {2, 3, 0xcc5d3511a8c16206ull, 0x3ec9c7dfdc8fae94ull},
    {2, 4, 0x0e27cd1f9a087698ull, 0x344e6dcceba5e11cull},
    {2, 5, 0xe4ed90511e70fc3bull, 0x8f3eca2097aa5aedull},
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
        const HGLOBAL bits = GetMetaFileBits(CopyMetaFile(win->MapMeta, nullptr));
        d.picture = fnv1a(GlobalLock(bits), GlobalSize(bits));
        GlobalUnlock(bits);
        GlobalFree(bits);

        const gdi::Surface* buffer = user::inspect::backBuffer(win->HWindow);
        const user::inspect::ScreenRect c = user::inspect::clientInBuffer(win->HWindow);
        d.raster = fnv1a("", 0);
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
            if (data != kDataSet) continue;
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
    if (HasFailure()) std::printf("data set %s\n%s", head, table.c_str());
}

}  // namespace
