/*
 * Plays a metafile into a device context that paints nothing and returns the union of the places
 * its calls reach. drawnBounds registers the context under a handle, so ordinary playback drives
 * it, and reads the result before giving the handle up. Filled shapes and bitmaps go through box,
 * line points through stroke, which allows for the pen, and text adds its turned cell. All of
 * these end in cover, the one place that writes bounds_.
 */
#include "gdi/drawn_bounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "gdi/font_text.h"
#include "gdi/metafile.h"
#include "gdi/vector_dc.h"
#include "win16/gdi.h"

namespace gdi {
namespace {

// A device that draws nothing and remembers where it would have.
class BoundsDC : public VectorDC {
public:
    explicit BoundsDC(const DeviceMetrics& metrics) : metrics_(metrics) {
        // Not a screen: the whole picture is measured.
        metrics_.technology = DT_PLOTTER;
    }

    const std::optional<Bounds>& bounds() const { return bounds_; }

    BOOL lineTo(int x, int y) override {
        // The start is added before the current position moves on, since a move alone records
        // nothing.
        stroke(state_.currentX, state_.currentY);
        stroke(x, y);
        state_.currentX = x;
        state_.currentY = y;
        return TRUE;
    }
    BOOL rectangle(int left, int top, int right, int bottom) override {
        return box(left, top, right, bottom);
    }
    BOOL ellipse(int left, int top, int right, int bottom) override {
        return box(left, top, right, bottom);
    }
    // The last four arguments are ignored: an arc counts with its full rectangle, so the box may
    // be larger than the curve.
    BOOL arc(int left, int top, int right, int bottom, int, int, int, int) override {
        return box(left, top, right, bottom);
    }
    BOOL polyline(const POINT* points, int count) override {
        for (int i = 0; points && i < count; ++i) stroke(points[i].x, points[i].y);
        return TRUE;
    }
    BOOL polyPolygon(const POINT* points, std::span<const int> counts) override {
        for (int n : counts) {
            polyline(points, n);
            // The polygons lie end to end in one array: counts 3 and 4 read points 0 to 2, then 3
            // to 6.
            points += n;
        }
        return TRUE;
    }
    BOOL textOut(int x, int y, const char* text, int count) override {
        // A negative count must be refused before the cast below, which would turn it into a huge
        // length.
        if (!text || count < 0) return FALSE;
        return extTextOut(x, y, 0, nullptr, {text, static_cast<size_t>(count)}, nullptr);
    }
    BOOL extTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text,
                    const int* dx) override {
        if (rect && (options & ETO_OPAQUE)) box(rect->left, rect->top, rect->right, rect->bottom);
        const auto t = layOutFontText(state_, selectedFont(), {x, y, options, rect, text, dx});
        if (!t) return TRUE;
        // The run's cell, turned about its reference point.
        const double c = std::cos(t->angle), s = std::sin(t->angle);
        // All four corners are needed once the run is turned. At 90 degrees c is 0 and s is 1, so
        // the corner (10, 0) lands 10 above the reference point.
        for (double bx : {t->x0, t->x0 + t->width})
            for (double by : {t->baseline - t->ascent, t->baseline + t->descent})
                cover(t->refX + bx * c + by * s, t->refY - bx * s + by * c);
        advanceCurrentPosition(t->width);
        return TRUE;
    }
    COLORREF setPixel(int x, int y, COLORREF color) override {
        const Xy p = device(x, y);
        // The size of 1 makes a pixel at 3, 4 cover 3 to 4 and 4 to 5 instead of an empty box.
        cover(p.x, p.y, 1);
        return color & 0xFFFFFF;
    }
    COLORREF getPixel(int, int) override { return CLR_INVALID; }
    int fillRect(const RECT& r, HBRUSH) override {
        box(r.left, r.top, r.right, r.bottom);
        return 1;
    }
    BOOL stretchBitmap(const Bitmap&, const Stretch& s) override {
        return box(s.x, s.y, s.x + s.width, s.y + s.height);
    }

protected:
    const DeviceMetrics& metrics() const override { return metrics_; }

private:
    // Rounds outward to whole units, so 2.3 to 2.7 becomes 2 to 3. With size 0 a whole coordinate
    // adds a bare point.
    void cover(double x, double y, double size = 0) {
        const auto left = static_cast<int64_t>(std::floor(x)),
                   top = static_cast<int64_t>(std::floor(y));
        const auto right = static_cast<int64_t>(std::ceil(x + size)),
                   bottom = static_cast<int64_t>(std::ceil(y + size));
        // The first box seeds the bounds; starting from zeros would pull the origin into the
        // result.
        if (!bounds_) bounds_ = Bounds{left, top, right, bottom};
        bounds_->left = std::min(bounds_->left, left);
        bounds_->top = std::min(bounds_->top, top);
        bounds_->right = std::max(bounds_->right, right);
        bounds_->bottom = std::max(bounds_->bottom, bottom);
    }
    // A point of a line, with the pen's reach about it.
    void stroke(int64_t x, int64_t y) {
        if (nullPen()) return;
        const auto width = static_cast<double>(penWidth());
        const Xy p = centre(x, y);
        // A pen 3 wide centred on 10.5 reaches from 9 to 12.
        cover(p.x - width / 2, p.y - width / 2, width);
    }
    // The corners are sorted after mapping, because the mapping may flip an axis and callers may
    // pass swapped sides or negative sizes.
    BOOL box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
        const Xy a = device(left, top), b = device(right, bottom);
        cover(std::min(a.x, b.x), std::min(a.y, b.y));
        cover(std::max(a.x, b.x), std::max(a.y, b.y));
        return TRUE;
    }

    DeviceMetrics metrics_;
    std::optional<Bounds> bounds_;
};

}  // namespace

std::optional<Bounds> drawnBounds(const uint8_t* metafile, size_t size,
                                  const DeviceMetrics& metrics) {
    const HMETAFILE mf = metafileFromBytes(metafile, size);
    if (!mf) return std::nullopt;
    auto owned = std::make_unique<BoundsDC>(metrics);
    BoundsDC* dc = owned.get();
    const HDC handle = registerDC(std::move(owned));
    PlayMetaFile(handle, mf);
    DeleteMetaFile(mf);
    // Copied out, since bounds() refers into the context that the next line gives up.
    std::optional<Bounds> bounds = dc->bounds();
    DeleteDC(handle);
    if (bounds && (bounds->right <= bounds->left || bounds->bottom <= bounds->top))
        return std::nullopt;
    return bounds;
}

}  // namespace gdi
