#include "render/draw_pass.h"

#include <cstdio>

#include "render/layer_mark.h"
#include "render/placing_crew.h"
#include "render/pixel.h"
#include "render/pointfile.h"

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
int solidPenWidth(int width, int dpi) {
    return width > 0 && dpi > 96 ? (width * dpi + 48) / 96 : width;
}

}  // namespace

TDrawPass::TDrawPass(const TMapParams& p, const TMapView& v, TProjection& proj, HDC recording,
                     HDC window, TPassHost& host, int dpi)
    : params(p),
      view(v),
      projection(proj),
      rec(recording),
      win(window),
      workers(placingWorkers()),
      host_(host),
      dpi_(dpi) {}

// The surfaces are gone by now, or hold other pens.
TDrawPass::~TDrawPass() {
    if (retiredPen_) DeleteObject(retiredPen_);
    if (CurPen) DeleteObject(CurPen);
}

void TDrawPass::DrawLayers(const char (*files)[12]) {
    const LayerStyle* layers = params.Layers;
    SetPen(PS_DOT, layers[LayerGrid].Width, layers[LayerGrid].Color);
    if (layers[LayerGrid].Show) StrGrid(LayerGrid);
    for (int i = 0; i < PointLayerCount; ++i) {
        if (StopDraw) {
            StopDraw = 0;
            break;
        }
        SetPen(PS_SOLID, layers[i].Width, layers[i].Color);
        if (layers[i].Show) StrMap(i, files[i]);
    }
    // The point layers are done with the crew.
    crew_.reset();
    SetPen(PS_SOLID, layers[LayerBorder].Width, layers[LayerBorder].Color);
    if (layers[LayerBorder].Show) StrBorder(LayerBorder);
}

TPlacingCrew* TDrawPass::placingCrew() {
    if (!crew_ && workers > 0) crew_ = std::make_unique<TPlacingCrew>(workers);
    return crew_.get();
}

void TDrawPass::StrMap(int layer, const char* file) {
    markLayer(rec, layer);
    selectPen();
    TPointFile points(file);
    if (!points.isOpen()) {
        char text[48];
        std::snprintf(text, sizeof text, "Cannot open file \"%.11s\".", file);
        host_.tell(text);
        return;
    }
    if (!projection.strokeLayer(*this, points, layer)) StopDraw = 1;
}

// The pen SetPen replaces is still selected into both surfaces until the
// caller selects the new one, so it is released one pen later, or when
// the pass ends.
void TDrawPass::replacePen(int style, int screenWidth, COLORREF color) {
    if (retiredPen_) DeleteObject(retiredPen_);
    retiredPen_ = CurPen;
    CurPen = CreatePen(style, screenWidth, color);
    PenWidth = static_cast<int16_t>(screenWidth);
    PenColor = color;
}

void TDrawPass::selectPen() {
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
}

void TDrawPass::SetPen(int style, int width, COLORREF color) {
    if (style == PS_SOLID && width > 0) width = solidPenWidth(width, dpi_);
    replacePen(style, width, color);
}

void TDrawPass::AddDot(int32_t x, int32_t y, int layer) {
    if (x == view.MapWidth) x = view.MapWidth - 1;
    if (y == view.MapHeight) y = view.MapHeight - 1;
    const int sx = sat16(x), sy = sat16(y);
    const LayerStyle& style = params.Layers[layer];
    // The dot's pen, then the line's again.
    replacePen(PS_SOLID, solidPenWidth(style.Width + 1, dpi_), style.Color);
    selectPen();
    MoveTo(win, sx, sy);
    MoveTo(rec, sx, sy);
    LineTo(win, sx, sy);
    LineTo(rec, sx, sy);
    replacePen(PS_SOLID, solidPenWidth(style.Width, dpi_), style.Color);
    selectPen();
}

void TDrawPass::IntrPnt(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const {
    const int32_t W = view.MapWidth, H = view.MapHeight;
    // Edge by edge, each on what the previous one left, so that a segment
    // across a corner ends on the edge it really crosses.
    if (x2 < 0 || x1 < 0) {
        y2 = shifted(y2, y1, y2, 0 - int64_t(x2), int64_t(x1) - x2);
        x2 = 0;
    }
    if (x2 >= W || x1 >= W) {
        y2 = shifted(y2, y1, y2, int64_t(W) - x2, int64_t(x1) - x2);
        x2 = W;
    }
    if (y2 < 0 || y1 < 0) {
        x2 = shifted(x2, x1, x2, 0 - int64_t(y2), int64_t(y1) - y2);
        y2 = 0;
    }
    if (y2 >= H || y1 >= H) {
        x2 = shifted(x2, x1, x2, int64_t(H) - y2, int64_t(y1) - y2);
        y2 = H;
    }
}
