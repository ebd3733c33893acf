// Placement of a picture: mapping mode and viewport for each kind of
// picture record.
#include <optional>

#include "gdi/device_context.h"
#include "ui/tests/ui_test_support.h"

namespace {

// A device that only remembers the mapping calls it gets.
class PlacementDC : public gdi::DeviceContext {
public:
    explicit PlacementDC(gdi::DeviceMetrics m) : metrics_(m) {}

    int mode = 0;
    std::optional<std::pair<int, int>> viewport;

    int setMapMode(int m) override { return std::exchange(mode, m); }
    int mapMode() const override { return mode; }
    DWORD setViewportExt(int x, int y) override {
        viewport = {x, y};
        return 0;
    }
    int deviceCaps(int index) const override {
        switch (index) {
            case HORZRES: return metrics_.horzRes;
            case VERTRES: return metrics_.vertRes;
            case HORZSIZE: return metrics_.horzSize;
            case VERTSIZE: return metrics_.vertSize;
            default: return 0;
        }
    }

    DWORD setWindowExt(int, int) override { return 0; }
    DWORD setWindowOrg(int, int) override { return 0; }
    DWORD setViewportOrg(int, int) override { return 0; }
    DWORD windowExt() const override { return 0; }
    DWORD windowOrg() const override { return 0; }
    DWORD viewportExt() const override { return 0; }
    DWORD viewportOrg() const override { return 0; }
    HGDIOBJ selectObject(HGDIOBJ) override { return 0; }
    DWORD moveTo(int, int) override { return 0; }
    BOOL lineTo(int, int) override { return TRUE; }
    BOOL rectangle(int, int, int, int) override { return TRUE; }
    BOOL ellipse(int, int, int, int) override { return TRUE; }
    BOOL arc(int, int, int, int, int, int, int, int) override { return TRUE; }
    BOOL polyline(const POINT*, int) override { return TRUE; }
    BOOL polygon(const POINT*, int) override { return TRUE; }
    BOOL textOut(int, int, const char*, int) override { return TRUE; }
    COLORREF setPixel(int, int, COLORREF) override { return 0; }
    COLORREF getPixel(int, int) override { return 0; }
    int fillRect(const RECT&, HBRUSH) override { return 1; }
    int setROP2(int) override { return R2_COPYPEN; }
    int rop2() const override { return R2_COPYPEN; }
    int setBkMode(int) override { return OPAQUE; }
    COLORREF setBkColor(COLORREF) override { return 0; }
    COLORREF setTextColor(COLORREF) override { return 0; }
    int setPolyFillMode(int) override { return ALTERNATE; }
    int saveDC() override { return 1; }
    BOOL restoreDC(int) override { return TRUE; }

private:
    gdi::DeviceMetrics metrics_;
};

gdi::DeviceMetrics defaultScreen() { return gdi::DeviceMetrics{}; }  // 1024 x 768, 271 x 203 mm

struct Placement {
    const char* name;
    gdi::DeviceMetrics device;
    int16_t mapWidth, mapHeight;
    METAFILEPICT pict;
    int mode;
    std::optional<std::pair<int, int>> viewport;  // nullopt: not set
};

class PrepareMetaFileTest : public uitest::MainWindowTest,
                            public ::testing::WithParamInterface<Placement> {};

TEST_P(PrepareMetaFileTest, SetsModeAndViewport) {
    const Placement& c = GetParam();
    auto owned = std::make_unique<PlacementDC>(c.device);
    PlacementDC* device = owned.get();
    HDC dc = gdi::registerDC(std::move(owned));
    win->MapWidth = c.mapWidth;
    win->MapHeight = c.mapHeight;

    win->PrepareMetaFile(dc, &c.pict);

    EXPECT_EQ(device->mode, c.mode);
    EXPECT_EQ(device->viewport, c.viewport);
    gdi::unregisterDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PrepareMetaFileTest,
    ::testing::Values(
        // Whole multiples of a 1:1 proportion: s = min(9, 6) = 6.
        Placement{"Proportion1to1", uitest::smallScreen(), 600, 400, {8, -1000, -1000, 0}, 8,
                  std::pair{200, 200}},
        // The proportion rectangle does not fit once: nothing to show.
        Placement{"ProportionTooLarge", uitest::smallScreen(), 600, 400, {8, -10000, -100, 0},
                  8, std::pair{0, 0}},
        // No suggested size: stretched over half the client area.
        Placement{"NoSize", uitest::smallScreen(), 800, 600, {8, 0, 0, 0}, 8,
                  std::pair{400, 300}},
        Placement{"NoSizeIsotropicOddClient", uitest::smallScreen(), 601, 401, {7, 0, 5, 0}, 7,
                  std::pair{300, 200}},
        // A proportion without a height is placed like a picture without a size.
        Placement{"ProportionWithoutHeight", uitest::smallScreen(), 600, 400, {8, -1000, 0, 0},
                  8, std::pair{300, 200}},
        // Physical size: a 600 x 400 map drawn on this display shows at 600 x 400.
        Placement{"PhysicalSize", uitest::smallScreen(), 100, 100, {8, 18000, 12000, 0}, 8,
                  std::pair{600, 400}},
        // 271 mm over 1024 px: the two truncations lose a pixel (15878 -> 599).
        Placement{"PhysicalSizeLosesPixel", defaultScreen(), 600, 400, {8, 15878, 10572, 0}, 8,
                  std::pair{599, 399}},
        // Fixed modes keep their own units: no viewport.
        Placement{"FixedText", uitest::smallScreen(), 600, 400, {1, 100, 100, 0}, 1,
                  std::nullopt},
        Placement{"FixedLoMetric", uitest::smallScreen(), 600, 400, {2, -5, -5, 0}, 2,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
