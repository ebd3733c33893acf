#include "gdi/cairo_dc.h"

#include <cairo-svg.h>

#include <string>

#include "test_surface.h"

namespace gdi::testing {
namespace {

class CairoImage {
public:
    CairoImage(int w, int h) : image_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr_(cairo_create(image_)) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        DeviceMetrics m;
        m.technology = DT_RASPRINTER;
        dc_ = createCairoDC(cr_, m);
    }
    ~CairoImage() {
        DeleteDC(dc_);
        cairo_destroy(cr_);
        cairo_surface_destroy(image_);
    }
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    HDC dc() const { return dc_; }
    // Darkness of a pixel: 0 white .. 255 black (green channel).
    int ink(int x, int y) {
        cairo_surface_flush(image_);
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image_) +
                                                            y * cairo_image_surface_get_stride(image_));
        return 255 - static_cast<int>((row[x] >> 8) & 0xFF);
    }

private:
    cairo_surface_t* image_;
    cairo_t* cr_;
    HDC dc_;
};

TEST(CairoDC, ThinLineCoversItsFirstPixelAndStopsBeforeItsLast) {
    CairoImage img(40, 20);
    MoveTo(img.dc(), 5, 10);
    LineTo(img.dc(), 30, 10);
    EXPECT_GT(img.ink(5, 10), 200);
    EXPECT_GT(img.ink(29, 10), 200);
    EXPECT_LT(img.ink(30, 10), 40);
    EXPECT_LT(img.ink(4, 10), 40);
    EXPECT_LT(img.ink(15, 9), 40);
    EXPECT_LT(img.ink(15, 11), 40);
}

TEST(CairoDC, ShapesStayInsideTheirBoxAndFill) {
    CairoImage img(40, 40);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    SelectObject(img.dc(), brush);
    Rectangle(img.dc(), 2, 2, 12, 12);
    Ellipse(img.dc(), 15, 15, 35, 35);
    EXPECT_GT(img.ink(2, 2), 200);
    EXPECT_GT(img.ink(11, 11), 200);
    EXPECT_LT(img.ink(12, 12), 40);
    EXPECT_GT(img.ink(25, 25), 200);
    EXPECT_GT(img.ink(15, 25), 100);
    EXPECT_LT(img.ink(35, 25), 40);
    EXPECT_LT(img.ink(16, 16), 40);
    DeleteObject(brush);
}

TEST(CairoDC, ReportsItsMetricsAndDrawsText) {
    CairoImage img(80, 20);
    EXPECT_EQ(GetDeviceCaps(img.dc(), TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(img.dc(), HORZRES), DeviceMetrics{}.horzRes);
    SetBkMode(img.dc(), TRANSPARENT);
    TextOut(img.dc(), 2, 2, "Gazmor", 6);
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) inked += img.ink(x, y) > 100;
    EXPECT_GT(inked, 20);
}

TEST(CairoDC, DrawTextClipsToItsRectangle) {
    CairoImage img(100, 20);
    SetBkMode(img.dc(), TRANSPARENT);
    RECT r{0, 0, 20, 20};
    DrawText(img.dc(), "WWWWWWWW", -1, &r, DT_SINGLELINE);
    int inside = 0, outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) (x < 20 ? inside : outside) += img.ink(x, y) > 100;
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST(CairoDC, DrawsIntoAVectorSurface) {
    std::string svg;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &svg, 100, 100);
    cairo_t* cr = cairo_create(surface);
    HDC dc = createCairoDC(cr, DeviceMetrics{});
    HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    SelectObject(dc, pen);
    MoveTo(dc, 0, 0);
    LineTo(dc, 90, 50);
    Arc(dc, 10, 10, 90, 90, 90, 50, 50, 10);
    DeleteDC(dc);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    DeleteObject(pen);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
}

}  // namespace
}  // namespace gdi::testing
