/*
 * Turns drawing and state calls into lines of text and returns plausible results without touching
 * a pixel. Shapes, text and pixels first pass counted(), which counts the stroke and tells whether
 * a line is wanted; write() then drops the line or shortens it to suit the detail asked for. Point
 * lists build their full line themselves. Selected objects are kept by kind so that the previous
 * handle can be returned, and LoggedSurface ties such a DC's registration to its own lifetime.
 */
#include "gdi/testing/call_log_dc.h"

#include <memory>

#include "gdi/objects.h"
#include "gdi/surface.h"

namespace gdi::testing {

namespace {

// Each number brings its own leading space, so results join to a name or to each other without
// separators: {10, 20} gives " 10 20", an empty list gives "".
std::string numbers(std::initializer_list<long> values) {
    std::string out;
    for (long n : values) {
        out += ' ';
        out += std::to_string(n);
    }
    return out;
}

}  // namespace

void CallLogDC::write(Detail least, std::string_view name, std::initializer_list<long> values,
                      std::string_view more) {
    // Relies on Detail's enumerators running from least to most: at Strokes, a line that needs
    // Everything is dropped.
    if (detail_ < least) return;
    std::string line(name);
    line += numbers(values);
    if (detail_ == Detail::Everything) line += more;
    calls.push_back(std::move(line));
}

BOOL CallLogDC::writeStroke(std::string_view name, int x, int y) {
    write(Detail::Strokes, name, {x, y});
    return TRUE;
}

BOOL CallLogDC::rectangle(int l, int t, int r, int b) {
    if (counted()) write(Detail::Strokes, "Rectangle", {l, t, r, b});
    return TRUE;
}

BOOL CallLogDC::ellipse(int l, int t, int r, int b) {
    if (counted()) write(Detail::Strokes, "Ellipse", {l, t, r, b});
    return TRUE;
}

BOOL CallLogDC::arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    if (counted()) write(Detail::Strokes, "Arc", {l, t, r, b, xs, ys, xe, ye});
    return TRUE;
}

BOOL CallLogDC::points(std::string_view name, const POINT* p, std::span<const int> counts,
                       long brief) {
    if (!counted()) return TRUE;
    if (detail_ == Detail::Strokes) {
        write(Detail::Strokes, name, {brief});
        return TRUE;
    }
    std::string all;
    for (size_t ring = 0; ring < counts.size(); ++ring) {
        if (ring > 0) all += " |";
        // `p` is not reset between rings, as the points lie in one flat array: counts {4, 4} read
        // p[0] to p[3], then, after " |", p[4] to p[7].
        for (int i = 0; i < counts[ring]; ++i, ++p)
            all += ' ' + std::to_string(p->x) + ',' + std::to_string(p->y);
    }
    // Only Everything gets this far, so the line is stored without going through write().
    calls.push_back(std::string(name) + all);
    return TRUE;
}

BOOL CallLogDC::textOut(int x, int y, const char* text, int n) {
    if (counted())
        write(Detail::Strokes, "TextOut", {x, y}, ' ' + std::string(text, static_cast<size_t>(n)));
    return TRUE;
}

BOOL CallLogDC::extTextOut(int x, int y, UINT options, const RECT* r, std::string_view text,
                           const int* dx) {
    if (!counted()) return TRUE;
    std::string more = numbers({static_cast<long>(options)});
    if (r) more += numbers({r->left, r->top, r->right, r->bottom});
    more += ' ';
    more += text;
    // Without a `dx` the loop ends at once; with one, it must hold an entry for each byte of the
    // text.
    for (size_t i = 0; dx && i < text.size(); ++i) more += numbers({dx[i]});
    write(Detail::Strokes, "ExtTextOut", {x, y}, more);
    return TRUE;
}

COLORREF CallLogDC::setPixel(int x, int y, COLORREF c) {
    if (counted()) write(Detail::Strokes, "SetPixel", {x, y}, numbers({static_cast<long>(c)}));
    return c;
}

int CallLogDC::fillRect(const RECT& r, HBRUSH) {
    if (counted())
        write(Detail::Strokes, "FillRect", {}, numbers({r.left, r.top, r.right, r.bottom}));
    return 1;
}

int CallLogDC::saveDC() {
    write(Detail::Everything, "SaveDC", {});
    return ++saves_;
}

BOOL CallLogDC::restoreDC(int saved) {
    write(Detail::Everything, "RestoreDC", {saved});
    --saves_;
    return TRUE;
}

// An unknown handle or a bitmap returns 0 and changes no slot. Choosing a pen or a brush goes
// through counted() and so raises `count`; choosing a font does not.
HGDIOBJ CallLogDC::selectObject(HGDIOBJ object) {
    const GdiObject* o = lookupObject(object);
    if (o == nullptr || o->kind == ObjectKind::Bitmap) return 0;
    HGDIOBJ* slot = &brush;
    if (o->kind == ObjectKind::Pen) {
        slot = &pen;
        if (counted())
            write(Detail::Strokes, "SelectPen",
                  {o->pen.lopnStyle, o->pen.lopnWidth.x, static_cast<long>(o->pen.lopnColor)});
    } else if (o->kind == ObjectKind::Font) {
        slot = &font;
        const LOGFONT& f = o->font;
        write(Detail::Everything, "SelectFont", {f.lfHeight, f.lfWeight, f.lfItalic},
              ' ' + std::string(f.lfFaceName));
    } else if (counted()) {
        write(Detail::Strokes, "SelectBrush", {o->brush.lbStyle},
              numbers({static_cast<long>(o->brush.lbColor)}));
    }
    const HGDIOBJ old = *slot;
    *slot = object;
    return old;
}

int CallLogDC::deviceCaps(int index) const {
    const DeviceMetrics& m = screenMetrics();
    switch (index) {
        case HORZRES: return m.horzRes;
        case VERTRES: return m.vertRes;
        case HORZSIZE: return m.horzSize;
        case VERTSIZE: return m.vertSize;
        default: return 0;
    }
}

LoggedSurface::LoggedSurface(Detail detail) {
    auto dc = std::make_unique<CallLogDC>(detail);
    // Taken before the move, which leaves `dc` empty; `log` owns nothing.
    log = dc.get();
    handle = registerDC(std::move(dc));
}

LoggedSurface::~LoggedSurface() { unregisterDC(handle); }

}  // namespace gdi::testing
