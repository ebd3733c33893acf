/*
 * Checks how a screen's logical DPI is chosen, and how lengths laid out for 96 DPI are then scaled
 * by it. The first half is a table of pure calls to logicalDpi. The second half goes through
 * scaled and ClassicPixels, which take no DPI argument and follow the screen metrics set
 * beforehand, so its fixture sets those metrics for each check and puts the old ones back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "gdi/screen_scale.h"
#include "gdi/surface.h"

namespace gdi {
namespace {

struct DpiCase {
    const char* name;
    int pixels, millimetres, resourceDpi, expected;
};

class LogicalDpi : public ::testing::TestWithParam<DpiCase> {};

// The screens the tests and the benchmarks use are 96 to within a
// millimetre; desktops' own settings win over the screen's size.
TEST_P(LogicalDpi, FromTheDesktopElseTheScreen) {
    const DpiCase& c = GetParam();
    EXPECT_EQ(logicalDpi(c.pixels, c.millimetres, c.resourceDpi), c.expected);
}

// The measured DPI is pixels * 25.4 / millimetres, taken to a quarter of 96, that is 24: 2160 over
// 337 mm is 162.8, nearest to 168. A resource of 110 is kept as it is, not moved to 120. A
// resource of 72 yields 96, not the 192 that the same screen gives without a resource.
INSTANTIATE_TEST_SUITE_P(
    Screens, LogicalDpi,
    ::testing::Values(DpiCase{"FullHdAt96", 1080, 286, 0, 96},
                      DpiCase{"WideLaptopJustOver96", 800, 211, 0, 96},
                      DpiCase{"CoarseScreenStaysAt96", 480, 144, 0, 96},
                      DpiCase{"NoPhysicalSize", 2160, 0, 0, 96},
                      DpiCase{"UhdAt192", 2160, 286, 0, 192},
                      DpiCase{"Uhd27InchToNearestQuarter", 2160, 337, 0, 168},
                      DpiCase{"LargeFonts120", 1200, 254, 0, 120},
                      DpiCase{"ResourceWins", 2160, 286, 120, 120},
                      DpiCase{"ResourceTakenAsSet", 1080, 286, 110, 110},
                      DpiCase{"ResourceBelow96Ignored", 2160, 286, 72, 96}),
    [](const auto& param) { return std::string(param.param.name); });

class Scaled : public ::testing::Test {
protected:
    // Starts from the saved metrics, so only the two DPI fields differ from the real screen's.
    void useDpi(int dpi) {
        DeviceMetrics m = saved_;
        m.logPixelsX = m.logPixelsY = dpi;
        setScreenMetrics(m);
    }
    void TearDown() override { setScreenMetrics(saved_); }

private:
    DeviceMetrics saved_ = screenMetrics();
};

TEST_F(Scaled, ClassicLengthsAreUnchangedAt96AndGrowInProportion) {
    const int lengths[] = {1, 2, 4, 13, 16, 17};
    useDpi(96);
    for (int n : lengths) EXPECT_EQ(scaled(n), n);
    useDpi(192);
    for (int n : lengths) EXPECT_EQ(scaled(n), 2 * n);
    EXPECT_DOUBLE_EQ(scaled(12.5), 25.0);
    useDpi(120);
    EXPECT_EQ(scaled(16), 20);
    EXPECT_EQ(scaled(13), 16);  // 16.25
    EXPECT_EQ(scaled(-4), -5);
    EXPECT_EQ(ClassicPixels{17}, 21);
}

// A one-pixel line or gap never vanishes, nor a zero one appears.
TEST_F(Scaled, OnePixelStaysAPixelAndZeroStaysZero) {
    useDpi(100);
    EXPECT_EQ(scaled(1), 1);
    EXPECT_EQ(scaled(0), 0);
    EXPECT_EQ(scaled(-1), -1);
}

}  // namespace
}  // namespace gdi
