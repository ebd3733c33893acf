/*
 * Carries out GDI drawing calls on the pixels of a surface. stateChanged and penChanged turn the
 * logical state in state_ into ready-made pens, fills and a surface position, so they must run
 * after a change of state and before the next drawing. A shape is then mapped to surface pixels,
 * clipped by the canvas from canvas(), and handed to the raster functions. Text in a selected font
 * and stretched bitmaps go through a cairo context on the same memory, after which the top byte of
 * the touched pixels is cleared. The path and scratch buffers are members reused from call to
 * call, so one context cannot run two drawings at once.
 */
#include "gdi/raster_dc.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/font_text.h"
#include "gdi/objects.h"
#include "gdi/stretch_draw.h"
#include "gdi/system_font.h"
#include "kernel/utf8.h"

namespace gdi {

using raster::Box;
using raster::Canvas;
using raster::Fill;
using raster::PixelOp;
using raster::Point;

// The surface is borrowed, so it must outlive this context. The clip is kept as given, since
// canvas() cuts it to the surface's size at each use.
RasterDC::RasterDC(Surface* surface, int originX, int originY, const RECT& clip)
    : target_(surface), memory_(false), originX_(originX), originY_(originY), clip_(clip) {
    stateChanged();
}

// target_ points at this object's own bitmapSurface_, which stateChanged fills in. The default
// bitmap therefore has to be in state_ before that call. The large clip leaves the bitmap's size
// as the real limit.
RasterDC::RasterDC() : target_(&bitmapSurface_), memory_(true), clip_{0, 0, 0x7FFF, 0x7FFF} {
    state_.bitmap = defaultBitmap();
    stateChanged();
}

void RasterDC::stateChanged() {
    // The cached canvas includes the clip held in state_, which may be what changed.
    lineCanvasValid_ = false;
    if (memory_) {
        const GdiObject* o = lookupObject(state_.bitmap);
        // A handle that no longer leads to a bitmap falls back to the default one, so the surface
        // always describes real pixels.
        Bitmap* b = o && o->bitmap ? o->bitmap.get() : lookupObject(defaultBitmap())->bitmap.get();
        // This borrows the bitmap's pixel memory and must be redone if another bitmap is selected.
        // The stride counts pixels, not bytes, hence the second use of the width.
        bitmapSurface_ = Surface{b->pixels.data(), b->width, b->height, b->width};
    }
    penChanged();
    stroke_.gap = PixelOp::make(state_.rop2, pixelFromColor(state_.bkColor));
    stroke_.gapDrawn = state_.bkMode == OPAQUE;
    nullBrush_ = state_.brushInfo.lbStyle == BS_NULL;
    fill_ = brushFill(state_.brushInfo, true);
    // The mapping may have changed, so the surface position is worked out again from the logical
    // one.
    current_ = toSurface(state_.currentX, state_.currentY);
}

// Refreshes only what depends on the pen. The gap colour and gapDrawn depend on the background and
// are left to stateChanged.
void RasterDC::penChanged() {
    const LOGPEN& pen = state_.penInfo;
    const int style = static_cast<int>(pen.lopnStyle & PS_STYLE_MASK);
    penPixel_ = pixelFromColor(pen.lopnColor & 0xFFFFFF);
    nullPen_ = style == PS_NULL;
    // A width below one device pixel is raised to 1, so a pen of width 0 still draws. This has to
    // come before the calls to wide() below, which read penWidth_.
    penWidth_ = std::max<int64_t>(1, state_.mapping.widthToDevice(std::abs(pen.lopnWidth.x)));
    stroke_.pen = PixelOp::make(state_.rop2, penPixel_);
    // Wide pens draw solid whatever their style, with round ends and joins.
    stroke_.dash = wide() ? nullptr : raster::dashPattern(style);
    solidCopy_ = !nullPen_ && !wide() && !stroke_.dash && state_.rop2 == R2_COPYPEN;
}

// With useRop false the fill ignores the drawing mode and simply copies, as fillRect needs. A
// hatch still takes its gap colour and background mode from this context, whichever brush is
// passed in.
Fill RasterDC::brushFill(const LOGBRUSH& brush, bool useRop) const {
    const int rop = useRop ? state_.rop2 : R2_COPYPEN;
    Fill f;
    f.fg = PixelOp::make(rop, pixelFromColor(brush.lbColor & 0xFFFFFF));
    if (brush.lbStyle == BS_HATCHED) {
        f.hatch = std::clamp(brush.lbHatch, 0, 5);
        f.bg = PixelOp::make(rop, pixelFromColor(state_.bkColor));
        f.bgDrawn = state_.bkMode == OPAQUE;
    }
    return f;
}

Canvas RasterDC::canvasWithin(const RECT& logicalClip) const {
    Canvas c = canvas();
    Box b;
    if (!deviceBox(logicalClip.left, logicalClip.top, logicalClip.right, logicalClip.bottom, b)) {
        // An empty rectangle must give an empty canvas, not the unrestricted one.
        c.right = c.left;
        return c;
    }
    // Each right or bottom edge is clamped against the left or top already narrowed, so the result
    // cannot turn inside out. With a canvas from 0 to 100 and a box from 120 to 150, both edges
    // become 100, which is empty.
    c.left = static_cast<int>(std::clamp<int64_t>(b.left, c.left, c.right));
    c.right = static_cast<int>(std::clamp<int64_t>(b.right, c.left, c.right));
    c.top = static_cast<int>(std::clamp<int64_t>(b.top, c.top, c.bottom));
    c.bottom = static_cast<int>(std::clamp<int64_t>(b.bottom, c.top, c.bottom));
    return c;
}

// Sorting the corners after mapping lets callers pass them in either order and copes with an axis
// that the mapping flips. Right and bottom are exclusive. The box is written even when the result
// is false.
bool RasterDC::deviceBox(int left, int top, int right, int bottom, Box& box) const {
    const Point a = toSurface(left, top), b = toSurface(right, bottom);
    box = Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return box.left < box.right && box.top < box.bottom;
}

DWORD RasterDC::moveTo(int x, int y) {
    const DWORD previous = BasicDC::moveTo(x, y);
    current_ = toSurface(x, y);
    // A new start begins the dash pattern afresh; lineTo leaves the position alone.
    stroke_.dashPos = 0;
    return previous;
}

BOOL RasterDC::lineTo(int x, int y) {
    const Point from = current_;
    const Point to = toSurface(x, y);
    // The position moves in both its forms, logical and surface, even when a null pen draws
    // nothing. They must stay in step, because stateChanged rebuilds current_ from the logical
    // pair.
    current_ = to;
    state_.currentX = x;
    state_.currentY = y;
    if (solidCopy_) {
        raster::solidLine(lineCanvas(), from, to, penPixel_);
    } else if (!nullPen_) {
        strokeSegment(from, to);
    }
    return TRUE;
}

// The other pens' strokes, out of line, so that lineTo's solid path, taken
// hundreds of thousands of times a map, saves no registers for them.
void RasterDC::strokeSegment(Point from, Point to) {
    const Canvas c = canvas();
    if (wide()) {
        raster::WideStroke w(c, penWidth_, stroke_.pen, scratch_, wideCap());
        // A zero-length line is a dot, thousands of them on a map.
        if (from.x == to.x && from.y == to.y)
            w.dot(from);
        else
            w.segment(from, to);
        w.finish();
    } else {
        raster::strokeLine(c, from, to, stroke_);
    }
}

void RasterDC::strokePath(const Canvas& c, const std::vector<Point>& path, bool closed) {
    if (nullPen_ || path.empty()) return;
    // Three points make two edges when open and three when closed, the last running from point 2
    // back to point 0. The check for an empty path above keeps the subtraction from wrapping
    // round.
    const size_t edges = closed ? path.size() : path.size() - 1;
    if (wide()) {
        // The deadline is looked at once in 64 edges, first at edge 63, to keep the clock out of
        // the common path. When it has passed, the remaining edges are dropped but the stroke is
        // still finished.
        raster::WideStroke w(c, penWidth_, stroke_.pen, scratch_, wideCap());
        // An open path's ends take the pen's caps; its corners join round.
        for (size_t i = 0; i < edges && !(i % 64 == 63 && c.overdue()); ++i)
            w.pathSegment(path[i], path[(i + 1) % path.size()], !closed && i == 0,
                          !closed && i + 1 == edges);
        // An open path of one point has no edges, so the loop passes nothing on; a zero-length
        // segment stands for it.
        if (path.size() == 1) w.segment(path[0], path[0]);
        w.finish();
        return;
    }
    // Reset once for the whole path, not at each corner.
    stroke_.dashPos = 0;
    for (size_t i = 0; i < edges && !(i % 64 == 63 && c.overdue()); ++i)
        raster::strokeLine(c, path[i], path[(i + 1) % path.size()], stroke_);
}

BOOL RasterDC::rectangle(int left, int top, int right, int bottom) {
    Box b;
    if (!deviceBox(left, top, right, bottom, b)) return TRUE;
    const Canvas c = canvas();
    // The fill comes first so that the outline lies over it. For a box from 10 to 20 with a
    // one-pixel pen, the fill gets 11 to 19 and leaves columns 10 and 19 to the outline.
    if (!nullBrush_) {
        // The interior proper; without a pen the fill stops one short of the
        // right and bottom edges, as the outline would have covered them.
        if (nullPen_ || wide())
            raster::fillRect(c, b.left, b.top, b.right - 1, b.bottom - 1, fill_);
        else
            raster::fillRect(c, b.left + 1, b.top + 1, b.right - 1, b.bottom - 1, fill_);
    }
    if (nullPen_) return TRUE;
    if (wide()) {
        // Box edges are exclusive on the right and bottom, so the outline's corners sit one pixel
        // inside: 10 and 19 for a box from 10 to 20.
        path_.assign({{b.left, b.top},
                      {b.right - 1, b.top},
                      {b.right - 1, b.bottom - 1},
                      {b.left, b.bottom - 1}});
        strokePath(c, path_, true);
    } else {
        stroke_.dashPos = 0;
        raster::strokeFrame(c, b.left, b.top, b.right, b.bottom, stroke_);
    }
    return TRUE;
}

BOOL RasterDC::ellipse(int left, int top, int right, int bottom) {
    Box b;
    if (!deviceBox(left, top, right, bottom, b)) return TRUE;
    const Canvas c = canvas();
    // The flag is true just when a one-pixel outline will follow, the same distinction that
    // rectangle makes for its interior.
    if (!nullBrush_) raster::fillEllipse(c, b, !nullPen_ && !wide(), fill_);
    if (nullPen_) return TRUE;
    if (wide()) {
        raster::WideStroke w(c, penWidth_, stroke_.pen, scratch_);
        w.ellipsePath(b);
        w.finish();
    } else {
        stroke_.dashPos = 0;
        raster::strokeEllipse(c, b, stroke_, scratch_);
    }
    return TRUE;
}

BOOL RasterDC::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                   int yEnd) {
    Box b;
    if (!deviceBox(left, top, right, bottom, b) || nullPen_) return TRUE;
    const Point start = toSurface(xStart, yStart), end = toSurface(xEnd, yEnd);
    const Canvas c = canvas();
    if (wide()) {
        raster::WideStroke w(c, penWidth_, stroke_.pen, scratch_);
        w.arcPath(b, start, end);
        w.finish();
    } else {
        stroke_.dashPos = 0;
        raster::strokeArc(c, b, start, end, stroke_, scratch_);
    }
    return TRUE;
}

BOOL RasterDC::polyline(const POINT* points, int count) {
    // Fewer than two points is a failure, unlike an empty box, which the shape methods above
    // report as success. The current position is neither used nor moved.
    if (!points || count < 2) return FALSE;
    path_.clear();
    for (int i = 0; i < count; ++i) path_.push_back(toSurface(points[i].x, points[i].y));
    strokePath(canvas(), path_, false);
    return TRUE;
}

BOOL RasterDC::polygon(const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    path_.clear();
    for (int i = 0; i < count; ++i) path_.push_back(toSurface(points[i].x, points[i].y));
    const Canvas c = canvas();
    if (!nullBrush_)
        raster::fillPolygon(c, path_.data(), path_.size(), state_.polyFillMode == WINDING, fill_,
                            scratch_);
    strokePath(c, path_, true);
    return TRUE;
}

// The points of all rings lie end to end in one array, so it must hold as many as the counts add
// up to, and no count may be negative.
BOOL RasterDC::polyPolygon(const POINT* points, std::span<const int> counts) {
    path_.clear();
    ringSizes_.clear();
    for (int n : counts) ringSizes_.push_back(static_cast<size_t>(n));
    for (size_t n : ringSizes_) {
        for (size_t i = 0; i < n; ++i, ++points) path_.push_back(toSurface(points->x, points->y));
    }
    // All rings go to the fill in one call, since the fill mode decides how overlapping rings
    // combine, for instance whether an inner one leaves a hole. Filling ring by ring would lose
    // that.
    const Canvas c = canvas();
    if (!nullBrush_)
        raster::fillPolygons(c, path_.data(), ringSizes_, state_.polyFillMode == WINDING, fill_,
                             scratch_);
    size_t first = 0;
    for (size_t n : ringSizes_) {
        // strokePath closes a whole vector, so each ring is copied out. With counts 4 and 3, the
        // rings start at points 0 and 4.
        ring_.assign(path_.begin() + static_cast<ptrdiff_t>(first),
                     path_.begin() + static_cast<ptrdiff_t>(first + n));
        strokePath(c, ring_, true);
        first += n;
    }
    return TRUE;
}

// Writes the colour directly, without the drawing mode. A point outside the clip gives CLR_INVALID
// and changes nothing.
COLORREF RasterDC::setPixel(int x, int y, COLORREF color) {
    const Point p = toSurface(x, y);
    const Canvas c = canvas();
    if (!c.contains(p.x, p.y)) return CLR_INVALID;
    *c.at(p.x, p.y) = pixelFromColor(color & 0xFFFFFF);
    return color & 0xFFFFFF;
}

COLORREF RasterDC::getPixel(int x, int y) {
    const Point p = toSurface(x, y);
    const Canvas c = canvas();
    // The clip limits reading as well as writing, so a pixel that exists but is clipped away also
    // gives CLR_INVALID.
    if (!c.contains(p.x, p.y)) return CLR_INVALID;
    return colorFromPixel(*c.at(p.x, p.y)) & 0xFFFFFF;
}

// Uses the brush passed in, not the selected one, and fills the box right up to its exclusive
// edges without the drawing mode. Only a handle that is not a brush returns 0; a null brush or an
// empty rectangle counts as done.
int RasterDC::fillRect(const RECT& rect, HBRUSH brush) {
    const GdiObject* o = lookupObject(brush);
    if (!o || o->kind != ObjectKind::Brush) return 0;
    Box b;
    if (o->brush.lbStyle == BS_NULL || !deviceBox(rect.left, rect.top, rect.right, rect.bottom, b))
        return 1;
    raster::fillRect(canvas(), b.left, b.top, b.right, b.bottom, brushFill(o->brush, false));
    return 1;
}

// Inverting is its own undo, so drawing the same rectangle again restores the pixels. That is why
// no pixel may be inverted twice in one call.
void RasterDC::drawFocusRect(const RECT& rect) {
    Box b;
    if (!deviceBox(rect.left, rect.top, rect.right, rect.bottom, b)) return;
    const Canvas c = canvas();
    // Every other pixel of the frame, each once, inverted.
    auto invert = [&](int64_t x, int64_t y) {
        if (((x + y) & 1) == 0 && c.contains(x, y)) *c.at(x, y) ^= 0x00FFFFFF;
    };
    const int64_t right = b.right - 1, bottom = b.bottom - 1;
    // The ranges are cut to the canvas before looping, so a huge rectangle costs no more than the
    // visible part.
    const int64_t xFrom = std::max<int64_t>(b.left, c.left),
                  xTo = std::min<int64_t>(right, c.right - 1);
    for (int64_t x = xFrom; x <= xTo; ++x) {
        invert(x, b.top);
        if (bottom != b.top) invert(x, bottom);
    }
    // The sides leave out the top and bottom rows, whose corners the loop above has already
    // inverted.
    const int64_t yFrom = std::max<int64_t>(b.top + 1, c.top),
                  yTo = std::min<int64_t>(bottom - 1, c.bottom - 1);
    for (int64_t y = yFrom; y <= yTo; ++y) {
        invert(b.left, y);
        if (right != b.left) invert(right, y);
    }
}

void RasterDC::textRun(const Canvas& c, Point at, std::string_view text,
                       std::span<const int> underlines) {
    if (c.empty() || text.empty()) return;
    const int width = systemTextWidth(text);
    // The opaque background covers the whole cell and has to be painted before the glyphs.
    if (state_.bkMode == OPAQUE) {
        Fill bg;
        bg.fg = PixelOp::make(R2_COPYPEN, pixelFromColor(state_.bkColor));
        raster::fillRect(c, at.x, at.y, at.x + width, at.y + systemFontHeight(), bg);
    }
    // Glyphs only where the cell could reach the clip.
    if (at.x + width + systemFontHeight() < c.left || at.x - systemFontHeight() > c.right ||
        at.y + systemFontHeight() < c.top || at.y > c.bottom)
        return;
    const COLORREF tc = state_.textColor;
    // When the direct drawing declines the text, the same run is drawn through cairo instead.
    if (!drawSystemText(c, static_cast<int>(at.x), static_cast<int>(at.y), text, tc)) {
        cairo_t* cr = cairoOn(c);
        cairo_set_source_rgb(cr, GetRValue(tc) / 255.0, GetGValue(tc) / 255.0,
                             GetBValue(tc) / 255.0);
        showSystemText(cr, static_cast<double>(at.x), static_cast<double>(at.y), text, true);
        endCairo(cr);
    }
    Fill line;
    line.fg = PixelOp::make(R2_COPYPEN, pixelFromColor(tc));
    for (int underline : underlines) {
        // Underlines are byte offsets into the text; those outside it are skipped.
        if (underline < 0 || static_cast<size_t>(underline) >= text.size()) continue;
        const auto u = static_cast<size_t>(underline);
        const int64_t ux = at.x + systemTextWidth(text.substr(0, u));
        // Covers one whole character, not one byte. In "aéb" the offset 1 starts a two-byte
        // character, so next gives 3 and the length is 2.
        const size_t length = kernel::utf8::next(text, u) - u;
        raster::fillSpan(c, at.y + systemFontAscent() + 1, ux,
                         ux + systemTextWidth(text.substr(u, length)) - 1, line);
    }
    // Widened by a font height on both sides, the same margin as in the visibility test above,
    // since glyphs may reach past their cell.
    clearTopByte(c, at.x - systemFontHeight(), at.y, at.x + width + systemFontHeight(),
                 at.y + systemFontHeight());
}

// The context spans the whole surface, so its user space is surface pixels, and only the clip
// comes from the canvas. The caller must hand it to endCairo. Cairo wants the stride in bytes,
// hence the factor of 4.
cairo_t* RasterDC::cairoOn(const Canvas& c) const {
    const Surface& s = *target_;
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(s.pixels), CAIRO_FORMAT_RGB24, s.width, s.height,
        static_cast<int>(s.stride * 4));
    cairo_t* cr = cairo_create(image);
    cairo_surface_destroy(image);  // the context holds it
    cairo_rectangle(cr, c.left, c.top, c.right - c.left, c.bottom - c.top);
    cairo_clip(cr);
    return cr;
}

void RasterDC::endCairo(cairo_t* cr) {
    // Flushing makes cairo's drawing land in the pixel memory before other code reads or changes
    // it directly.
    cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
}

// Keeps the unused top byte of every pixel clear, whatever cairo wrote.
void RasterDC::clearTopByte(const Canvas& c, int64_t left, int64_t top, int64_t right,
                            int64_t bottom) {
    const int64_t y0 = std::max<int64_t>(top, c.top), y1 = std::min<int64_t>(bottom, c.bottom);
    const int64_t x0 = std::max<int64_t>(left, c.left), x1 = std::min<int64_t>(right, c.right);
    for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x) *c.at(x, y) &= 0x00FFFFFF;
}

BOOL RasterDC::textOut(int x, int y, const char* text, int count) {
    if (!text || count < 0) return FALSE;
    // The count is in bytes, and the text needs no terminating zero.
    const std::string_view run(text, static_cast<size_t>(count));
    // The program's own text keeps the system font's exact path.
    if (selectedFont() || state_.textAlign != (TA_LEFT | TA_TOP))
        return extTextOut(x, y, 0, nullptr, run, nullptr);
    textRun(canvas(), toSurface(x, y), run, {});
    return TRUE;
}

BOOL RasterDC::extTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text,
                          const int* dx) {
    // Laid out even where nothing shows, so that the current position moves.
    const Canvas c = canvas();
    cairo_t* cr = cairoOn(c);
    // drawFontText receives the mapping in state_ and works in device space; the shift takes that
    // to surface pixels. The clip was set before it and stays where it was.
    cairo_translate(cr, originX_, originY_);
    const TextDrawn drawn =
        drawFontText(cr, state_, selectedFont(), {x, y, options, rect, text, dx});
    endCairo(cr);
    // The clamp comes before the cast because converting a double beyond the range of int64_t is
    // undefined.
    auto floor64 = [](double v) {
        return static_cast<int64_t>(std::floor(std::clamp(v, -1e12, 1e12)));
    };
    // The added 1 takes in a partly covered last pixel: a right edge of 20.3 floors to 20, and the
    // exclusive limit 21 includes column 20.
    clearTopByte(c, floor64(drawn.left) + originX_, floor64(drawn.top) + originY_,
                 floor64(drawn.right) + originX_ + 1, floor64(drawn.bottom) + originY_ + 1);
    advanceCurrentPosition(drawn.advance);
    // The advance changed the logical position, so the surface one has to follow for the next
    // lineTo.
    current_ = toSurface(state_.currentX, state_.currentY);
    return TRUE;
}

BOOL RasterDC::stretchBitmap(const Bitmap& bitmap, const Stretch& s) {
    const Canvas c = canvas();
    // Leaving early is fine here, unlike in extTextOut, because no current position has to move.
    if (c.empty()) return TRUE;
    cairo_t* cr = cairoOn(c);
    cairo_translate(cr, originX_, originY_);
    const Covered covered = drawStretched(cr, state_.mapping, bitmap, s);
    endCairo(cr);
    clearTopByte(c, covered.left + originX_, covered.top + originY_, covered.right + originX_ + 1,
                 covered.bottom + originY_ + 1);
    return TRUE;
}

void RasterDC::drawTextLine(int x, int y, std::string_view text, std::span<const int> underlines,
                            const RECT* clip) {
    textRun(clip ? canvasWithin(*clip) : canvas(), toSurface(x, y), text, underlines);
}

namespace {

// A ternary raster operation per bit: the index byte of the ROP code is the
// truth table over pattern, source and destination.
uint32_t rop3(unsigned index, uint32_t p, uint32_t s, uint32_t d) {
    // Each set bit k of the index adds the pixels' bits where pattern, source and destination
    // match the bits of k. Index 0x66 has bits 1, 2, 5 and 6 set: source and destination differ in
    // each and the pattern takes both values, which leaves s XOR d. The final mask drops the top
    // byte that the complements set.
    uint32_t r = 0;
    for (unsigned k = 0; k < 8; ++k)
        if (index >> k & 1u) r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    return r & 0x00FFFFFF;
}

}  // namespace

BOOL RasterDC::bitBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc,
                      int ySrc, DWORD rop) {
    // Source pixels can be read directly only from another RasterDC, so any other kind of context
    // fails.
    auto* src = dynamic_cast<RasterDC*>(&source);
    if (!src) return FALSE;
    Box b;
    if (!deviceBox(x, y, x + width, y + height, b)) return TRUE;
    // The source point goes through the source's own mapping, while the size comes from the
    // destination box alone. Pixels are therefore copied one to one, never scaled.
    const Point s0 = src->toSurface(xSrc, ySrc);
    // Source pixel for destination (dx, dy) is (dx + shiftX, dy + shiftY).
    const int64_t shiftX = s0.x - b.left, shiftY = s0.y - b.top;
    const Canvas d = canvas(), s = src->canvas();
    // The box and both clips are intersected in destination coordinates. If the box starts at 50
    // and the source at 20, shiftX is -30, and a source edge at 0 stands at destination 30.
    const int64_t x0 = std::max({b.left, int64_t{d.left}, s.left - shiftX});
    const int64_t x1 = std::min({b.right, int64_t{d.right}, s.right - shiftX});
    const int64_t y0 = std::max({b.top, int64_t{d.top}, s.top - shiftY});
    const int64_t y1 = std::min({b.bottom, int64_t{d.bottom}, s.bottom - shiftY});
    if (x0 >= x1 || y0 >= y1) return TRUE;
    const size_t n = static_cast<size_t>(x1 - x0);
    // Rows go bottom-up when a copy within one surface moves down.
    const bool upward = d.pixels == s.pixels && shiftY < 0;
    const unsigned index = (rop >> 16) & 0xFF;
    // The pattern is the brush's plain colour; its style is not consulted.
    const uint32_t pattern = pixelFromColor(state_.brushInfo.lbColor & 0xFFFFFF);
    for (int64_t k = 0; k < y1 - y0; ++k) {
        // When moving down one row within a surface, going from the top would overwrite row 1
        // before it was read as the source for row 2.
        const int64_t row = upward ? y1 - 1 - k : y0 + k;
        uint32_t* dp = d.at(x0, row);
        const uint32_t* sp = s.at(x0 + shiftX, row + shiftY);
        if (rop == SRCCOPY) {
            // The two spans may overlap when source and destination share a row, which memcpy does
            // not allow.
            std::memmove(dp, sp, n * sizeof(uint32_t));
        } else {
            // Overlapping rows of one surface read ahead of writing.
            const bool backwards = d.pixels == s.pixels && shiftY == 0 && shiftX < 0;
            for (size_t i = 0; i < n; ++i) {
                const size_t j = backwards ? n - 1 - i : i;
                dp[j] = rop3(index, pattern, sp[j] & 0x00FFFFFF, dp[j] & 0x00FFFFFF);
            }
        }
    }
    return TRUE;
}

}  // namespace gdi
