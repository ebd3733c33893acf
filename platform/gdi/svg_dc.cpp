/*
 * Turns GDI drawing calls into SVG text appended to a caller's byte vector, scaling device pixels
 * to CSS pixels on the way. Lines, polylines and arcs gather in one path element left open in the
 * document; shapes, text and bitmaps close it first, since markup written earlier would land
 * inside the path data. A state change closes it too, because the stroke style is read from the
 * current state when the path ends. Groups nest as document, layer, clip and close in reverse
 * order. The document is complete once the DC is destroyed.
 */
#include "gdi/svg_dc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "gdi/font_text.h"
#include "gdi/metafile_format.h"
#include "gdi/objects.h"
#include "gdi/png.h"
#include "gdi/short_decimal.h"
#include "gdi/raster.h"
#include "gdi/vector_dc.h"

namespace gdi {
namespace {

// What a comment must begin with to start a layer.
constexpr std::string_view kLayerPrefix = "layer:";

// Appends text to the document.
class Out {
public:
    explicit Out(std::vector<uint8_t>* bytes) : bytes_(bytes) {}
    Out& operator<<(std::string_view text) {
        // As bytes: a copy of chars into bytes is not a block copy.
        const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
        bytes_->insert(bytes_->end(), begin, begin + text.size());
        return *this;
    }
    // Callers cast 64-bit values to double before writing them: an int64_t would be ambiguous
    // between the double, int and char overloads.
    Out& operator<<(double v) {
        std::string s;
        appendShortDecimal(s, v);
        return *this << std::string_view(s);
    }
    Out& operator<<(int v) { return *this << std::string_view(std::to_string(v)); }
    Out& operator<<(char c) {
        bytes_->push_back(static_cast<uint8_t>(c));
        return *this;
    }
    Out& append(const char* begin, const char* end) {
        return *this << std::string_view(begin, static_cast<size_t>(end - begin));
    }
    size_t size() const { return bytes_->size(); }
    void truncate(size_t size) { bytes_->resize(size); }
    // Appends again what lies at [from, to) of the document.
    void repeat(size_t from, size_t to) {
        // The old size is taken before the resize and data() after it, since growing may move the
        // buffer. The source must end at or before the old size, so that the two ranges never
        // overlap.
        const size_t at = bytes_->size();
        bytes_->resize(at + (to - from));
        std::memcpy(bytes_->data() + at, bytes_->data() + from, to - from);
    }
    // Text with the characters XML gives a meaning escaped, and without the
    // control characters it cannot hold (a foreign comment may have them).
    Out& escaped(std::string_view text) {
        for (char c : text) {
            // The cast matters where char is signed: the bytes of a UTF-8 sequence would be
            // negative there and be dropped as control characters. Tabs and line breaks are
            // dropped too.
            if (static_cast<unsigned char>(c) < 0x20) continue;
            switch (c) {
                case '&': *this << "&amp;"; break;
                case '<': *this << "&lt;"; break;
                case '>': *this << "&gt;"; break;
                case '"': *this << "&quot;"; break;
                case '\'': *this << "&apos;"; break;
                default: bytes_->push_back(static_cast<uint8_t>(c));
            }
        }
        return *this;
    }

private:
    std::vector<uint8_t>* bytes_;
};

// A COLORREF holds red in its low byte, so the digits come out in the opposite order to its hex
// value: 0x0000FF gives "#ff0000". The top byte is ignored.
std::string colour(COLORREF c) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s = "#";
    for (int v : {GetRValue(c), GetGValue(c), GetBValue(c)}) {
        s += kHex[(v >> 4) & 15];
        s += kHex[v & 15];
    }
    return s;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits, with '=' for digits that
// have no input byte behind them. The single byte 0x4D gives n = 0x4D0000, digits 19 and 16, hence
// "TQ=="; empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    s.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = uint32_t{bytes[i]} << 16 |
                           (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        s += kDigits[(n >> 18) & 63];
        s += kDigits[(n >> 12) & 63];
        s += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        s += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return s;
}

// Any method that writes markup of its own has to call flushStrokes() first; the methods that add
// to the path go through moveIn() and lineIn() instead.
class SvgDC : public VectorDC {
public:
    SvgDC(std::vector<uint8_t>* bytes, const SvgPage& page, const DeviceMetrics& metrics)
        : out_(bytes), metrics_(metrics) {
        // A document, not a screen: it gets the whole picture.
        metrics_.technology = DT_PLOTTER;
        // Millimetres to inches to CSS pixels: a page 254 mm wide is 10 inches, so 960 pixels.
        const double widthPx = page.widthMm / 25.4 * 96, heightPx = page.heightMm / 25.4 * 96;
        // Scale from device to CSS pixels, separate for the two axes: 960 CSS pixels over 1920
        // device pixels give 0.5. A device size of zero or less counts as 1, which keeps the
        // division defined.
        sx_ = widthPx / std::max(1, page.deviceWidth);
        sy_ = heightPx / std::max(1, page.deviceHeight);
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<svg xmlns=\"http://www.w3.org/2000/svg\""
             << " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
             << " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""
             << " width=\"" << page.widthMm << "mm\" height=\"" << page.heightMm << "mm\""
             << " viewBox=\"0 0 " << widthPx << " " << heightPx << "\" version=\"1.1\">\n";
    }
    ~SvgDC() override {
        // Innermost first: the path, the clip group, the layer group, then the document. The flush
        // still reads the pen from the base class's state, which outlives this destructor's body.
        flushStrokes();
        closeClip();
        if (layerOpen_) out_ << "</g>\n";
        out_ << "</svg>\n";
    }
    // A copy would write into the same vector and end the document a second time.
    SvgDC(const SvgDC&) = delete;
    SvgDC& operator=(const SvgDC&) = delete;

    void metafileComment(std::span<const uint8_t> bytes) override {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!text.starts_with(kLayerPrefix)) return;
        std::string name(text.substr(kLayerPrefix.size()));
        // The name stops at the first NUL, if there is one; without one find() returns npos and
        // the whole text stays.
        name = name.substr(0, name.find('\0'));
        // The clip group lies inside the layer group, so it must be closed before the old layer
        // can end. openClip() below puts the same clip back inside the new layer.
        flushStrokes();
        closeClip();
        if (layerOpen_) out_ << "</g>\n";
        // Ids are unique in a document.
        std::string id = name;
        // Tries suffixes until the set accepts one: a second layer "roads" gets the id "roads-2",
        // a third "roads-3". The label keeps the plain name.
        for (int n = 2; !ids_.insert(id).second; ++n) id = name + "-" + std::to_string(n);
        out_ << "<g id=\"";
        out_.escaped(id) << "\" inkscape:groupmode=\"layer\" inkscape:label=\"";
        out_.escaped(name) << "\">\n";
        layerOpen_ = true;
        openClip();
    }

    // A MoveTo starts a new sub-path, where a styled pen's pattern starts over.
    DWORD moveTo(int x, int y) override {
        // Nothing is written yet; the next lineTo() emits the move from the current position, so a
        // MoveTo without a line leaves no trace in the path.
        runOpen_ = false;
        return BasicDC::moveTo(x, y);
    }

    BOOL lineTo(int x, int y) override {
        if (!runOpen_) {
            // The flag is set after moveIn(), not before: moveIn() may flush an overlong path, and
            // the flush clears runOpen_.
            moveIn(centre(state_.currentX, state_.currentY));
            runOpen_ = true;
        }
        lineIn(centre(x, y));
        state_.currentX = x;
        state_.currentY = y;
        return TRUE;
    }

    BOOL polyline(const POINT* points, int count) override {
        if (!points || count < 2) return FALSE;
        // The current position is not touched here, so a LineTo that follows has to start a
        // sub-path from there and not run on from the last point.
        runOpen_ = false;
        moveIn(centre(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i) lineIn(centre(points[i].x, points[i].y));
        return TRUE;
    }

    BOOL arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override {
        Xy a, b;
        if (!box(left, top, right, bottom, a, b)) return TRUE;
        // A later LineTo must begin with a new move: bare number pairs after an "A" command would
        // be read as further arc parameters.
        runOpen_ = false;
        const ArcPlace arc = arcPlace(a, b, xStart, yStart, xEnd, yEnd);
        auto at = [&arc](double angle) {
            return Xy{arc.cx + arc.rx * std::cos(angle), arc.cy + arc.ry * std::sin(angle)};
        };
        moveIn(at(arc.from));
        // A whole turn in two halves: one arc cannot end where it starts.
        for (double end : {(arc.from + arc.to) / 2, arc.to}) {
            // Each half spans at most 180 degrees, so the large-arc flag can stay 0. The sweep
            // flag 0 runs counterclockwise on the screen, GDI's default direction for arcs. The
            // three zeros are the axis rotation and these two flags.
            const Xy p = at(end);
            out_ << " A";
            pathNumber(arc.rx * sx_);
            pathNumber(arc.ry * sy_);
            out_ << " 0 0 0";
            pathNumber(p.x * sx_);
            pathNumber(p.y * sy_);
        }
        return TRUE;
    }

    BOOL rectangle(int left, int top, int right, int bottom) override {
        flushStrokes();
        Xy a, b;
        if (!box(left, top, right, bottom, a, b)) return TRUE;
        // Fill and outline are separate elements because their edges differ: the fill takes the
        // box itself, the stroke a line half a pixel inside it.
        if (const auto fill = fillStyle(); fill && !fill->empty()) {
            // Without a pen the fill stops one pixel short right and below.
            const double shrink = nullPen() ? 1 : 0;
            rect(a, {b.x - shrink, b.y - shrink}, *fill + ";stroke:none");
        }
        // For a box from 10 to 20 the line runs from 10.5 to 19.5, so a one-pixel pen covers
        // exactly pixels 10 and 19.
        if (const auto stroke = strokeStyle(false))
            rect({a.x + 0.5, a.y + 0.5}, {b.x - 0.5, b.y - 0.5}, "fill:none;" + *stroke);
        return TRUE;
    }

    BOOL ellipse(int left, int top, int right, int bottom) override {
        flushStrokes();
        Xy a, b;
        if (!box(left, top, right, bottom, a, b)) return TRUE;
        const auto fill = fillStyle();
        const auto stroke = strokeStyle(false);
        if (!fill && !stroke) return TRUE;
        // With a pen the radius shrinks so that a one-pixel outline stays within the box: a width
        // of 10 gives 4.5. The floor of 0.5 below keeps a very narrow ellipse from reaching radius
        // 0, which SVG does not draw.
        const double inset = stroke ? 0.5 : 0;
        out_ << "<ellipse cx=\"" << (a.x + b.x) / 2 * sx_ << "\" cy=\"" << (a.y + b.y) / 2 * sy_
             << "\" rx=\"" << std::max(0.5, (b.x - a.x) / 2 - inset) * sx_ << "\" ry=\""
             << std::max(0.5, (b.y - a.y) / 2 - inset) * sy_ << "\" style=\""
             << shapeStyle(fill, stroke) << "\"/>\n";
        return TRUE;
    }

    BOOL polyPolygon(const POINT* points, std::span<const int> counts) override {
        flushStrokes();
        const auto fill = fillStyle();
        const auto stroke = strokeStyle(false);
        if (!fill && !stroke) return TRUE;
        std::string d;
        // `points` runs on across the polygons: with counts 3 and 4 the second one starts at the
        // fourth point. All become sub-paths of one element, which is what lets one polygon cut a
        // hole into another under the fill rule.
        for (int n : counts) {
            for (int i = 0; i < n; ++i, ++points) {
                if (i == 0) d += d.empty() ? "M" : " M";
                const Xy p = centre(points->x, points->y);
                d += ' ';
                appendShortDecimal(d, p.x * sx_);
                d += ' ';
                appendShortDecimal(d, p.y * sy_);
            }
            d += " Z";
        }
        std::string style = shapeStyle(fill, stroke);
        if (fill && !fill->empty())
            style += state_.polyFillMode == WINDING ? ";fill-rule:nonzero" : ";fill-rule:evenodd";
        out_ << "<path d=\"" << d << "\" style=\"" << style << "\"/>\n";
        return TRUE;
    }

    BOOL textOut(int x, int y, const char* text, int count) override {
        if (!text || count < 0) return FALSE;
        return extTextOut(x, y, 0, nullptr, std::string_view(text, static_cast<size_t>(count)),
                          nullptr);
    }

    BOOL extTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text,
                    const int* dx) override {
        // The opaque rectangle below is written before the layout is tried, so it appears even
        // when there is no text to lay out.
        flushStrokes();
        if (rect && (options & ETO_OPAQUE)) {
            Xy a, b;
            if (box(rect->left, rect->top, rect->right, rect->bottom, a, b))
                this->rect(a, b, "fill:" + colour(state_.bkColor) + ";stroke:none");
        }
        const auto t = layOutFontText(state_, selectedFont(), {x, y, options, rect, text, dx});
        if (!t) return TRUE;
        // The run's axes: turned about its reference point, the em's width
        // across where the font asks for one of its own.
        const double stretch = t->across / t->size;
        // SVG applies the rightmost transform first: the text is stretched, turned, scaled from
        // device to CSS pixels and then moved to its reference point. Turning before the page
        // scale keeps the angle one in device space. Coordinates inside the group are therefore
        // device pixels, not multiplied by sx_ and sy_.
        out_ << "<g transform=\"translate(" << t->refX * sx_ << " " << t->refY * sy_ << ") scale("
             << sx_ << " " << sy_ << ")";
        // Radians become degrees, and the sign flips because SVG turns clockwise for positive
        // angles.
        if (t->angle != 0) out_ << " rotate(" << -t->angle * 180 / std::numbers::pi << ")";
        if (stretch != 1) out_ << " scale(" << stretch << " 1)";
        out_ << "\">";
        // Positions along the run are divided by the stretch that the group applies again: at a
        // stretch of 0.5 an offset of 20 is written as 40. Heights are left alone, as the stretch
        // acts across only.
        if (state_.bkMode == OPAQUE) {
            out_ << "<rect x=\"" << t->x0 / stretch << "\" y=\"" << t->baseline - t->ascent
                 << "\" width=\"" << t->width / stretch << "\" height=\"" << t->ascent + t->descent
                 << "\" style=\"fill:" << colour(state_.bkColor) << ";stroke:none\"/>";
        }
        out_ << "<text xml:space=\"preserve\" x=\"";
        // One x for each laid-out character, so that the spacing follows the layout here and not
        // the advances of whatever font the reader picks.
        for (size_t i = 0; i < t->chars.size(); ++i)
            out_ << (i ? " " : "") << t->chars[i].x / stretch;
        out_ << "\" y=\"" << t->baseline << "\" style=\"font-family:'";
        out_.escaped(t->family) << "';font-size:" << t->size << "px;font-weight:" << t->weight
                                << ";font-style:" << (t->italic ? "italic" : "normal")
                                << ";fill:" << colour(state_.textColor);
        if (t->underline || t->strikeOut)
            out_ << ";text-decoration:" << (t->underline ? "underline" : "")
                 << (t->underline && t->strikeOut ? " " : "")
                 << (t->strikeOut ? "line-through" : "");
        out_ << "\">";
        for (const auto& c : t->chars) out_.escaped(c.utf8);
        out_ << "</text></g>\n";
        advanceCurrentPosition(t->width);
        return TRUE;
    }

    BOOL stretchBitmap(const Bitmap& bitmap, const Stretch& s) override {
        flushStrokes();
        const Mapping& m = state_.mapping;
        // The far edge is added in 64 bits, so a large position plus width cannot overflow. x1 may
        // lie left of x0, which mirrors the picture.
        const auto x0 = static_cast<double>(m.toDeviceX(s.x)),
                   x1 = static_cast<double>(m.toDeviceX(int64_t{s.x} + s.width));
        const auto y0 = static_cast<double>(m.toDeviceY(s.y)),
                   y1 = static_cast<double>(m.toDeviceY(int64_t{s.y} + s.height));
        if (x0 == x1 || y0 == y1 || s.widthSrc == 0 || s.heightSrc == 0 || bitmap.pixels.empty())
            return TRUE;
        // The part of the bitmap the source rectangle holds.
        auto clampTo = [](int v, int most) { return std::clamp(v, 0, std::min(most, 0x7FFF)); };
        // A negative source extent reaches back from xSrc or ySrc, hence the min and max. The cap
        // of 0x7FFF keeps the edges within the 16-bit fields of the RECT built below.
        const int left = clampTo(std::min(s.xSrc, s.xSrc + s.widthSrc), bitmap.width);
        const int right = clampTo(std::max(s.xSrc, s.xSrc + s.widthSrc), bitmap.width);
        const int top = clampTo(std::min(s.ySrc, s.ySrc + s.heightSrc), bitmap.height);
        const int bottom = clampTo(std::max(s.ySrc, s.ySrc + s.heightSrc), bitmap.height);
        if (left >= right || top >= bottom) return TRUE;
        // A view that borrows the bitmap's pixels, with its width as the row stride. The cast is
        // needed because Surface holds a non-const pointer.
        const Surface pixels{const_cast<uint32_t*>(bitmap.pixels.data()), bitmap.width,
                             bitmap.height, bitmap.width};
        const RECT area{static_cast<int16_t>(left), static_cast<int16_t>(top),
                        static_cast<int16_t>(right), static_cast<int16_t>(bottom)};
        const std::vector<uint8_t> png = encodePng(pixels, area);
        if (png.empty()) return TRUE;
        // Device pixels for one source pixel, negative when exactly one of the two extents is. It
        // is measured over the whole source rectangle, not the clamped part, so cutting the source
        // does not change the scale.
        const double kx = (x1 - x0) / s.widthSrc, ky = (y1 - y0) / s.heightSrc;
        // The offset puts the cut-out where it lay in the full stretch. With x0 = 100, kx = 2 and
        // xSrc = -5, left is 0 and the image starts at 100 + 5 * 2 = 110. Mirrored, with xSrc =
        // 20, widthSrc = -20 and kx = -2, it starts at 140 and runs back to 100.
        out_ << "<image x=\"0\" y=\"0\" width=\"" << right - left << "\" height=\"" << bottom - top
             << "\" preserveAspectRatio=\"none\""
             << " style=\"image-rendering:optimizeSpeed\" transform=\"matrix(" << kx * sx_
             << " 0 0 " << ky * sy_ << " " << (x0 + (left - s.xSrc) * kx) * sx_ << " "
             << (y0 + (top - s.ySrc) * ky) * sy_ << ")\" xlink:href=\"data:image/png;base64,"
             << base64(png) << "\"/>\n";
        return TRUE;
    }

    COLORREF setPixel(int x, int y, COLORREF c) override {
        flushStrokes();
        // The pixel's corner, not its centre: the rectangle covers the full device pixel from
        // there.
        const Xy p = device(x, y);
        rect(p, {p.x + 1, p.y + 1}, "fill:" + colour(c) + ";stroke:none");
        return c & 0xFFFFFF;
    }

    // A document has no pixels to read back.
    COLORREF getPixel(int, int) override { return CLR_INVALID; }

    int fillRect(const RECT& r, HBRUSH brush) override {
        flushStrokes();
        const GdiObject* o = lookupObject(brush);
        // 0 reports a handle that is no brush. A null brush is valid and returns 1 without
        // drawing, as does an empty box.
        if (!o || o->kind != ObjectKind::Brush) return 0;
        Xy a, b;
        if (o->brush.lbStyle != BS_NULL && box(r.left, r.top, r.right, r.bottom, a, b))
            rect(a, b, "fill:" + colour(o->brush.lbColor) + ";stroke:none");
        return 1;
    }

protected:
    const DeviceMetrics& metrics() const override { return metrics_; }
    // The strokes gathered so far are written under the state they were drawn in.
    void beforeStateChange() override { flushStrokes(); }
    void stateChanged() override {
        // Without this test any change of pen or brush would start a new clip group. The path must
        // already have been ended by beforeStateChange(), as neither closeClip() nor openClip()
        // flushes.
        if (state_.clip == appliedClip_) return;
        closeClip();
        openClip();
    }

private:
    // A number of path data, after a space.
    void pathNumber(double v) {
        char text[kShortDecimalRoom + 1];
        text[0] = ' ';
        out_.append(text, writeShortDecimal(text + 1, v));
    }
    // Readers take long paths slowly: a long one goes on in the next.
    void moveIn(Xy p) {
        // The length is checked at the start of a sub-path and not inside one, so a run of lines
        // is never split and its dash pattern does not restart midway. A single run may therefore
        // exceed kLongPath.
        if (pathOpen_ && out_.size() - pathStart_ > kLongPath) flushStrokes();
        if (pathOpen_) {
            out_ << " M";
        } else {
            out_ << kPathStart;
            // Kept as an offset, since a pointer would dangle once the vector grows.
            pathStart_ = out_.size();
            pathOpen_ = true;
            out_ << 'M';
        }
        lineIn(p);
    }
    // After a move, pairs of numbers are lines.
    void lineIn(Xy p) {
        // Room for two numbers and the space before each.
        char text[2 * kShortDecimalRoom + 2];
        char* end = text;
        *end++ = ' ';
        end = writeShortDecimal(end, p.x * sx_);
        *end++ = ' ';
        end = writeShortDecimal(end, p.y * sy_);
        out_.append(text, end);
    }

    // The gathered strokes, written as they came, end as one path element,
    // or two where the gaps show the background; nothing without a stroke.
    void flushStrokes() {
        // Also ends the run: after a flush the next LineTo has to open a new path with a move from
        // the current position.
        runOpen_ = false;
        if (!pathOpen_) return;
        pathOpen_ = false;
        const auto& stroke = lineStrokeStyle();
        if (!stroke) {
            // Removes the path's opening text along with its data, so strokes without a visible
            // pen leave nothing behind.
            out_.truncate(pathStart_ - kPathStart.size());
            return;
        }
        // Background first: the same data is written twice, a solid line in the background colour
        // and over it the dashes, since later elements paint on top. The end is noted before the
        // first element is closed, so the copy holds path data alone.
        if (const auto gaps = gapStyle()) {
            const size_t end = out_.size();
            out_ << "\" style=\"fill:none;" << *gaps << "\"/>\n" << kPathStart;
            out_.repeat(pathStart_, end);
        }
        out_ << "\" style=\"fill:none;" << *stroke << "\"/>\n";
    }

    // Takes device coordinates and scales them. Corners in the wrong order give a size of zero,
    // not a negative one, which SVG treats as an error.
    void rect(Xy a, Xy b, const std::string& style) {
        out_ << "<rect x=\"" << a.x * sx_ << "\" y=\"" << a.y * sy_ << "\" width=\""
             << std::max(0.0, b.x - a.x) * sx_ << "\" height=\"" << std::max(0.0, b.y - a.y) * sy_
             << "\" style=\"" << style << "\"/>\n";
    }

    void openClip() {
        // Recorded even when there is no clipping, because stateChanged() compares against it.
        appliedClip_ = state_.clip;
        if (!appliedClip_.clipped) return;
        const DcState::Clip& k = appliedClip_;
        const int id = ++clips_;
        // An inverted clip becomes an empty rectangle, which hides whatever the group holds. The
        // counter gives each clip path a fresh id, also when a layer change reopens the same clip.
        out_ << "<clipPath id=\"clip" << id << "\"><rect x=\"" << static_cast<double>(k.left) * sx_
             << "\" y=\"" << static_cast<double>(k.top) * sy_ << "\" width=\""
             << static_cast<double>(std::max<int64_t>(0, k.right - k.left)) * sx_ << "\" height=\""
             << static_cast<double>(std::max<int64_t>(0, k.bottom - k.top)) * sy_
             << "\"/></clipPath>\n<g clip-path=\"url(#clip" << id << ")\">\n";
        clipOpen_ = true;
    }
    void closeClip() {
        if (clipOpen_) out_ << "</g>\n";
        clipOpen_ = false;
    }

    // The colour a raster operation leaves, as near as a document gets;
    // nullopt when it draws nothing.
    std::optional<std::string> ropColour(COLORREF c) const {
        // The result may carry a blend mode after the colour, so it has to stand last in a
        // property's value. Difference with white gives 255 minus what lies below, an inversion;
        // for xor it matches where the pen's channels are 0 or 255. R2_NOTCOPYPEN turns red,
        // 0x0000FF, into 0xFFFF00, "#00ffff".
        switch (state_.rop2) {
            case R2_NOP: return std::nullopt;
            case R2_BLACK: return colour(0);
            case R2_WHITE: return colour(0xFFFFFF);
            case R2_NOTCOPYPEN: return colour(~c & 0xFFFFFF);
            case R2_NOT: return colour(0xFFFFFF) + ";mix-blend-mode:difference";
            case R2_XORPEN:
            case R2_NOTXORPEN: return colour(c) + ";mix-blend-mode:difference";
            default: return colour(c);
        }
    }

    // The pen's stroke properties; nullopt for no stroke. Thin pens end
    // flat; gathered lines join round as on a raster device, shapes mitred.
    std::optional<std::string> strokeStyle(bool lines) const {
        if (nullPen()) return std::nullopt;
        const auto c = ropColour(state_.penInfo.lopnColor);
        if (!c) return std::nullopt;
        const int64_t width = penWidth();
        const UINT flags = state_.penInfo.lopnStyle;
        std::string s = "stroke:" + *c + ";stroke-width:";
        // A stroke has one width, so it is scaled by the mean of the two axis factors; the dash
        // lengths below use the same mean.
        appendShortDecimal(s, static_cast<double>(width) * (sx_ + sy_) / 2);
        // Wide pens take caps and joins from the style flags, round unless told otherwise, and
        // return before the dash pattern: dashes belong to thin pens.
        if (width > 1) {
            const UINT cap = flags & PS_ENDCAP_MASK, join = flags & PS_JOIN_MASK;
            s += cap == PS_ENDCAP_SQUARE ? ";stroke-linecap:square"
                 : cap == PS_ENDCAP_FLAT ? ";stroke-linecap:butt"
                                         : ";stroke-linecap:round";
            s += join == PS_JOIN_BEVEL   ? ";stroke-linejoin:bevel"
                 : join == PS_JOIN_MITER ? ";stroke-linejoin:miter"
                                         : ";stroke-linejoin:round";
            return s;
        }
        s += lines ? ";stroke-linecap:butt;stroke-linejoin:round"
                   : ";stroke-linecap:butt;stroke-linejoin:miter";
        if (const raster::DashPattern* dash = raster::dashPattern(penStyle())) {
            s += ";stroke-dasharray:";
            for (int i = 0; i < dash->count; ++i) {
                if (i) s += ',';
                appendShortDecimal(s, dash->runs[i] * (sx_ + sy_) / 2);
            }
        }
        return s;
    }
    // strokeStyle(true), worked out again only when what it depends on
    // changes: a map strokes thousands of paths in a few pens.
    const std::optional<std::string>& lineStrokeStyle() {
        // The key must hold whatever strokeStyle(true) depends on and can change; the scale
        // factors are fixed after construction and need no place in it. The key starts empty, so
        // the first call computes the style.
        const StrokeKey key{state_.penInfo.lopnColor, state_.penInfo.lopnStyle, penWidth(),
                            state_.rop2};
        if (key != lineStyleKey_) {
            lineStyle_ = strokeStyle(true);
            lineStyleKey_ = key;
        }
        return lineStyle_;
    }
    // Under a thin styled pen in OPAQUE mode the gaps show the background.
    std::optional<std::string> gapStyle() const {
        // R2_NOP is tested here as well, because it suppresses the gaps along with the dashes.
        if (nullPen() || penWidth() > 1 || !raster::dashPattern(penStyle()) ||
            state_.bkMode != OPAQUE || state_.rop2 == R2_NOP)
            return std::nullopt;
        std::string s = "stroke:" + colour(state_.bkColor) + ";stroke-width:";
        appendShortDecimal(s, (sx_ + sy_) / 2);
        return s;
    }
    // The brush's fill properties: nullopt for none.
    std::optional<std::string> fillStyle() const {
        if (state_.brushInfo.lbStyle == BS_NULL) return std::nullopt;
        const auto c = ropColour(state_.brushInfo.lbColor);
        if (!c) return std::nullopt;
        return "fill:" + *c;
    }
    static std::string shapeStyle(const std::optional<std::string>& fill,
                                  const std::optional<std::string>& stroke) {
        // The "none" values are written out because SVG fills a shape black when no fill is given.
        return (fill ? *fill : std::string("fill:none")) + ";" +
               (stroke ? *stroke : std::string("stroke:none"));
    }

    Out out_;
    DeviceMetrics metrics_;
    // Fixed by the constructor; coordinates stay in device pixels until they are written.
    double sx_ = 1, sy_ = 1;  // CSS pixels a device pixel
    static constexpr size_t kLongPath = 256 * 1024;
    // The gathered strokes' path element, open in the document from
    // pathStart_ (its data, in CSS pixels) while pathOpen_.
    static constexpr std::string_view kPathStart = "<path d=\"";
    size_t pathStart_ = 0;
    bool pathOpen_ = false;
    bool runOpen_ = false;  // the next LineTo continues the last sub-path
    bool layerOpen_ = false, clipOpen_ = false;
    int clips_ = 0;
    // The clip last handled by openClip(), which may lag behind state_.clip until stateChanged()
    // runs.
    DcState::Clip appliedClip_;
    std::set<std::string> ids_;
    struct StrokeKey {
        COLORREF color;
        UINT style;
        int64_t width;
        decltype(DcState::rop2) rop2;
        bool operator==(const StrokeKey&) const = default;
    };
    std::optional<StrokeKey> lineStyleKey_;
    std::optional<std::string> lineStyle_;
};

}  // namespace

HDC createSvgDC(std::vector<uint8_t>* out, const SvgPage& page, const DeviceMetrics& metrics) {
    // No document, no DC: the caller gets a null handle. Otherwise the header is already in `out`
    // when this returns, while the closing tags wait for the DC's destruction.
    if (!out) return 0;
    return registerDC(std::make_unique<SvgDC>(out, page, metrics));
}

// The counterpart of metafileComment(): "roads" becomes "layer:roads", and playing it strips the
// prefix again. A name with a NUL in it is cut there when played.
std::string svgLayerComment(std::string_view name) {
    std::string text(kLayerPrefix);
    text += name;
    return text;
}

}  // namespace gdi
