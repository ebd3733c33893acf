// ExcludeClipRect and the clip regions of other programs' pictures.
#include <gtest/gtest.h>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "metafile_test_support.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

namespace wmf = gdi::wmf;

// Fills the whole 40 x 40 surface black through the DC's clip.
RECT paintedThroughClip(TestSurface& t) {
    SelectObject(t.dc(), GetStockObject(BLACK_BRUSH));
    SelectObject(t.dc(), GetStockObject(NULL_PEN));
    // With a null pen the fill stops one pixel short of the right and bottom edges, so 41 is
    // needed to cover 0..40.
    Rectangle(t.dc(), 0, 0, 41, 41);
    return t.inkBounds();
}

// The clip can shrink to a smaller rectangle only when the excluded area spans a full side of it:
// 0..40 by 0..15 covers the whole width of 10..30, so the top moves from 10 to 15. Bounds of 32767
// and -32768 are what inkBounds gives when nothing is inked.
TEST(ExcludeClip, ASideBandCutsTheClipAndOtherShapesLeaveIt) {
    struct Case {
        const char* name;
        RECT excluded;
        int answer;
        RECT painted;  // from a clip of 10..30 both ways
        // clang-format off
    } cases[] = {
        {"the top band", {0, 0, 40, 15}, SIMPLEREGION, {10, 15, 30, 30}},
        {"the bottom band", {5, 25, 35, 40}, SIMPLEREGION, {10, 10, 30, 25}},
        {"the left band", {0, 0, 12, 40}, SIMPLEREGION, {12, 10, 30, 30}},
        {"the right band", {20, 10, 30, 30}, SIMPLEREGION, {10, 10, 20, 30}},
        {"all of it", {0, 0, 40, 40}, NULLREGION, {32767, 32767, -32768, -32768}},
        {"beside it", {31, 0, 40, 40}, SIMPLEREGION, {10, 10, 30, 30}},
        {"a hole in the middle stays drawn", {15, 15, 25, 25}, COMPLEXREGION, {10, 10, 30, 30}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new surface for each case, so neither the clip nor the ink of one case reaches the
        // next.
        TestSurface t(40, 40);
        IntersectClipRect(t.dc(), 10, 10, 30, 30);
        const RECT& e = c.excluded;
        EXPECT_EQ(ExcludeClipRect(t.dc(), e.left, e.top, e.right, e.bottom), c.answer) << c.name;
        // The answer and the pixels are checked apart because they can differ: the hole answers
        // COMPLEXREGION, yet the whole clip from 10 to 30 is painted.
        EXPECT_EQ(paintedThroughClip(t), c.painted) << c.name;
    }
}

// A region record: one scan, one span, the bounds as given.
std::vector<uint16_t> rectRegion(int16_t l, int16_t t, int16_t r, int16_t b) {
    // The fifth word is the size in bytes: 17 words make 34, as the 11 words of the empty region
    // below make 22. The bounds appear twice, first as the region's box and then as its only scan,
    // and the scan's count of 2 stands both before and after its span.
    return {0,           6, 0,           0,           34,
            1,           5, uint16_t(l), uint16_t(t), uint16_t(r),
            uint16_t(b), 2, uint16_t(t), uint16_t(b), uint16_t(l),
            uint16_t(r), 2};
}

// Rectangle parameters are stored in reverse, as bottom, right, top, left, so {40, 40, 20, 0}
// excludes 0..40 by 20..40. The {0} and {1} of the select and delete records are object slots,
// filled in order of creation. Regions 5..20 and 15..40 would leave 15..20 if they were
// intersected; the expected 15..40 shows that the later one replaces the earlier.
TEST(ClipRegion, ASelectedRegionReplacesThePicturesClipAndEndsWithIt) {
    struct Case {
        const char* name;
        metafile_test::WmfBuilder picture;
        RECT painted;
        // clang-format off
    } cases[] = {
        {"a region", metafile_test::WmfBuilder()
                         .record(wmf::META_CREATEREGION, rectRegion(5, 5, 20, 25))
                         .record(wmf::META_SELECTCLIPREGION, {0}),
         {5, 5, 20, 25}},
        {"selected as an object", metafile_test::WmfBuilder()
                                      .record(wmf::META_CREATEREGION, rectRegion(5, 5, 20, 25))
                                      .record(wmf::META_SELECTOBJECT, {0}),
         {5, 5, 20, 25}},
        {"a second region replaces the first",
         metafile_test::WmfBuilder()
             .record(wmf::META_INTERSECTCLIPRECT, {10, 10, 0, 0})
             .record(wmf::META_CREATEREGION, rectRegion(5, 5, 20, 25))
             .record(wmf::META_CREATEREGION, rectRegion(15, 0, 40, 40))
             .record(wmf::META_SELECTCLIPREGION, {0})
             .record(wmf::META_SELECTCLIPREGION, {1}),
         {15, 0, 40, 40}},
        {"an empty region draws nothing",
         metafile_test::WmfBuilder()
             .record(wmf::META_CREATEREGION, {0, 6, 0, 0, 22, 0, 0, 0, 0, 0, 0})
             .record(wmf::META_SELECTCLIPREGION, {0}),
         {32767, 32767, -32768, -32768}},
        {"a deleted region is not selected",
         metafile_test::WmfBuilder()
             .record(wmf::META_CREATEREGION, rectRegion(5, 5, 20, 25))
             .record(wmf::META_DELETEOBJECT, {0})
             .record(wmf::META_SELECTCLIPREGION, {0}),
         {0, 0, 40, 40}},
        {"a region record cut short is no region",
         metafile_test::WmfBuilder()
             .record(wmf::META_CREATEREGION, {0, 6, 0, 0, 34, 1, 5, 5, 5})
             .record(wmf::META_SELECTCLIPREGION, {0}),
         {0, 0, 40, 40}},
        {"the excluded band of a picture",
         metafile_test::WmfBuilder().record(wmf::META_INTERSECTCLIPRECT, {30, 30, 10, 10}).record(
             wmf::META_EXCLUDECLIPRECT, {40, 40, 20, 0}),
         {10, 10, 30, 20}},
    };
    // clang-format on
    for (Case& c : cases) {
        // Each picture ends with the same rectangle, 0..41 both ways, so the inked area shows the
        // clip in force at its end.
        const auto bytes = c.picture.record(wmf::META_RECTANGLE, {41, 41, 0, 0}).bytes();
        const HMETAFILE mf = metafileFromBytes(bytes.data(), bytes.size());
        TestSurface t(40, 40);
        // The pictures create no brush or pen, so their rectangle is drawn with the ones selected
        // here.
        SelectObject(t.dc(), GetStockObject(BLACK_BRUSH));
        SelectObject(t.dc(), GetStockObject(NULL_PEN));
        // Playing succeeds even when a region record is cut short or its object was deleted; the
        // clip is then left as it was.
        ASSERT_TRUE(PlayMetaFile(t.dc(), mf)) << c.name;
        // The bounds must be read before paintedThroughClip, which inks the whole surface.
        EXPECT_EQ(t.inkBounds(), c.painted) << c.name;
        // The DC's own drawing afterwards is not clipped.
        EXPECT_EQ(paintedThroughClip(t), (RECT{0, 0, 40, 40})) << c.name;
        DeleteMetaFile(mf);
    }
}

}  // namespace
}  // namespace gdi::testing
