#include "auto/shots.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "user/inspect.h"

namespace automation {

namespace {

namespace inspect = user::inspect;

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

CairoSurface newImage(int width, int height) {
    return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                        cairo_surface_destroy);
}

// Copies the part of `source` that starts at (sx, sy) to (dx, dy) of `image`,
// clipped to both.
void blit(cairo_surface_t* image, int dx, int dy, const gdi::Surface& source, int sx, int sy,
          int width, int height) {
    cairo_surface_flush(image);
    auto* dest = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
    const int destStride = cairo_image_surface_get_stride(image) / 4;
    const int destW = cairo_image_surface_get_width(image);
    const int destH = cairo_image_surface_get_height(image);
    for (int row = 0; row < height; ++row) {
        int y = sy + row, ty = dy + row;
        if (y < 0 || y >= source.height || ty < 0 || ty >= destH) continue;
        for (int col = 0; col < width; ++col) {
            int x = sx + col, tx = dx + col;
            if (x < 0 || x >= source.width || tx < 0 || tx >= destW) continue;
            dest[ty * destStride + tx] = source.pixels[y * source.stride + x];
        }
    }
    cairo_surface_mark_dirty(image);
}

std::string writePng(cairo_surface_t* image, const std::string& file) {
    if (cairo_surface_write_to_png(image, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        return "cannot write " + file;
    }
    return "";
}

HWND topLevelOf(HWND wnd) {
    while (HWND parent = GetParent(wnd)) wnd = parent;
    return wnd;
}

}  // namespace

std::string saveClientShot(HWND wnd, const std::string& file) {
    const gdi::Surface* buffer = inspect::backBuffer(topLevelOf(wnd));
    if (!buffer) return "the window has no back buffer";
    inspect::ScreenRect client = inspect::clientInBuffer(wnd);
    int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return "the window's client area is empty";
    CairoSurface image = newImage(width, height);
    blit(image.get(), 0, 0, *buffer, client.left, client.top, width, height);
    return writePng(image.get(), file);
}

std::string saveWindowShot(HWND topLevel, const std::string& file) {
    const gdi::Surface* buffer = inspect::backBuffer(topLevel);
    if (!buffer || buffer->width <= 0 || buffer->height <= 0) return "the window has no back buffer";
    CairoSurface image = newImage(buffer->width, buffer->height);
    blit(image.get(), 0, 0, *buffer, 0, 0, buffer->width, buffer->height);
    return writePng(image.get(), file);
}

std::string saveScreenShot(const display::HeadlessBackend& backend, const std::string& file) {
    const display::ScreenInfo screen = backend.screen();
    CairoSurface image = newImage(screen.width, screen.height);
    // The layer's top-level windows, found by their display windows.
    std::vector<std::pair<display::NativeWindow, HWND>> windows;
    for (unsigned h = 1; h <= 0xFFFF; ++h) {
        auto wnd = static_cast<HWND>(h);
        if (!IsWindow(wnd) || GetParent(wnd)) continue;
        if (display::NativeWindow native = inspect::nativeWindow(wnd)) windows.emplace_back(native, wnd);
    }
    for (display::NativeWindow native : backend.stacking()) {
        auto it = std::find_if(windows.begin(), windows.end(),
                               [native](const auto& w) { return w.first == native; });
        if (it == windows.end()) continue;
        const gdi::Surface* buffer = inspect::backBuffer(it->second);
        if (!buffer) continue;
        display::Box inside = backend.inside(native);
        blit(image.get(), inside.x, inside.y, *buffer, 0, 0, buffer->width, buffer->height);
    }
    return writePng(image.get(), file);
}

}  // namespace automation
