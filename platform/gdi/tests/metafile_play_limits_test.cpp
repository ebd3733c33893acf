// Pictures too big to replay whole on every paint: onto the screen a play
// ends after a bounded time; onto a metafile (or a printer) it is complete.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/raster_dc.h"
#include "gdi/surface.h"
#include "metafile_test_support.h"

namespace {

using metafile_test::WmfBuilder;
namespace wmf = gdi::wmf;

size_t countRecords(HMETAFILE mf, uint16_t function) {
    const std::vector<uint8_t>& bytes = *gdi::metafileBytes(mf);
    size_t n = 0;
    for (size_t at = wmf::kHeaderBytes; at + 6 <= bytes.size();) {
        const uint32_t words = wmf::readDword(&bytes[at]);
        if (words < wmf::kRecordHeaderWords) break;
        if (wmf::readWord(&bytes[at + 4]) == function) ++n;
        at += size_t{words} * 2;
    }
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
