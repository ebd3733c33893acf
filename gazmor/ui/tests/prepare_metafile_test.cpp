// Placement of a picture: mapping mode and viewport for each kind of
// picture record.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "output/placement.h"
#include "tests/support/case_name.h"
#include "ui/tests/ui_test_support.h"

namespace {

gdi::DeviceMetrics defaultScreen() { return gdi::DeviceMetrics{}; }  // 1024 x 768, 271 x 203 mm

// A printer's Letter page at 600 dpi: its sizes rounded to whole millimetres.
gdi::DeviceMetrics letterPrinter() {
    gdi::DeviceMetrics m;
    m.horzRes = 5100;
    m.vertRes = 6600;
    m.horzSize = 216;
    m.vertSize = 279;
    m.logPixelsX = m.logPixelsY = 600;
    m.technology = DT_RASPRINTER;
    return m;
}

struct Placement {
    const char* name;
    gdi::DeviceMetrics device;
    int16_t mapWidth, mapHeight;
    METAFILEPICT pict;
    int mode;
    std::optional<std::pair<int, int>> viewport;  // nullopt: not checked
};

class PrepareMetaFileTest : public uitest::MainWindowTest,
                            public ::testing::WithParamInterface<Placement> {};

TEST_P(PrepareMetaFileTest, SetsModeAndViewport) {
    const Placement& c = GetParam();
    gdi::setScreenMetrics(c.device);
    std::vector<uint32_t> pixels(16 * 16);
    gdi::Surface surface{pixels.data(), 16, 16, 16};
    HDC dc = gdi::createSurfaceDC(&surface, 0, 0, RECT{0, 0, 16, 16});
    PrepareMetaFile(dc, &c.pict, c.mapWidth, c.mapHeight);

    EXPECT_EQ(GetMapMode(dc), c.mode);
    if (c.viewport) {
        const DWORD ext = GetViewportExt(dc);
        EXPECT_EQ(static_cast<int16_t>(LOWORD(ext)), c.viewport->first);
        EXPECT_EQ(static_cast<int16_t>(HIWORD(ext)), c.viewport->second);
    }
    DeleteDC(dc);
    gdi::setScreenMetrics(uitest::smallScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PrepareMetaFileTest,
    ::testing::Values(
        // Whole multiples of a 1:1 proportion: s = min(9, 6) = 6.
        Placement{"Proportion1to1",
                  uitest::smallScreen(),
                  600,
                  400,
                  {8, -1000, -1000, 0},
                  8,
                  std::pair{200, 200}},
        // The proportion rectangle does not fit once: the 0 x 0 viewport it
        // asks for is the device's to refuse.
        Placement{"ProportionTooLarge",
                  uitest::smallScreen(),
                  600,
                  400,
                  {8, -10000, -100, 0},
                  8,
                  std::nullopt},
        // The most negative extents (a map file's, another program's): the
        // proportion is far too large, and its viewport the device's to refuse.
        Placement{"ProportionOfTheLeastExtents",
                  uitest::smallScreen(),
                  600,
                  400,
                  {8, INT32_MIN, INT32_MIN, 0},
                  8,
                  std::nullopt},
        Placement{"ProportionOfTheLeastHeight",
                  uitest::smallScreen(),
                  600,
                  400,
                  {8, -1000, INT32_MIN, 0},
                  8,
                  std::nullopt},
        // No suggested size: stretched over half the client area.
        Placement{"NoSize", uitest::smallScreen(), 800, 600, {8, 0, 0, 0}, 8, std::pair{400, 300}},
        Placement{
            "NoSizeOddClient", uitest::smallScreen(), 601, 401, {8, 0, 5, 0}, 8, std::pair{300, 200}},
        // A proportion without a height is placed like a picture without a size.
        Placement{"ProportionWithoutHeight",
                  uitest::smallScreen(),
                  600,
                  400,
                  {8, -1000, 0, 0},
                  8,
                  std::pair{300, 200}},
        // Physical size: a 600 x 400 map drawn on this display shows at 600 x 400.
        Placement{"PhysicalSize",
                  uitest::smallScreen(),
                  100,
                  100,
                  {8, 18000, 12000, 0},
                  8,
                  std::pair{600, 400}},
        // 271 mm over 1024 px: the two truncations lose a pixel (15878 -> 599).
        Placement{"PhysicalSizeLosesPixel",
                  defaultScreen(),
                  600,
                  400,
                  {8, 15878, 10572, 0},
                  8,
                  std::pair{599, 399}},
        // A printer scales from its dots, to the nearest one: 160 x 80 mm is
        // 3779.5 x 1889.8 dots (its whole millimetres would give 3777 x 1892).
        Placement{"PrinterScalesFromItsDots",
                  letterPrinter(),
                  640,
                  320,
                  {8, 16000, 8000, 0},
                  8,
                  std::pair{3780, 1890}},
        // Fixed modes keep their own units: no viewport.
        Placement{"FixedText", uitest::smallScreen(), 600, 400, {1, 100, 100, 0}, 1, std::nullopt},
        Placement{"FixedLoMetric", uitest::smallScreen(), 600, 400, {2, -5, -5, 0}, 2, std::nullopt}),
    testsupport::CaseName());

}  // namespace
