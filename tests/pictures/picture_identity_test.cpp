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

#include "tests/pictures/data_set_window.h"
#include "tests/support/world_map.h"
#include "user/observe.h"

namespace {

// 64-bit FNV-1a: each byte is XORed in before the multiplication, which wraps modulo 2^64. Passing
// an earlier result as `h` continues that hash, so two chained calls give the same value as one
// call over the joined bytes. With size 0 the data is not read and `h` comes back unchanged, so
// `fnv1a("", 0)` yields the starting value.
uint64_t fnv1a(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull) {
    // Unsigned bytes matter: a signed 0x80 would widen with its upper bits set and change the XOR.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Chains the six files into one hash, so the order of the names is part of the result. The names
// are relative: the call counts on the fixture's SetUp having made the data folder current. A file
// that cannot be opened reads as empty and leaves the hash as it was.
uint64_t dataSetHash() {
    uint64_t h = fnv1a("", 0);
    for (const char* name :
         {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"}) {
        // Binary mode keeps line-end translation from altering the bytes on platforms that do it.
        std::ifstream in(name, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        h = fnv1a(bytes.data(), bytes.size(), h);
    }
    return h;
}

// Serves both as a row of the recorded table and as the result of a drawing. The rows are filled
// by position, so the field order must match the table and the format the test prints.
struct Drawn {
    int projection, detail;
    uint64_t picture, raster;
};

// The data set that the table was recorded with.
constexpr uint64_t kDataSet = 0xb59947e09945c45dull;
// clang-format off
const Drawn kExpected[] = {
    {0, 1, 0x9ce3e0eb11c1ded5ull, 0xb67e39faf5ad8005ull},
    {0, 2, 0xa9efe1619c532f90ull, 0x37e5c431e2c2df3dull},
    {0, 3, 0x443b051f29012b29ull, 0x254577a5d8b1085dull},
    {0, 4, 0xdbdf15c09b1423fcull, 0xae81a41aed708cb8ull},
    {0, 5, 0x00d99591b527907eull, 0x34e2a67510fc5820ull},
    {1, 1, 0xc81405d8bbc19dceull, 0x1450de25ae26b77cull},
    {1, 2, 0x4c6e49dd3c5a7ae9ull, 0x113b15fb61cf319dull},
    {1, 3, 0x6dfdeb2a1b44af1eull, 0xf1de14881472ef50ull},
    {1, 4, 0x5c724598a69b9a23ull, 0x7322884175947781ull},
    {1, 5, 0xa84ad359c79b6e44ull, 0x7c58a76b648efa4dull},
    {2, 1, 0x712c4aa3561867f9ull, 0xc37353c0a7eb1011ull},
    {2, 2, 0xddbafb1f620ef91cull, 0xedcadba878ab68edull},
    {2, 3, 0xcc5d3511a8c16206ull, 0x3ec9c7dfdc8fae94ull},
    {2, 4, 0x0e27cd1f9a087698ull, 0x344e6dcceba5e11cull},
    {2, 5, 0xe4ed90511e70fc3bull, 0x8f3eca2097aa5aedull},
    {3, 1, 0xa100bb3053a4f5c7ull, 0x3949cb97e3feec4dull},
    {3, 2, 0xd38b981d87a43dcbull, 0x69e22fcb1926e949ull},
    {3, 3, 0xd5a3f5c178e4b1dfull, 0xa66bf9140e2e9744ull},
    {3, 4, 0x5032f17cc02df963ull, 0x7c73b69f51f05199ull},
    {3, 5, 0xdb5166b14d8f8e0bull, 0xaf52a671c90f3ef4ull},
    {4, 1, 0xa3a2099115d0163full, 0x191084001dfbe46dull},
    {4, 2, 0xace519aa9169eb8bull, 0xa7bf8b418e4227a4ull},
    {4, 3, 0x5dff07d5c5996db6ull, 0xf2e9e2286e817e19ull},
    {4, 4, 0x8018c92b3cfab7edull, 0x375c9a1aa926af25ull},
    {4, 5, 0x1677ddb5013b3a87ull, 0x50b75514d1317454ull},
    {5, 1, 0xd0763d4675c4cdbdull, 0x7f22b38500dd6071ull},
    {5, 2, 0xd8eed0d8cdde76c3ull, 0x3fed3a65eb40f529ull},
    {5, 3, 0x783c4859b0c57c62ull, 0x645295b1a616f144ull},
    {5, 4, 0xb5f5ecb45cf7ad3cull, 0x5bc01edd4acadabdull},
    {5, 5, 0xad60370dd219a75aull, 0x367b772042faa361ull},
    {6, 1, 0xa6362154e193a4adull, 0xb94796d6b3640459ull},
    {6, 2, 0xbac27d1f4781fd0dull, 0x97ac2de2c9cf616dull},
    {6, 3, 0x3808aaa83adc6a51ull, 0x6a302b58c38df9fcull},
    {6, 4, 0xd766f0e80d2a5238ull, 0x5cdbbd8c66623e20ull},
    {6, 5, 0x3f499d94f420226aull, 0xeedd87b42ac3ee90ull},
};
// clang-format on

class PictureIdentity : public DataSetWindow<600, 400> {
protected:
    // Draw Map of the whole world with every layer.
    Drawn draw(int projection, int detail) {
        // The choice has to come before DrwMap, and the size checks after it, since both hashes
        // depend on the 600 by 400 map.
        testsupport::chooseWorldMap(win, projection, detail);
        win->DrwMap();
        EXPECT_EQ(win->View.MapWidth, 600);
        EXPECT_EQ(win->View.MapHeight, 400);

        Drawn d{projection, detail, 0, 0};
        // The bits are taken from an in-memory copy, because GetMetaFileBits turns the metafile it
        // is given into a plain memory block; the window's own MapMeta stays a metafile.
        const HGLOBAL bits = GetMetaFileBits(CopyMetaFile(win->Doc.MapMeta, nullptr));
        d.picture = fnv1a(GlobalLock(bits), GlobalSize(bits));
        GlobalUnlock(bits);
        GlobalFree(bits);

        const gdi::Surface* buffer = user::inspect::backBuffer(win->HWindow);
        const user::inspect::ScreenRect c = user::inspect::clientInBuffer(win->HWindow);
        // Rows are chained one by one over the client area only, right and bottom exclusive. The
        // stride counts pixels, as it is added to a pixel pointer, while the hashed length is in
        // bytes.
        d.raster = fnv1a("", 0);
        for (int y = c.top; y < c.bottom; ++y)
            d.raster = fnv1a(buffer->pixels + size_t(y) * buffer->stride + c.left,
                             size_t(c.right - c.left) * sizeof *buffer->pixels, d.raster);
        return d;
    }

};

TEST_F(PictureIdentity, WorldMapsAreThoseRecorded) {
    const uint64_t data = dataSetHash();
    std::string table;
    // The order of the loops, projection outside and detail inside, is also the row order of the
    // table, so the printed text can replace it directly.
    for (int projection = 0; projection < ProjectionCount; ++projection)
        for (int detail = 1; detail <= 5; ++detail) {
            const Drawn d = draw(projection, detail);
            char line[96];
            std::snprintf(line, sizeof line,
                          "    {%d, %d, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},\n", d.projection,
                          d.detail, d.picture, d.raster);
            table += line;
            // With another data set the comparisons would mean nothing, but drawing goes on so
            // that the printed table is complete.
            if (data != kDataSet) continue;
            // Five rows per projection, details counted from 1: projection 2, detail 3 gives 2 * 5
            // + 3 - 1 = 12, the row {2, 3, ...}. A further projection needs five more rows here.
            const Drawn& e = kExpected[projection * 5 + detail - 1];
            // EXPECT rather than ASSERT, so a mismatch does not end the loop before the remaining
            // rows are gathered.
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
    // Covers the case where the data set matches but a map differs: the check above then passes
    // and does not show its message with the table.
    if (HasFailure()) std::printf("data set %s\n%s", head, table.c_str());
}

}  // namespace
