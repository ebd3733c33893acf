// A wide pen's dot from its table of rows against the general stroke of a
// zero-length segment: the same pixels wherever the dot lies, clipped or
// not, whatever the raster operation, one Scratch for every width.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/raster.h"
#include "win16.h"

namespace gdi::raster {
namespace {

// A pixel buffer with a clip a few pixels inside its edges, so that a dot
// drawn past the clip shows any pixel it should not have touched.
struct Pixels {
    static constexpr int kSize = 48, kInset = 5;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, 0x00808080);
    Canvas canvas() {
        Canvas c;
        c.pixels = pixels.data();
        c.stride = kSize;
        c.left = c.top = kInset;
        c.right = c.bottom = kSize - kInset;
        return c;
    }
};

std::vector<uint32_t> drawn(Point p, int64_t width, PixelOp op, Scratch& scratch, bool asDot,
                            LineCap cap = LineCap::Round) {
    Pixels px;
    const Canvas c = px.canvas();
    WideStroke w(c, width, op, scratch, cap);
    if (asDot)
        w.dot(p);
    else
        w.segment(p, p);
    w.finish();
    return px.pixels;
}

TEST(RoundDot, SameAsTheGeneralStrokeWhereverItLies) {
    constexpr int lo = Pixels::kInset, hi = Pixels::kSize - Pixels::kInset;
    const PixelOp ops[] = {PixelOp::make(R2_COPYPEN, 0x00102030),
                           PixelOp::make(R2_XORPEN, 0x00FF00FF)};
    // Inside, on and across every edge and corner of the clip, and beyond it.
    const int64_t places[] = {lo - 9, lo - 3, lo - 1, lo, lo + 1, 20, 24, hi - 2, hi - 1, hi,
                              hi + 2, hi + 8};
    Scratch dotScratch, strokeScratch;
    for (int64_t width : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 16, 17, 25, 40}) {
        for (const PixelOp& op : ops) {
            for (int64_t x : places) {
                for (int64_t y : places) {
                    SCOPED_TRACE(::testing::Message() << "width " << width << " at " << x << ","
                                                      << y << " op " << op.xorMask);
                    ASSERT_EQ(drawn({x, y}, width, op, dotScratch, true),
                              drawn({x, y}, width, op, strokeScratch, false));
                }
            }
        }
    }
}

TEST(RoundDot, FarCentresAndLargeWidthsTakeTheGeneralPath) {
    const PixelOp op = PixelOp::make(R2_COPYPEN, 0);
    Scratch a, b;
    struct Case {
        Point p;
        int64_t width;
    };
    const Case cases[] = {
        {{20, 20}, 1000},       {{20, 20}, 1025},          {{(1 << 24) + 3, 20}, 4},
        {{-(1 << 24) - 3, 20}, 4}, {{20, int64_t{1} << 40}, 6}, {{-(int64_t{1} << 40), 20}, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << k.width << " at " << k.p.x << "," << k.p.y);
        EXPECT_EQ(drawn(k.p, k.width, op, a, true), drawn(k.p, k.width, op, b, false));
    }
}

TEST(RoundDot, OtherCapsDrawWhatTheirZeroLengthSegmentDraws) {
    const PixelOp op = PixelOp::make(R2_COPYPEN, 0);
    Scratch a, b;
    for (LineCap cap : {LineCap::Flat, LineCap::Square}) {
        EXPECT_EQ(drawn({20, 20}, 6, op, a, true, cap), drawn({20, 20}, 6, op, b, false, cap));
    }
    // A flat-ended pen leaves a point undrawn.
    Pixels untouched;
    EXPECT_EQ(drawn({20, 20}, 6, op, a, true, LineCap::Flat), untouched.pixels);
}

}  // namespace
}  // namespace gdi::raster
