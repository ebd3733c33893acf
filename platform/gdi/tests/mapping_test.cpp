/*
 * Checks how logical coordinates become device pixels and back, for points, drawn shapes and text
 * sizes, and how the scaling arithmetic rounds. The Mapping tests run on a made-up screen that the
 * fixture installs before a test and takes away after it, because the metric modes depend on the
 * global screen metrics. They choose the map mode before the extents, since the fixed modes ignore
 * extents. The MulDiv test needs no screen: it compares scaleRound with mulDivRound.
 */
#include <random>

#include "gdi/mapping.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

struct ScreenFixture : ::testing::Test {
    void SetUp() override {
        saved = screenMetrics();
        // The densities differ across and down, so a conversion that mixes up the axes gives a
        // wrong number.
        DeviceMetrics m;
        m.horzRes = 1000;
        m.vertRes = 500;
        m.horzSize = 250;  // 4 px per mm across
        m.vertSize = 250;  // 2 px per mm down
        setScreenMetrics(m);
    }
    void TearDown() override { setScreenMetrics(saved); }
    // The metrics found in SetUp. TearDown runs even after a failed assertion, so the made-up
    // screen does not leak into later tests.
    DeviceMetrics saved;
};

using Mapping = ScreenFixture;

// The casts keep 16 bits, so x and y must lie within -32768 to 32767.
POINT toDevice(HDC dc, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    LPtoDP(dc, &p, 1);
    return p;
}

TEST_F(Mapping, AnisotropicScalesEachAxis) {
    TestSurface t(4, 4);
    SetMapMode(t.dc(), MM_ANISOTROPIC);
    SetWindowExt(t.dc(), 100, 100);
    SetViewportExt(t.dc(), 200, 50);
    // The scales are 200 / 100 = 2 across and 50 / 100 = 0.5 down.
    const POINT p = toDevice(t.dc(), 30, 30);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 15);
    // Rounded to nearest, halves away from zero.
    EXPECT_EQ(toDevice(t.dc(), 3, 3).y, 2);     // 1.5
    EXPECT_EQ(toDevice(t.dc(), -3, -3).y, -2);  // -1.5
    // 0.5 and 2.5 tell this rule from rounding halves to even, which would give 0 and 2.
    EXPECT_EQ(toDevice(t.dc(), 1, 1).y, 1);     // 0.5
    EXPECT_EQ(toDevice(t.dc(), 5, 5).y, 3);     // 2.5
    EXPECT_EQ(toDevice(t.dc(), 7, 7).y, 4);     // 3.5
    POINT back{60, 15};
    DPtoLP(t.dc(), &back, 1);
    EXPECT_EQ(back.x, 30);
    EXPECT_EQ(back.y, 30);
}

TEST_F(Mapping, OriginsShiftBothSides) {
    TestSurface t(4, 4);
    SetMapMode(t.dc(), MM_ANISOTROPIC);
    SetWindowExt(t.dc(), 10, 10);
    SetViewportExt(t.dc(), 20, -20);
    SetWindowOrg(t.dc(), 5, 5);
    SetViewportOrg(t.dc(), 100, 200);
    // The window origin is subtracted before scaling and the viewport origin added after: (8 - 5)
    // * 20 / 10 + 100 = 106. The negative extent flips y: (9 - 5) * -20 / 10 + 200 = 192.
    const POINT p = toDevice(t.dc(), 8, 9);
    EXPECT_EQ(p.x, 100 + 6);
    EXPECT_EQ(p.y, 200 - 8);
    EXPECT_EQ(GetViewportOrg(t.dc()), MAKELONG(100, 200));
    EXPECT_EQ(GetWindowOrg(t.dc()), MAKELONG(5, 5));
}

TEST_F(Mapping, LometricHasYUpInTenthsOfAMillimetre) {
    TestSurface t(4, 4);
    EXPECT_EQ(SetMapMode(t.dc(), MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(GetMapMode(t.dc()), MM_LOMETRIC);
    const POINT p = toDevice(t.dc(), 100, 100);  // 10 mm right, 10 mm up
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, -20);
    // The fixed modes ignore extents.
    SetWindowExt(t.dc(), 1, 1);
    EXPECT_EQ(toDevice(t.dc(), 100, 100).x, 40);
    // Text sizes come back in logical units: 16 px down is 8 mm.
    TEXTMETRIC tm{};
    GetTextMetrics(t.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 80);
    EXPECT_EQ(HIWORD(GetTextExtent(t.dc(), "x", 1)), 80);
}

struct MetricCase {
    int mode;
    // 10 mm in the mode's own unit, rounded to a whole number; hence the tolerance of one pixel.
    // 39 hundredths of an inch are 9.906 mm, or 39.6 px across.
    int unitsPer10mm;
};

TEST_F(Mapping, MetricAndEnglishModes) {
    const MetricCase cases[] = {{MM_LOMETRIC, 100},
                                {MM_HIMETRIC, 1000},
                                {MM_LOENGLISH, 39},
                                {MM_HIENGLISH, 394},
                                {MM_TWIPS, 567}};
    for (const MetricCase& c : cases) {
        TestSurface t(4, 4);
        SetMapMode(t.dc(), c.mode);
        const POINT p = toDevice(t.dc(), c.unitsPer10mm, c.unitsPer10mm);
        EXPECT_NEAR(p.x, 40, 1) << c.mode;
        EXPECT_NEAR(p.y, -20, 1) << c.mode;
    }
}

TEST_F(Mapping, IsotropicShrinksTheViewportToKeepTheAspect) {
    TestSurface t(4, 4);
    SetMapMode(t.dc(), MM_ISOTROPIC);
    SetWindowExt(t.dc(), 100, 100);
    SetViewportExt(t.dc(), 400, 400);
    // Pixels are 0.25 mm wide and 0.5 mm high: a unit would be 1 mm across
    // but 2 mm down, so the vertical extent shrinks to match.
    const POINT p = toDevice(t.dc(), 100, 100);
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 200);
    EXPECT_EQ(GetViewportExt(t.dc()), MAKELONG(400, 200));
    // A window wider than high shrinks the other way.
    SetWindowExt(t.dc(), 100, 10);
    // The extent is set afresh because the first half left it at 400 by 200. Now a unit is 4 px or
    // 1 mm across; 1 mm down is 2 px, so 10 units make 20.
    SetViewportExt(t.dc(), 400, 400);
    const POINT q = toDevice(t.dc(), 100, 10);
    EXPECT_EQ(q.x, 400);
    EXPECT_EQ(q.y, 20);
}

TEST_F(Mapping, ZeroExtentsAreRefused) {
    TestSurface t(4, 4);
    SetMapMode(t.dc(), MM_ANISOTROPIC);
    SetWindowExt(t.dc(), 10, 20);
    // One zero refuses the whole call: the valid 5 is not stored either. An extent of zero would
    // become a divisor in one of the two directions.
    EXPECT_EQ(SetWindowExt(t.dc(), 0, 5), 0u);
    EXPECT_EQ(SetViewportExt(t.dc(), 5, 0), 0u);
    EXPECT_EQ(GetWindowExt(t.dc()), MAKELONG(10, 20));
}

TEST_F(Mapping, DrawingFollowsTheMapping) {
    TestSurface t(60, 30);
    SetMapMode(t.dc(), MM_ANISOTROPIC);
    SetWindowExt(t.dc(), 100, 100);
    SetViewportExt(t.dc(), 200, 50);
    SelectObject(t.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(t.dc(), 0, 0, 25, 40);
    EXPECT_EQ(t.inkBounds(), (RECT{0, 0, 50, 20}));
}

TEST(MulDiv, DoubleFastPathMatchesTheIntegerRounding) {
    struct Range {
        // a bounds the first factor; bc bounds both the second factor and the divisor.
        int64_t a, bc;
    };
    // Wide ranges, tie-rich small denominators, and values past the fast path.
    std::mt19937 rng(3);
    for (const Range& range :
         {Range{1 << 20, 32767}, Range{1 << 16, 8}, Range{int64_t{1} << 32, 40000}}) {
        std::uniform_int_distribution<int64_t> a(-range.a, range.a), bc(-range.bc, range.bc);
        // The fixed seed repeats the same cases on each run. A zero divisor is skipped because the
        // quotient is undefined.
        for (int i = 0; i < 100000; ++i) {
            const int64_t x = a(rng), y = bc(rng), z = bc(rng);
            if (z == 0) continue;
            ASSERT_EQ(scaleRound(x, scaleFactor(y, z), y, z), mulDivRound(x, y, z))
                << x << "*" << y << "/" << z;
        }
    }
    // Ties both ways.
    EXPECT_EQ(mulDivRound(3, 1, 2), 2);
    EXPECT_EQ(mulDivRound(-3, 1, 2), -2);
    EXPECT_EQ(mulDivRound(3, -1, 2), -2);
    // 5 / -2 is -2.5 and goes away from zero to -3, so the sign of the divisor counts too.
    EXPECT_EQ(scaleRound(5, scaleFactor(1, -2), 1, -2), -3);
    EXPECT_EQ(scaleRound(-7, scaleFactor(3, 2), 3, 2), -11);  // -10.5
    EXPECT_EQ(scaleRound(1000, scaleFactor(1, 40000), 1, 40000), 0);
}

}  // namespace
}  // namespace gdi::testing
