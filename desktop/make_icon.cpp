// make_icon NAME OUT.png: writes the program's icon resource NAME as a PNG
// for the desktop's icon theme.
#include <cairo.h>

#include <cstdio>
#include <cstring>

#include "user/resources.h"

// Looks the icon up by name in the program's resources, converts its 32-bit ARGB pixels to cairo's
// premultiplied form and lets cairo write the PNG. Wrong usage returns 2; a missing or empty icon
// and a failed write return 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon NAME OUT.png\n");
        return 2;
    }
    const user::IconImage* icon = nullptr;
    for (const user::IconResource& r : user::AppResources().icons)
        if (r.name && std::strcmp(r.name, argv[1]) == 0) icon = &r.image;
    if (!icon || icon->width <= 0 || icon->height <= 0 || !icon->argb) {
        std::fprintf(stderr, "make_icon: the program has no icon \"%s\"\n", argv[1]);
        return 1;
    }
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon->width, icon->height);
    // cairo gives the stride in bytes and may pad its rows, while the icon's rows are packed at
    // exactly width pixels. The two buffers therefore need separate row steps.
    const int stride = cairo_image_surface_get_stride(image) / 4;
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x) {
            const uint32_t p = icon->argb[y * icon->width + x];
            const uint32_t a = p >> 24;
            // cairo wants colour premultiplied by alpha.
            auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
            pixels[y * stride + x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    // The pixels were written behind cairo's back, so it must be told before it reads them.
    cairo_surface_mark_dirty(image);
    const cairo_status_t status = cairo_surface_write_to_png(image, argv[2]);
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[2],
                     cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
