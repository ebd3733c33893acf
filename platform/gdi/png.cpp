#include "gdi/png.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gdi {

bool writePng(const Surface& s, const RECT& area, const char* path) {
    if (!path || !s.pixels) return false;
    const int x0 = std::max<int>(area.left, 0), y0 = std::max<int>(area.top, 0);
    const int x1 = std::min<int>(area.right, s.width), y1 = std::min<int>(area.bottom, s.height);
    if (x0 >= x1 || y0 >= y1) return false;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, x1 - x0, y1 - y0);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = y0; y < y1; ++y)
        std::memcpy(data + static_cast<ptrdiff_t>(y - y0) * stride, s.pixels + static_cast<ptrdiff_t>(y) * s.stride + x0,
                    static_cast<size_t>(x1 - x0) * 4);
    cairo_surface_mark_dirty(image);

    std::string temp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    bool ok = fd >= 0;
    if (ok) {
        close(fd);
        ok = cairo_surface_write_to_png(image, temp.c_str()) == CAIRO_STATUS_SUCCESS &&
             std::rename(temp.c_str(), path) == 0;
        if (!ok) std::remove(temp.c_str());
    }
    cairo_surface_destroy(image);
    return ok;
}

}  // namespace gdi
