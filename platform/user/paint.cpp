// Update regions, painting and device contexts on the back buffers, and
// showing what changed on the display.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "display/backend.h"
#include "user/draw.h"
#include "user/window_state.h"
#include "win16.h"

namespace user {

namespace {

// Every DC the layer hands out on a back buffer, with the window it draws
// for and the buffer area it may touch.
struct OpenDC {
    HWND wnd = 0;
    Rect clip;
};
std::map<HDC, OpenDC>& openDCs() {
    static std::map<HDC, OpenDC> dcs;
    return dcs;
}

constexpr auto kPresentInterval = std::chrono::milliseconds(30);
std::chrono::steady_clock::time_point lastPresent;

HDC openDC(Window& w, const Rect& clip) {
    Window* top = topLevelOf(&w);
    const POINT origin = clientOriginInBuffer(w);
    HDC dc = gdi::createSurfaceDC(&top->top->surface, origin.x, origin.y, clip.api());
    if (dc) openDCs()[dc] = {w.hwnd, clip};
    return dc;
}

// Closes a DC of ours; the area it could draw on is shown at the next present.
void closeDC(HDC dc) {
    auto it = openDCs().find(dc);
    if (it == openDCs().end()) return;
    if (Window* top = topLevelOf(findWindow(it->second.wnd))) damageBuffer(*top, it->second.clip);
    openDCs().erase(it);
    DeleteDC(dc);
}

HDC screenDC() {
    static std::vector<uint32_t> pixels(8 * 8, 0xFFFFFF);
    static gdi::Surface surface{pixels.data(), 8, 8, 8};
    return gdi::createSurfaceDC(&surface, 0, 0, RECT{0, 0, 8, 8});
}

HWND firstToPaint(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w || !shownOnScreen(*w)) return 0;
    if (!w->update.empty()) return wnd;
    for (HWND c : w->children)
        if (HWND found = firstToPaint(c)) return found;
    return 0;
}

}  // namespace

void invalidate(Window& w, const Rect& clientRect, bool erase) {
    if (!shownOnScreen(w)) return;
    const Rect r = clientRect.intersect(clientArea(w));
    if (r.empty()) return;
    w.update = w.update.unite(r);
    w.erase = w.erase || erase;
}

namespace {
// A window paints over its children (it does not clip them), so those under
// the painted area paint again after it.
void childrenPaintAgain(Window& w, const Rect& area) {
    if (w.style & WS_CLIPCHILDREN) return;
    for (HWND c : w.children) {
        Window* child = findWindow(c);
        if (!child || !child->visible) continue;
        const int b = borderWidth(*child);
        const Rect part = area.intersect(child->rect);
        if (part.empty()) continue;
        const Rect inChild = part.offset(-child->rect.left - b, -child->rect.top - b);
        invalidate(*child, inChild.empty() ? Rect{0, 0, 1, 1} : inChild, true);
    }
}
}  // namespace

void damageBuffer(Window& top, const Rect& bufferRect) {
    if (!top.top) return;
    const Rect r = bufferRect.intersect({0, 0, top.top->surface.width, top.top->surface.height});
    top.top->damage = top.top->damage.unite(r);
}

// What a back buffer shows where nothing has been drawn yet.
constexpr uint32_t kBlank = 0xFFFFFF;

void resizeBackBuffer(Window& top) {
    TopLevel& t = *top.top;
    const int width = std::max(0, top.rect.width()), height = std::max(0, top.rect.height());
    if (width == t.surface.width && height == t.surface.height && !t.pixels.empty()) return;
    const size_t size = static_cast<size_t>(width) * height;
    const int keepW = std::min(width, t.surface.width), keepH = std::min(height, t.surface.height);
    if (size <= t.pixels.size() && size * 2 >= t.pixels.capacity()) {
        // The pages of the old pixels are in memory already, while fresh ones
        // cost a fault each: a buffer that fits (and is not far too large)
        // is rearranged in place. Rows
        // move toward the start when they get shorter and toward the end
        // when they get longer, so each one is moved before it is written over.
        uint32_t* p = t.pixels.data();
        const size_t from = t.surface.stride;
        auto place = [&](int y) {
            std::memmove(p + y * size_t(width), p + y * from, keepW * sizeof *p);
            gdi::fillPixels(p + y * size_t(width) + keepW, size_t(width - keepW), kBlank);
        };
        if (size_t(width) <= from) {
            for (int y = 0; y < keepH; ++y) place(y);
        } else {
            for (int y = keepH - 1; y >= 0; --y) place(y);
        }
        gdi::fillPixels(p + keepH * size_t(width), size - keepH * size_t(width), kBlank);
        t.pixels.resize(size);
    } else {
        gdi::PixelVector pixels(size);
        gdi::fillPixels(pixels.data(), size, kBlank);
        for (int y = 0; y < keepH; ++y)
            std::copy_n(t.pixels.data() + static_cast<size_t>(y) * t.surface.stride, keepW,
                        pixels.data() + static_cast<size_t>(y) * width);
        t.pixels = std::move(pixels);
    }
    t.surface = {t.pixels.data(), width, height, width};
    // DCs still open keep drawing into the new pixels.
    t.damage = {0, 0, width, height};
}

void presentDamage() {
    for (auto& [dc, open] : openDCs())
        if (Window* top = topLevelOf(findWindow(open.wnd))) damageBuffer(*top, open.clip);
    display::Backend& b = display::backend();
    for (HWND h : state().topLevels) {
        Window* w = findWindow(h);
        if (!w || !w->top || w->top->damage.empty()) continue;
        if (!w->visible || w->show == ShowState::Minimized) continue;
        const Rect d = w->top->damage;
        const gdi::Surface& s = w->top->surface;
        b.present(w->top->native, s.pixels, s.stride, s.width, s.height,
                  {d.left, d.top, d.width(), d.height()});
        w->top->damage = {};
    }
    lastPresent = std::chrono::steady_clock::now();
}

void presentIfDue() {
    // A caller may poll in a tight loop, and reading the clock costs more
    // than the rest of a poll: look at it every so many polls only.
    constexpr unsigned kPollsPerClockRead = 64;
    static unsigned polls = 0;
    if (++polls % kPollsPerClockRead != 0) return;
    presentIfLate(std::chrono::steady_clock::now());
}

void presentIfLate(std::chrono::steady_clock::time_point now) {
    if (now - lastPresent >= kPresentInterval) presentDamage();
}

void drawBorder(Window& w) {
    if (!borderWidth(w) || !shownOnScreen(w)) return;
    Window* top = topLevelOf(&w);
    Window* parent = findWindow(w.parent);
    if (!top || !parent) return;
    const Rect outline = windowRectInBuffer(w);
    draw::frame(top->top->surface, outline, clientClipInBuffer(*parent), RGB(0, 0, 0));
    damageBuffer(*top, outline);
}

HWND nextWindowToPaint() {
    for (HWND h : state().topLevels)
        if (HWND found = firstToPaint(h)) return found;
    return 0;
}

}  // namespace user

using namespace user;

void InvalidateRect(HWND wnd, const RECT* rect, BOOL erase) {
    if (!wnd) {
        for (HWND h : state().topLevels) InvalidateRect(h, nullptr, erase);
        return;
    }
    Window* w = findWindow(wnd);
    if (!w) return;
    invalidate(*w, rect ? Rect::of(*rect) : clientArea(*w), erase != 0);
}

void ValidateRect(HWND wnd, const RECT* rect) {
    Window* w = findWindow(wnd);
    if (!w) return;
    // One rectangle per window: a partial validation keeps the whole of it.
    if (!rect || Rect::of(*rect).unite(w->update) == Rect::of(*rect)) {
        w->update = {};
        w->erase = false;
    }
}

void UpdateWindow(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return;
    if (!w->update.empty() && shownOnScreen(*w)) SendMessage(wnd, WM_PAINT, 0, 0);
    w = findWindow(wnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) UpdateWindow(c);
}

HDC BeginPaint(HWND wnd, PAINTSTRUCT* paint) {
    Window* w = findWindow(wnd);
    if (!w || !paint) return 0;
    *paint = PAINTSTRUCT{};
    drawBorder(*w);
    const Rect update = w->update.intersect(clientArea(*w));
    const bool erase = w->erase;
    w->update = {};
    w->erase = false;
    childrenPaintAgain(*w, update);
    const POINT origin = clientOriginInBuffer(*w);
    const Rect clip = clientClipInBuffer(*w).intersect(update.offset(origin.x, origin.y));
    HDC dc = openDC(*w, clip);
    paint->hdc = dc;
    paint->rcPaint = update.api();
    if (erase) paint->fErase = SendMessage(wnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint) closeDC(paint->hdc);
}

HDC GetDC(HWND wnd) {
    if (!wnd) return screenDC();
    Window* w = findWindow(wnd);
    if (!w) return 0;
    return openDC(*w, clientClipInBuffer(*w));
}

int ReleaseDC(HWND, HDC dc) {
    if (openDCs().contains(dc))
        closeDC(dc);
    else
        DeleteDC(dc);
    return 1;
}
