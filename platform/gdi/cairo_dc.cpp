#include "gdi/cairo_dc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "gdi/font_text.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "gdi/stretch_draw.h"
#include "gdi/system_font.h"
#include "kernel/utf8.h"
#include "gdi/vector_dc.h"

namespace gdi {
namespace {

// Consecutive LineTo calls gather into one path, stroked once when anything
// that could change its look or order comes: a vector surface then holds
// one path element for a whole run of lines, not one per segment. Lines
// under an inverting raster operation are stroked one by one.
class CairoDC : public VectorDC {
public:
    CairoDC(cairo_t* cr, const DeviceMetrics& metrics)
        : cr_(cairo_reference(cr)), metrics_(metrics) {}
    ~CairoDC() override {
        strokeLines();
        cairo_destroy(cr_);
    }
    CairoDC(const CairoDC&) = delete;
    CairoDC& operator=(const CairoDC&) = delete;

    // Draws the lines waiting to be stroked.
    void strokeLines() {
        if (lines_.empty()) return;
        cairo_new_path(cr_);
        for (size_t r = 0; r < runStarts_.size(); ++r) {
            const size_t end = r + 1 < runStarts_.size() ? runStarts_[r + 1] : lines_.size();
            addSubpath(std::span<const Xy>(lines_).subspan(runStarts_[r], end - runStarts_[r]),
                       false);
        }
        lines_.clear();
        runStarts_.clear();
        runOpen_ = false;
        // Round joins: a thin line's corner pixel is covered as by one
        // segment ending and the next starting there.
        stroke(CAIRO_LINE_JOIN_ROUND);
    }

    // A MoveTo starts a new sub-path, where a styled pen's pattern starts over.
    DWORD moveTo(int x, int y) override {
        runOpen_ = false;
        return BasicDC::moveTo(x, y);
    }

    BOOL lineTo(int x, int y) override {
        if (!runOpen_) {
            runStarts_.push_back(lines_.size());
            lines_.push_back(centre(state_.currentX, state_.currentY));
            runOpen_ = true;
        }
        lines_.push_back(centre(x, y));
        state_.currentX = x;
        state_.currentY = y;
        // Where an inverting line doubles back over itself it inverts twice,
        // as on a raster device, only if each segment is stroked alone.
        if (invertingRop()) strokeLines();
        return TRUE;
    }

    BOOL rectangle(int left, int top, int right, int bottom) override {
        strokeLines();
        Xy a, b;
        if (!box(left, top, right, bottom, a, b)) return TRUE;
        if (fillable()) {
            // Without a pen the fill stops one pixel short right and below.
            const double shrink = nullPen() ? 1 : 0;
            cairo_rectangle(cr_, a.x, a.y, b.x - a.x - shrink, b.y - a.y - shrink);
            fill(CAIRO_FILL_RULE_WINDING);
        }
        // The outline through the centres of its outermost pixels.
        const double insetX = std::abs(towardCentre(state_.mapping.factorX));
        const double insetY = std::abs(towardCentre(state_.mapping.factorY));
        cairo_rectangle(cr_, a.x + insetX, a.y + insetY, std::max(0.0, b.x - a.x - 2 * insetX),
                        std::max(0.0, b.y - a.y - 2 * insetY));
        stroke();
        return TRUE;
    }

    BOOL ellipse(int left, int top, int right, int bottom) override {
        strokeLines();
        Xy a, b;
        if (!box(left, top, right, bottom, a, b)) return TRUE;
        if (fillable()) {
            ellipsePath(a, b, 0.0);
            fill(CAIRO_FILL_RULE_WINDING);
        }
        ellipsePath(a, b, 0.5);
        stroke();
        return TRUE;
    }

    BOOL arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override {
        strokeLines();
        Xy a, b;
        if (!box(left, top, right, bottom, a, b)) return TRUE;
        const ArcPlace p = arcPlace(a, b, xStart, yStart, xEnd, yEnd);
        cairo_save(cr_);
        cairo_translate(cr_, p.cx, p.cy);
        cairo_scale(cr_, p.rx, p.ry);
        cairo_new_path(cr_);
        cairo_arc_negative(cr_, 0, 0, 1, p.from, p.to);
        cairo_restore(cr_);
        stroke();
        return TRUE;
    }

    BOOL polyline(const POINT* points, int count) override {
        strokeLines();
        if (!points || count < 2) return FALSE;
        path(points, count, false);
        stroke();
        return TRUE;
    }

    BOOL polyPolygon(const POINT* points, std::span<const int> counts) override {
        strokeLines();
        if (fillable()) {
            rings(points, counts);
            fill(state_.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                : CAIRO_FILL_RULE_EVEN_ODD);
        }
        rings(points, counts);
        stroke();
        return TRUE;
    }

    BOOL textOut(int x, int y, const char* text, int count) override {
        strokeLines();
        if (!text || count < 0) return FALSE;
        const std::string_view run(text, static_cast<size_t>(count));
        if (selectedFont() || state_.textAlign != (TA_LEFT | TA_TOP))
            return extTextOut(x, y, 0, nullptr, run, nullptr);
        const Xy at = device(x, y);
        if (state_.bkMode == OPAQUE) {
            cairo_rectangle(cr_, at.x, at.y, systemTextWidth(run), systemFontHeight());
            setColor(state_.bkColor);
            cairo_fill(cr_);
        }
        setColor(state_.textColor);
        showSystemText(cr_, at.x, at.y, run, false);
        cairo_new_path(cr_);
        return TRUE;
    }

    BOOL extTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text,
                    const int* dx) override {
        strokeLines();
        const TextDrawn drawn =
            drawFontText(cr_, state_, selectedFont(), {x, y, options, rect, text, dx});
        cairo_new_path(cr_);
        advanceCurrentPosition(drawn.advance);
        return TRUE;
    }

    BOOL stretchBitmap(const Bitmap& bitmap, const Stretch& s) override {
        strokeLines();
        drawStretched(cr_, state_.mapping, bitmap, s);
        return TRUE;
    }

    void drawTextLine(int x, int y, std::string_view text, std::span<const int> underlines,
                      const RECT* clip) override {
        strokeLines();
        cairo_save(cr_);
        Xy a, b;
        if (clip) {
            if (!box(clip->left, clip->top, clip->right, clip->bottom, a, b)) b = a;
            cairo_rectangle(cr_, a.x, a.y, b.x - a.x, b.y - a.y);
            cairo_clip(cr_);
        }
        textOut(x, y, text.data(), static_cast<int>(text.size()));
        const Xy at = device(x, y);
        for (int underline : underlines) {
            if (underline < 0 || static_cast<size_t>(underline) >= text.size()) continue;
            const auto u = static_cast<size_t>(underline);
            const size_t length = kernel::utf8::next(text, u) - u;
            cairo_rectangle(cr_, at.x + systemTextWidth(text.substr(0, u)),
                            at.y + systemFontAscent() + 1, systemTextWidth(text.substr(u, length)),
                            1);
        }
        setColor(state_.textColor);
        cairo_fill(cr_);
        cairo_restore(cr_);
    }

    COLORREF setPixel(int x, int y, COLORREF color) override {
        strokeLines();
        const Xy p = device(x, y);
        cairo_rectangle(cr_, p.x, p.y, 1, 1);
        setColor(color);
        cairo_fill(cr_);
        return color & 0xFFFFFF;
    }

    COLORREF getPixel(int, int) override {
        strokeLines();
        return CLR_INVALID;
    }

    int fillRect(const RECT& rect, HBRUSH brush) override {
        strokeLines();
        const GdiObject* o = lookupObject(brush);
        if (!o || o->kind != ObjectKind::Brush) return 0;
        Xy a, b;
        if (o->brush.lbStyle == BS_NULL || !box(rect.left, rect.top, rect.right, rect.bottom, a, b))
            return 1;
        cairo_rectangle(cr_, a.x, a.y, b.x - a.x, b.y - a.y);
        setColor(o->brush.lbColor);
        cairo_fill(cr_);
        return 1;
    }

protected:
    const DeviceMetrics& metrics() const override { return metrics_; }
    // The lines gathered so far are drawn under the state they were drawn in.
    void beforeStateChange() override { strokeLines(); }
    // The clip of IntersectClipRect, which SaveDC and RestoreDC carry too;
    // the context's own clip is left alone until a clip is set.
    void stateChanged() override {
        const DcState::Clip& k = state_.clip;
        if (k == appliedClip_) return;
        appliedClip_ = k;
        cairo_reset_clip(cr_);
        if (!k.clipped) return;
        cairo_new_path(cr_);
        cairo_rectangle(cr_, static_cast<double>(k.left), static_cast<double>(k.top),
                        static_cast<double>(std::max<int64_t>(0, k.right - k.left)),
                        static_cast<double>(std::max<int64_t>(0, k.bottom - k.top)));
        cairo_clip(cr_);
    }

private:
    void ellipsePath(Xy a, Xy b, double inset) {
        const double rx = std::max(0.5, (b.x - a.x) / 2 - inset),
                     ry = std::max(0.5, (b.y - a.y) / 2 - inset);
        cairo_save(cr_);
        cairo_translate(cr_, (a.x + b.x) / 2, (a.y + b.y) / 2);
        cairo_scale(cr_, rx, ry);
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr_);
        cairo_restore(cr_);
    }
    // The points' pixel centres as a new path.
    void path(const POINT* points, int count, bool closed) {
        cairo_new_path(cr_);
        centres_.clear();
        for (int i = 0; i < count; ++i) centres_.push_back(centre(points[i].x, points[i].y));
        addSubpath(centres_, closed);
    }
    // The polygons as closed sub-paths of one new path.
    void rings(const POINT* points, std::span<const int> counts) {
        cairo_new_path(cr_);
        for (int n : counts) {
            centres_.clear();
            for (int i = 0; i < n; ++i, ++points) centres_.push_back(centre(points->x, points->y));
            addSubpath(centres_, true);
        }
    }
    // Adds a sub-path through `points`. A thin pen's repeats of a point are
    // left out: they draw nothing, and an open path's ends move back along
    // its first and last real segments.
    void addSubpath(std::span<const Xy> points, bool closed) {
        if (points.empty()) return;
        if (widePen()) {
            cairo_move_to(cr_, points[0].x, points[0].y);
            for (Xy p : points.subspan(1)) cairo_line_to(cr_, p.x, p.y);
            if (closed) cairo_close_path(cr_);
            return;
        }
        const Xy start = points.front(), end = points.back();
        const auto second =
            std::find_if(points.begin(), points.end(), [start](Xy p) { return !(p == start); });
        if (second == points.end()) return;
        const auto beforeEnd =
            std::find_if(points.rbegin(), points.rend(), [end](Xy p) { return !(p == end); });
        Xy first = start, next = *second, previous = *beforeEnd, last = end;
        if (!closed) {
            shiftBack(first, next);
            shiftBack(previous, last);
        }
        cairo_move_to(cr_, first.x, first.y);
        Xy at = start;
        for (auto p = points.begin() + 1; p != beforeEnd.base(); ++p) {
            if (*p == at) continue;
            at = *p;
            cairo_line_to(cr_, at.x, at.y);
        }
        cairo_line_to(cr_, last.x, last.y);
        if (closed) cairo_close_path(cr_);
    }

    // A thin line covers its first pixel and stops short of its last, as a
    // raster LineTo does: both ends move back half a pixel.
    static void shiftBack(Xy& from, Xy& to) {
        const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
        if (len == 0) return;
        const double ux = dx / len * 0.5, uy = dy / len * 0.5;
        from = {from.x - ux, from.y - uy};
        to = {to.x - ux, to.y - uy};
    }
    bool invertingRop() const {
        return state_.rop2 == R2_NOT || state_.rop2 == R2_XORPEN || state_.rop2 == R2_NOTXORPEN;
    }
    bool fillable() const { return state_.brushInfo.lbStyle != BS_NULL && state_.rop2 != R2_NOP; }

    void setColor(COLORREF c) {
        cairo_set_source_rgb(cr_, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    }

    // The raster operation as near as a vector device gets: constant
    // colours, the pen or its inverse, XOR-like operations as difference.
    bool applyRop(COLORREF color) {
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
        switch (state_.rop2) {
            case R2_NOP: return false;
            case R2_BLACK: setColor(0); break;
            case R2_WHITE: setColor(0xFFFFFF); break;
            case R2_NOTCOPYPEN: setColor(~color & 0xFFFFFF); break;
            case R2_NOT:
                setColor(0xFFFFFF);
                cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
                break;
            case R2_XORPEN:
            case R2_NOTXORPEN:
                setColor(color);
                cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
                break;
            default: setColor(color); break;
        }
        return true;
    }

    // A wide pen's ends and joins as its flags ask; round by default.
    static cairo_line_cap_t wideCap(UINT style) {
        switch (style & PS_ENDCAP_MASK) {
            case PS_ENDCAP_SQUARE: return CAIRO_LINE_CAP_SQUARE;
            case PS_ENDCAP_FLAT: return CAIRO_LINE_CAP_BUTT;
            default: return CAIRO_LINE_CAP_ROUND;
        }
    }
    static cairo_line_join_t wideJoin(UINT style) {
        switch (style & PS_JOIN_MASK) {
            case PS_JOIN_BEVEL: return CAIRO_LINE_JOIN_BEVEL;
            case PS_JOIN_MITER: return CAIRO_LINE_JOIN_MITER;
            default: return CAIRO_LINE_JOIN_ROUND;
        }
    }

    void fill(cairo_fill_rule_t rule) {
        cairo_set_fill_rule(cr_, rule);
        if (applyRop(state_.brushInfo.lbColor)) cairo_fill(cr_);
        cairo_new_path(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    }

    // Strokes the current path with the pen: one-pixel pens with butt ends
    // (a LineTo stops short of its end pixel) and `thinJoin`, wide pens
    // solid with the ends and joins their flags ask; styled pens one pixel
    // wide in the picture dashed, however wide the device draws them, the
    // dashes as long in the picture's pixels as on the screen, the pattern
    // starting over at each sub-path, over the background colour when the
    // background mode is OPAQUE.
    void stroke(cairo_line_join_t thinJoin = CAIRO_LINE_JOIN_MITER) {
        const LOGPEN& pen = state_.penInfo;
        if (nullPen() || !applyRop(pen.lopnColor)) {
            cairo_new_path(cr_);
            return;
        }
        const double width = static_cast<double>(penWidth());
        const raster::DashPattern* dash =
            std::abs(pen.lopnWidth.x) <= 1 ? raster::dashPattern(penStyle()) : nullptr;
        const bool wide = width > 1 && !dash;
        cairo_set_line_width(cr_, width);
        cairo_set_line_cap(cr_, wide ? wideCap(pen.lopnStyle) : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr_, wide ? wideJoin(pen.lopnStyle) : thinJoin);
        if (dash) {
            if (state_.bkMode == OPAQUE) {
                const COLORREF penColor = pen.lopnColor;
                setColor(state_.bkColor);
                cairo_stroke_preserve(cr_);
                applyRop(penColor);
            }
            const double scale = std::max(1.0, std::abs(state_.mapping.factorX));
            double runs[6];
            for (int i = 0; i < dash->count; ++i) runs[i] = dash->runs[i] * scale;
            cairo_set_dash(cr_, runs, dash->count, 0);
        }
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    }

    cairo_t* cr_;
    DeviceMetrics metrics_;
    std::vector<Xy> lines_;          // the gathered lines' points, in device units
    std::vector<size_t> runStarts_;  // where each run (one sub-path) begins in lines_
    bool runOpen_ = false;           // the next LineTo continues the last run
    std::vector<Xy> centres_;        // scratch for path()
    DcState::Clip appliedClip_;      // what the context is clipped to
};

}  // namespace

HDC createCairoDC(cairo_t* cr, const DeviceMetrics& metrics) {
    if (!cr) return 0;
    return registerDC(std::make_unique<CairoDC>(cr, metrics));
}

void flushCairoDC(HDC dc) {
    if (auto* cairoDC = dynamic_cast<CairoDC*>(lookupDC(dc))) cairoDC->strokeLines();
}

}  // namespace gdi
