// A device context that draws on pixels with the raster engine: a window's
// back buffer (createSurfaceDC) or, as a memory DC, its selected bitmap.
#pragma once
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "gdi/basic_dc.h"
#include "gdi/raster.h"

namespace gdi {

class RasterDC : public BasicDC {
public:
    // Draws on `surface`; device (0, 0) is surface pixel (originX, originY);
    // `clip` is in surface pixels.
    RasterDC(Surface* surface, int originX, int originY, const RECT& clip);
    // A memory DC, on a 1 x 1 bitmap until another is selected.
    RasterDC();

    DWORD moveTo(int x, int y) override;
    BOOL lineTo(int x, int y) override;
    BOOL rectangle(int left, int top, int right, int bottom) override;
    BOOL ellipse(int left, int top, int right, int bottom) override;
    BOOL arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override;
    BOOL polyline(const POINT* points, int count) override;
    BOOL polygon(const POINT* points, int count) override;
    BOOL polyPolygon(const POINT* points, std::span<const int> counts) override;
    BOOL textOut(int x, int y, const char* text, int count) override;
    BOOL extTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text,
                    const int* dx) override;
    COLORREF setPixel(int x, int y, COLORREF color) override;
    COLORREF getPixel(int x, int y) override;
    int fillRect(const RECT& rect, HBRUSH brush) override;
    void drawFocusRect(const RECT& rect) override;
    void drawTextLine(int x, int y, std::string_view text, std::span<const int> underlines,
                      const RECT* clip) override;
    BOOL bitBlt(int x, int y, int width, int height, DeviceContext& source, int xSrc, int ySrc,
                DWORD rop) override;
    BOOL stretchBitmap(const Bitmap& bitmap, const Stretch& s) override;
    void setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) override {
        deadline_ = deadline;
        lineCanvasValid_ = false;
    }

protected:
    void stateChanged() override;
    void penChanged() override;
    bool acceptsBitmaps() const override { return memory_; }
    const DeviceMetrics& metrics() const override { return screenMetrics(); }

private:
    [[gnu::noinline]] void strokeSegment(raster::Point from, raster::Point to);
    raster::Point toSurface(int64_t x, int64_t y) const {
        return {state_.mapping.toDeviceX(x) + originX_, state_.mapping.toDeviceY(y) + originY_};
    }
    raster::Canvas canvas() const {
        const Surface& s = *target_;
        raster::Canvas c;
        c.pixels = s.pixels;
        c.stride = s.stride;
        c.deadline = deadline_ ? &*deadline_ : nullptr;
        c.left = std::max<int>(clip_.left, 0);
        c.top = std::max<int>(clip_.top, 0);
        // An empty clip stays empty, never inside out.
        c.right = s.pixels ? std::max<int>(c.left, std::min<int>(clip_.right, s.width)) : c.left;
        c.bottom = std::max<int>(c.top, std::min<int>(clip_.bottom, s.height));
        if (const DcState::Clip& k = state_.clip; k.clipped) {
            c.left = static_cast<int>(std::clamp<int64_t>(k.left + originX_, c.left, c.right));
            c.right = static_cast<int>(std::clamp<int64_t>(k.right + originX_, c.left, c.right));
            c.top = static_cast<int>(std::clamp<int64_t>(k.top + originY_, c.top, c.bottom));
            c.bottom = static_cast<int>(std::clamp<int64_t>(k.bottom + originY_, c.top, c.bottom));
        }
        return c;
    }
    // canvas() for lineTo, worked out again only after a change of state or
    // of the surface beneath (a window's back buffer is resized in place).
    const raster::Canvas& lineCanvas() {
        const Surface& s = *target_;
        if (!lineCanvasValid_ || s.pixels != lineSurface_.pixels || s.width != lineSurface_.width ||
            s.height != lineSurface_.height || s.stride != lineSurface_.stride) {
            lineSurface_ = s;
            lineCanvas_ = canvas();
            lineCanvasValid_ = true;
        }
        return lineCanvas_;
    }
    raster::Canvas canvasWithin(const RECT& logicalClip) const;
    // The device box of a logical rectangle, corners ordered; false if empty.
    bool deviceBox(int left, int top, int right, int bottom, raster::Box& box) const;
    raster::Fill brushFill(const LOGBRUSH& brush, bool useRop) const;
    bool wide() const { return penWidth_ > 1; }
    raster::LineCap wideCap() const {
        switch (state_.penInfo.lopnStyle & PS_ENDCAP_MASK) {
            case PS_ENDCAP_FLAT: return raster::LineCap::Flat;
            case PS_ENDCAP_SQUARE: return raster::LineCap::Square;
            default: return raster::LineCap::Round;
        }
    }
    // Draws a path with the pen: closed adds the edge back to the start.
    void strokePath(const raster::Canvas& c, const std::vector<raster::Point>& path, bool closed);
    // A cairo context on the target surface (surface pixels), clipped to `c`.
    cairo_t* cairoOn(const raster::Canvas& c) const;
    static void endCairo(cairo_t* cr);
    static void clearTopByte(const raster::Canvas& c, int64_t left, int64_t top, int64_t right,
                             int64_t bottom);
    void textRun(const raster::Canvas& c, raster::Point at, std::string_view text,
                 std::span<const int> underlines);

    Surface* target_;
    Surface bitmapSurface_;  // memory DCs: the selected bitmap
    bool memory_;
    int originX_ = 0, originY_ = 0;
    RECT clip_;  // surface pixels

    // Drawing state derived from DcState, refreshed by stateChanged.
    bool nullPen_ = false;
    bool solidCopy_ = true;  // 1-pixel solid R2_COPYPEN: the fast path
    uint32_t penPixel_ = 0;
    int64_t penWidth_ = 1;
    raster::Stroke stroke_;
    bool nullBrush_ = false;
    raster::Fill fill_;
    raster::Point current_{0, 0};

    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool lineCanvasValid_ = false;
    Surface lineSurface_;
    raster::Canvas lineCanvas_;
    raster::Scratch scratch_;
    std::vector<raster::Point> path_;
    std::vector<raster::Point> ring_;  // one polygon of a poly-polygon
    std::vector<size_t> ringSizes_;
};

}  // namespace gdi
