// The small drawing routines every layer shares: the pen of the next
// strokes, the map test, one stroke to both surfaces, a dot, and clipping at
// the map's edge.
#include "render/pixel.h"
#include "ui/gazmor.h"

namespace {

// base + (a - b) * c / d, the product formed at a width that cannot
// overflow and the quotient truncated toward zero. A zero d (a segment
// along the edge) leaves base; a result beyond 32 bits saturates.
int32_t shifted(int32_t base, int32_t a, int32_t b, int64_t c, int64_t d) {
    if (d == 0) return base;
    const __int128 v = base + static_cast<__int128>(int64_t(a) - b) * c / d;
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// A line width counts pixels of a 96-dpi screen, so that a line keeps its
// thickness on a finer one, in the picture other programs get and on paper
// (0.26 mm for a width of 1). A dotted line stays a pixel wide: a wider one
// would be drawn solid.
int screenDpi() {
    HDC screen = GetDC(0);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    return dpi;
}
int solidPenWidth(int width, int dpi) {
    return width > 0 && dpi > 96 ? (width * dpi + 48) / 96 : width;
}

// The pen SetPen replaces is still selected into both surfaces until the
// caller selects the new one, so it is released one pen later, or when
// the pass ends.
void replacePen(TGazmorWindow& w, int style, int screenWidth, COLORREF color) {
    w.ReleaseRetiredPen();
    w.RetiredPen = w.CurPen;
    w.CurPen = CreatePen(style, screenWidth, color);
    w.PenWidth = static_cast<int16_t>(screenWidth);
    w.PenColor = color;
}

}  // namespace

void TGazmorWindow::SetPen(int style, int width, COLORREF color) {
    if (style == PS_SOLID && width > 0) width = solidPenWidth(width, screenDpi());
    replacePen(*this, style, width, color);
}

void TGazmorWindow::ReleaseRetiredPen() {
    if (RetiredPen) DeleteObject(RetiredPen);
    RetiredPen = 0;
}

void TGazmorWindow::AddPnt(HDC rec, HDC win, int32_t x, int32_t y, int flag, int /*layer*/) {
    if (x == MapWidth) x = MapWidth - 1;
    if (y == MapHeight) y = MapHeight - 1;
    const int sx = sat16(x), sy = sat16(y);
    if (flag) {
        LineTo(win, sx, sy);
        LineTo(rec, sx, sy);
    } else {
        MoveTo(win, sx, sy);
        MoveTo(rec, sx, sy);
    }
}

void TGazmorWindow::AddDot(HDC rec, HDC win, int32_t x, int32_t y, int layer) {
    if (x == MapWidth) x = MapWidth - 1;
    if (y == MapHeight) y = MapHeight - 1;
    const int sx = sat16(x), sy = sat16(y);
    const LayerStyle& style = Layers[layer];
    // The dot's pen and the line's after it, from one question to the screen.
    const int dpi = screenDpi();
    replacePen(*this, PS_SOLID, solidPenWidth(style.Width + 1, dpi), style.Color);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
    MoveTo(win, sx, sy);
    MoveTo(rec, sx, sy);
    LineTo(win, sx, sy);
    LineTo(rec, sx, sy);
    replacePen(*this, PS_SOLID, solidPenWidth(style.Width, dpi), style.Color);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
}

void TGazmorWindow::IntrPnt(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    // Edge by edge, each on what the previous one left, so that a segment
    // across a corner ends on the edge it really crosses.
    if (x2 < 0 || x1 < 0) {
        y2 = shifted(y2, y1, y2, 0 - int64_t(x2), int64_t(x1) - x2);
        x2 = 0;
    }
    if (x2 >= MapWidth || x1 >= MapWidth) {
        y2 = shifted(y2, y1, y2, int64_t(MapWidth) - x2, int64_t(x1) - x2);
        x2 = MapWidth;
    }
    if (y2 < 0 || y1 < 0) {
        x2 = shifted(x2, x1, x2, 0 - int64_t(y2), int64_t(y1) - y2);
        y2 = 0;
    }
    if (y2 >= MapHeight || y1 >= MapHeight) {
        x2 = shifted(x2, x1, x2, int64_t(MapHeight) - y2, int64_t(y1) - y2);
        y2 = MapHeight;
    }
}
