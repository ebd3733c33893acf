// A white cairo image with a cairo DC on it (a printer's metrics), for
// drawing tests of the cairo DC.
#pragma once
#include <cairo.h>

#include <string>

#include "gdi/cairo_dc.h"
#include "win16.h"

namespace gdi::testing {

class CairoImage {
public:
    CairoImage(int w, int h)
        : image_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr_(cairo_create(image_)) {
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
    // 0xRRGGBB of a pixel, after the lines the DC still holds are drawn.
    uint32_t pixel(int x, int y) {
        flushCairoDC(dc_);
        cairo_surface_flush(image_);
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(image_) + y * cairo_image_surface_get_stride(image_));
        return row[x] & 0xFFFFFF;
    }
    // Darkness of a pixel: 0 white .. 255 black (green channel).
    int ink(int x, int y) { return 255 - static_cast<int>((pixel(x, y) >> 8) & 0xFF); }
    // Pixels x0 .. x1 - 1 of row y: '#' mostly inked, '.' mostly not.
    std::string row(int y, int x0, int x1) {
        std::string ink;
        for (int x = x0; x < x1; ++x) ink += this->ink(x, y) > 128 ? '#' : '.';
        return ink;
    }

private:
    cairo_surface_t* image_;
    cairo_t* cr_;
    HDC dc_;
};

}  // namespace gdi::testing
