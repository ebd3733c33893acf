#include "auto/shots.h"

#include <algorithm>
#include <vector>

#include "gdi/png.h"
#include "user/inspect.h"

namespace automation {

namespace {

namespace inspect = user::inspect;

HWND topLevelOf(HWND wnd) {
    while (HWND parent = GetParent(wnd)) wnd = parent;
    return wnd;
}

std::string write(const gdi::Surface& surface, int left, int top, int right, int bottom,
                  const std::string& file) {
    RECT area{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom)};
    return gdi::writePng(surface, area, file.c_str()) ? "" : "cannot write " + file;
}

// Copies all of `source` to (x, y) of `dest`, clipped to `dest`.
void blit(gdi::Surface& dest, int x, int y, const gdi::Surface& source) {
    for (int row = std::max(0, -y); row < source.height && y + row < dest.height; ++row) {
        for (int col = std::max(0, -x); col < source.width && x + col < dest.width; ++col) {
            dest.pixels[(y + row) * dest.stride + x + col] = source.pixels[row * source.stride + col];
        }
    }
}

}  // namespace

std::string saveClientShot(HWND wnd, const std::string& file) {
    const gdi::Surface* buffer = inspect::backBuffer(topLevelOf(wnd));
    if (!buffer) return "the window has no back buffer";
    inspect::ScreenRect client = inspect::clientInBuffer(wnd);
    if (client.right <= client.left || client.bottom <= client.top) {
        return "the window's client area is empty";
    }
    return write(*buffer, client.left, client.top, client.right, client.bottom, file);
}

std::string saveWindowShot(HWND topLevel, const std::string& file) {
    const gdi::Surface* buffer = inspect::backBuffer(topLevel);
    if (!buffer) return "the window has no back buffer";
    return write(*buffer, 0, 0, buffer->width, buffer->height, file);
}

std::string saveScreenShot(const display::HeadlessBackend& backend, const std::string& file) {
    const display::ScreenInfo screen = backend.screen();
    std::vector<uint32_t> pixels(static_cast<size_t>(screen.width) * screen.height);
    gdi::Surface surface{pixels.data(), screen.width, screen.height, screen.width};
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
        if (const gdi::Surface* buffer = inspect::backBuffer(it->second)) {
            display::Box inside = backend.inside(native);
            blit(surface, inside.x, inside.y, *buffer);
        }
    }
    return write(surface, 0, 0, screen.width, screen.height, file);
}

}  // namespace automation
