// Pictures too big to replay whole on every paint: onto the screen a play
// ends after a bounded time; onto a metafile (or a printer) it is complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/raster_dc.h"
#include "gdi/surface.h"
#include "gdi/wmf_records.h"
#include "metafile_test_support.h"

namespace {

using metafile_test::WmfBuilder;
namespace wmf = gdi::wmf;

size_t countRecords(HMETAFILE mf, uint16_t function) {
    wmf::RecordReader records(*gdi::metafileBytes(mf));
    size_t n = 0;
    while (const auto r = records.next()) n += r->function == function;
    return n;
}

// 200,000 ellipses, each filling the whole picture: some seconds of work
// per play on a raster surface.
HMETAFILE ellipses() {
    WmfBuilder b;
    b.record(wmf::META_SETWINDOWEXT, {600, 800});
    for (int i = 0; i < 200000; ++i) b.record(wmf::META_ELLIPSE, {600, 800, 0, 0});
    const std::vector<uint8_t> bytes = b.bytes();
    return gdi::metafileFromBytes(bytes.data(), bytes.size());
}

TEST(PlayLimits, AHugePictureEndsOnTheScreenAndIsWholeInAMetafile) {
    const HMETAFILE mf = ellipses();
    ASSERT_NE(mf, 0);

    std::vector<uint32_t> pixels(800 * 600, 0xFFFFFF);
    gdi::Surface surface{pixels.data(), 800, 600, 800};
    const HDC screen =
        gdi::registerDC(std::make_unique<gdi::RasterDC>(&surface, 0, 0, RECT{0, 0, 800, 600}));
    // Ends (the test's own time limit would catch a play that does not).
    EXPECT_TRUE(PlayMetaFile(screen, mf));
    gdi::unregisterDC(screen);

    const HDC rec = CreateMetaFile(nullptr);
    EXPECT_TRUE(PlayMetaFile(rec, mf));
    const HMETAFILE copy = CloseMetaFile(rec);
    EXPECT_EQ(countRecords(copy, wmf::META_ELLIPSE), 200000u);
    DeleteMetaFile(copy);
    DeleteMetaFile(mf);
}

// A polygon's points alternately on the top and the bottom row of an
// 800 x 600 window, each edge crossing every row: its fill costs points
// times rows, far more than its size in the record says.
std::vector<uint16_t> zigzag(size_t points, int shift) {
    std::vector<uint16_t> words;
    for (size_t i = 0; i < points; ++i) {
        words.push_back(static_cast<uint16_t>((i * 7 + static_cast<size_t>(shift)) % 800));
        words.push_back(i % 2 ? 0 : 600);
    }
    return words;
}

// Polygons of 16,000 points, as 255 records of one each and as one record
// of 60 of them: either ends on the screen; the records are whole in a
// metafile (which takes no record as large as the second).
TEST(PlayLimits, PolygonsOfManyPointsEndOnTheScreen) {
    constexpr size_t kPoints = 16000;
    WmfBuilder separate;
    separate.record(wmf::META_SETWINDOWEXT, {600, 800});
    separate.record(wmf::META_CREATEBRUSHINDIRECT, {0, 0x80, 0x00FF, 0}).record(
        wmf::META_SELECTOBJECT, {0});
    for (int i = 0; i < 255; ++i) {
        std::vector<uint16_t> params{kPoints};
        const auto points = zigzag(kPoints, i);
        params.insert(params.end(), points.begin(), points.end());
        separate.record(wmf::META_POLYGON, std::move(params));
    }
    WmfBuilder together;
    together.record(wmf::META_SETWINDOWEXT, {600, 800});
    std::vector<uint16_t> params{60};
    params.insert(params.end(), 60, kPoints);
    for (int i = 0; i < 60; ++i) {
        const auto points = zigzag(kPoints, i);
        params.insert(params.end(), points.begin(), points.end());
    }
    together.record(wmf::META_POLYPOLYGON, std::move(params));

    for (const auto& [name, builder, recorded] :
         {std::tuple{"polygons", separate, std::optional<size_t>(255)},
          std::tuple{"one poly-polygon", together, std::optional<size_t>()}}) {
        const std::vector<uint8_t> bytes = builder.bytes();
        const HMETAFILE mf = gdi::metafileFromBytes(bytes.data(), bytes.size());
        ASSERT_NE(mf, 0) << name;
        std::vector<uint32_t> pixels(800 * 600, 0xFFFFFF);
        gdi::Surface surface{pixels.data(), 800, 600, 800};
        const HDC screen =
            gdi::registerDC(std::make_unique<gdi::RasterDC>(&surface, 0, 0, RECT{0, 0, 800, 600}));
        // Ends (the test's own time limit would catch a play that does not),
        // having drawn some of it.
        EXPECT_TRUE(PlayMetaFile(screen, mf)) << name;
        EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu),
                  static_cast<std::ptrdiff_t>(pixels.size()))
            << name;
        // The same DC draws the next picture whole: the limit was for that play only.
        const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
        const HGDIOBJ old = SelectObject(screen, brush);
        SetMapMode(screen, MM_TEXT);
        const POINT slow[] = {{0, 0}, {799, 0}, {799, 599}, {0, 599}};
        Polygon(screen, slow, 4);
        EXPECT_EQ(pixels[599 * 800 + 400], 0u) << name;
        SelectObject(screen, old);
        DeleteObject(brush);
        gdi::unregisterDC(screen);

        if (recorded) {
            const HDC rec = CreateMetaFile(nullptr);
            EXPECT_TRUE(PlayMetaFile(rec, mf));
            const HMETAFILE copy = CloseMetaFile(rec);
            EXPECT_EQ(countRecords(copy, wmf::META_POLYGON), *recorded);
            DeleteMetaFile(copy);
        }
        DeleteMetaFile(mf);
    }
}

// Two million saved states would take hundreds of megabytes; saves past a
// few hundred levels are left out, and what follows them still plays.
TEST(PlayLimits, DeepSavesAreCutAndTheRestStillPlays) {
    WmfBuilder b;
    for (int i = 0; i < 100000; ++i) b.record(wmf::META_SAVEDC, {});
    b.record(wmf::META_LINETO, {7, 9});
    const std::vector<uint8_t> bytes = b.bytes();
    const HMETAFILE mf = gdi::metafileFromBytes(bytes.data(), bytes.size());
    const HDC rec = CreateMetaFile(nullptr);
    EXPECT_TRUE(PlayMetaFile(rec, mf));
    const HMETAFILE copy = CloseMetaFile(rec);
    EXPECT_EQ(countRecords(copy, wmf::META_SAVEDC), 256u);
    EXPECT_EQ(countRecords(copy, wmf::META_LINETO), 1u);
    DeleteMetaFile(copy);
    DeleteMetaFile(mf);
}

}  // namespace
