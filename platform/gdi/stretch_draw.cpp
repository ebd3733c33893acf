/*
 * Maps the target rectangle to device pixels, has cairo scale the source part into it, and returns
 * the box covered.
 */
#include "gdi/stretch_draw.h"

#include <algorithm>
#include <cmath>

namespace gdi {

Covered drawStretched(cairo_t* cr, const Mapping& m, const Bitmap& bitmap, const Stretch& s) {
    // Adding in 64 bits keeps position plus extent from overflowing.
    const auto x0 = static_cast<double>(m.toDeviceX(s.x)),
               x1 = static_cast<double>(m.toDeviceX(int64_t{s.x} + s.width));
    const auto y0 = static_cast<double>(m.toDeviceY(s.y)),
               y1 = static_cast<double>(m.toDeviceY(int64_t{s.y} + s.height));
    // A zero source extent would divide by zero below; a zero device extent would give cairo a
    // matrix it cannot invert.
    if (x0 == x1 || y0 == y1 || s.widthSrc == 0 || s.heightSrc == 0 || bitmap.pixels.empty())
        return {};
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data())),
        CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height, bitmap.width * 4);
    cairo_save(cr);
    cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
    cairo_clip(cr);
    // With x0 = 10, x1 = 30, xSrc = 4 and widthSrc = 10, the scale is 2 and column 4 lands at 10;
    // swapped ends make it -2, which mirrors.
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, (x1 - x0) / s.widthSrc, (y1 - y0) / s.heightSrc);
    cairo_translate(cr, -s.xSrc, -s.ySrc);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, s.xSrc, s.ySrc, s.widthSrc, s.heightSrc);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    auto whole = [](double v) { return static_cast<int64_t>(v); };
    return {whole(std::min(x0, x1)), whole(std::min(y0, y1)), whole(std::max(x0, x1)),
            whole(std::max(y0, y1))};
}

}  // namespace gdi
