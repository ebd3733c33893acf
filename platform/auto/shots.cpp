/*
 * Saves PNG pictures of a window's client area, a whole top-level window or the composed screen.
 * The first two crop the window's back buffer; the screen shot paints a background, then a frame
 * and the buffer of each window it can resolve, in the backend's stacking order. The three share
 * write, which encodes the pixels and passes them to saveFile. Results are an empty string on
 * success, else the reason.
 */
#include "auto/shots.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "gdi/png.h"
#include "gdi/screen_scale.h"
#include "kernel/file_io.h"
#include "user/observe.h"
#include "win16/gdi.h"

namespace automation {

namespace {

namespace inspect = user::inspect;

// The window with the back buffer: GetParent of a top-level window is its
// owner, so the walk stops at the first window that has a display window.
HWND topLevelOf(HWND wnd) {
    while (wnd && !inspect::nativeWindow(wnd)) wnd = GetParent(wnd);
    // Null when the walk runs out of parents without meeting a display window.
    return wnd;
}

// The right and bottom edges are exclusive, and coordinates must fit in 16 bits. An empty encoding
// counts as a failure, so no empty file is written.
std::string write(const gdi::Surface& surface, int left, int top, int right, int bottom,
                  const std::string& file) {
    RECT area{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom)};
    const std::vector<uint8_t> png = gdi::encodePng(surface, area);
    if (png.empty()) return "cannot write " + file + ": the picture is empty";
    return saveFile(file, png);
}

// Copies all of `source` to (x, y) of `dest`, clipped to `dest`.
void blit(gdi::Surface& dest, int x, int y, const gdi::Surface& source) {
    // A negative position skips the part of the source that lies outside: with x = -3 the copy
    // starts at source column 3, which lands in column 0. Strides count pixels, not bytes.
    for (int row = std::max(0, -y); row < source.height && y + row < dest.height; ++row) {
        for (int col = std::max(0, -x); col < source.width && x + col < dest.width; ++col) {
            dest.pixels[(y + row) * dest.stride + x + col] =
                source.pixels[row * source.stride + col];
        }
    }
}

// The window manager's part: the frame around a window's inside, its
// caption bar and title.
void drawFrame(gdi::Surface& screen, const display::Box& inside, const display::FrameExtents& frame,
               const std::string& title, bool active) {
    RECT clip{0, 0, static_cast<int16_t>(screen.width), static_cast<int16_t>(screen.height)};
    HDC dc = gdi::createSurfaceDC(&screen, 0, 0, clip);
    RECT outer{static_cast<int16_t>(inside.x - frame.left),
               static_cast<int16_t>(inside.y - frame.top),
               static_cast<int16_t>(inside.x + inside.width + frame.right),
               static_cast<int16_t>(inside.y + inside.height + frame.bottom)};
    // Fills the whole outer rectangle, inside included, so the window's contents must be copied
    // after the frame is drawn.
    HBRUSH border = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FillRect(dc, &outer, border);
    DeleteObject(border);
    // frame.top covers both border and caption, so the left border's width serves as the height of
    // the top border. With left 4, top 24 and the inside at y 100, the outer edge is at 76 and the
    // caption runs from 80 to 100.
    RECT caption{static_cast<int16_t>(outer.left + frame.left),
                 static_cast<int16_t>(outer.top + frame.left),
                 static_cast<int16_t>(outer.right - frame.right), static_cast<int16_t>(inside.y)};
    HBRUSH bar = CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    FillRect(dc, &caption, bar);
    DeleteObject(bar);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, active ? GetSysColor(COLOR_CAPTIONTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    TextOut(dc, caption.left + gdi::scaled(4), caption.top, title.c_str(),
            static_cast<int>(title.size()));
    DeleteDC(dc);
}

}  // namespace

std::string saveFile(const std::string& file, const std::vector<uint8_t>& bytes) {
    // Cleared first, so that a failure which sets no errno is reported as unknown and not with a
    // leftover reason.
    errno = 0;
    if (kernel::writeFileAtomically(file, bytes.data(), bytes.size())) return "";
    return "cannot write " + file + ": " + (errno ? std::strerror(errno) : "unknown error");
}

// A child window is cut out of the buffer of its nearest ancestor with a display window, so it
// shows whatever was last painted there.
std::string saveClientShot(HWND wnd, const std::string& file) {
    const gdi::Surface* buffer = inspect::backBuffer(topLevelOf(wnd));
    if (!buffer) return "the window has no back buffer";
    inspect::ScreenRect client = inspect::clientInBuffer(wnd);
    if (client.right <= client.left || client.bottom <= client.top) {
        return "the window's client area is empty";
    }
    return write(*buffer, client.left, client.top, client.right, client.bottom, file);
}

// Takes the buffer as it is, without the frame that saveScreenShot adds.
std::string saveWindowShot(HWND topLevel, const std::string& file) {
    const gdi::Surface* buffer = inspect::backBuffer(topLevel);
    if (!buffer) return "the window has no back buffer";
    return write(*buffer, 0, 0, buffer->width, buffer->height, file);
}

std::string saveScreenShot(const display::HeadlessBackend& backend, const std::string& file) {
    const display::ScreenInfo screen = backend.screen();
    std::vector<uint32_t> pixels(static_cast<size_t>(screen.width) * screen.height,
                                 gdi::pixelFromColor(GetSysColor(COLOR_BACKGROUND)));
    // The surface only points into `pixels`, which must outlive it and must not be resized
    // meanwhile.
    gdi::Surface surface{pixels.data(), screen.width, screen.height, screen.width};
    // The layer's top-level windows (owned ones included), found by their
    // display windows.
    std::vector<std::pair<display::NativeWindow, HWND>> windows;
    // Tries each nonzero 16-bit handle value. The counter is wider than 16 bits so that it can
    // pass 0xFFFF and end the loop.
    for (unsigned h = 1; h <= 0xFFFF; ++h) {
        auto wnd = static_cast<HWND>(h);
        if (!IsWindow(wnd)) continue;
        if (display::NativeWindow native = inspect::nativeWindow(wnd))
            windows.emplace_back(native, wnd);
    }
    // Later windows paint over earlier ones, so this order decides which window ends up on top.
    for (display::NativeWindow native : backend.stacking()) {
        auto it = std::find_if(windows.begin(), windows.end(),
                               [native](const auto& w) { return w.first == native; });
        // A display window that matches no window of the layer is left out of the picture, as is
        // one without a buffer or state below.
        if (it == windows.end()) continue;
        const gdi::Surface* buffer = inspect::backBuffer(it->second);
        const display::HeadlessBackend::WindowState* state = backend.window(native);
        if (!buffer || !state) continue;
        display::Box inside = backend.inside(native);
        // Popups get no frame or caption, only their contents.
        if (!state->desc.popup) {
            drawFrame(surface, inside, display::HeadlessBackend::frame(), state->desc.title,
                      native == backend.focused());
        }
        blit(surface, inside.x, inside.y, *buffer);
    }
    return write(surface, 0, 0, screen.width, screen.height, file);
}

}  // namespace automation
