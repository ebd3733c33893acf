// A device context for tests and benchmarks that draws nothing and writes
// down the calls it gets as short lines ("LineTo 10 20"), in as much
// detail as asked; counting only, it leaves just the work of whatever
// drives it.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/device_context.h"
#include "win16/gdi.h"

namespace gdi::testing {

enum class Detail {
    // Nothing written down or counted, and no position kept by LineTo:
    // the cost of the calls alone.
    Nothing,
    // Nothing written down: the strokes are only counted.
    Count,
    // The strokes: drawing calls (a point list by its count, text by its
    // place), the window and viewport, and the pens and brushes chosen
    // ("SelectPen style width colour", "SelectBrush style").
    Strokes,
    // Every call, with all it is given: also the state calls, the points,
    // the text, a brush's colour and the fonts chosen.
    Everything,
};

class CallLogDC final : public DeviceContext {
public:
    explicit CallLogDC(Detail detail = Detail::Strokes) : detail_(detail) {}

    std::vector<std::string> calls;
    long count = 0;  // strokes made, written down or not
    // The objects selected now; at first a new DC's stock ones.
    HGDIOBJ pen = GetStockObject(BLACK_PEN), brush = GetStockObject(WHITE_BRUSH), font = 0;

    int setMapMode(int mode) override { return state("SetMapMode", mapMode_, mode); }
    int mapMode() const override { return mapMode_; }
    DWORD setWindowExt(int x, int y) override { return place("SetWindowExt", windowExt_, x, y); }
    DWORD setWindowOrg(int x, int y) override { return place("SetWindowOrg", windowOrg_, x, y); }
    DWORD setViewportExt(int x, int y) override {
        return place("SetViewportExt", viewportExt_, x, y);
    }
    DWORD setViewportOrg(int x, int y) override {
        return place("SetViewportOrg", viewportOrg_, x, y);
    }
    DWORD windowExt() const override { return windowExt_; }
    DWORD windowOrg() const override { return windowOrg_; }
    DWORD viewportExt() const override { return viewportExt_; }
    DWORD viewportOrg() const override { return viewportOrg_; }

    HGDIOBJ selectObject(HGDIOBJ object) override;

    DWORD moveTo(int x, int y) override { return place("MoveTo", position_, x, y); }
    // The call benchmarks make by the hundred thousand: keeping nothing, a
    // test and a return; the writing a call of its own.
    BOOL lineTo(int x, int y) override {
        if (detail_ == Detail::Nothing) return TRUE;
        position_ = MAKELONG(WORD(x), WORD(y));
        ++count;
        return detail_ == Detail::Count ? TRUE : writeStroke("LineTo", x, y);
    }
    BOOL rectangle(int l, int t, int r, int b) override;
    BOOL ellipse(int l, int t, int r, int b) override;
    BOOL arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    BOOL polyline(const POINT* p, int n) override { return points("Polyline", p, {&n, 1}, n); }
    BOOL polygon(const POINT* p, int n) override { return points("Polygon", p, {&n, 1}, n); }
    // In short the number of polygons; in full their points, apart by " |".
    BOOL polyPolygon(const POINT* p, std::span<const int> counts) override {
        return points("PolyPolygon", p, counts, static_cast<long>(counts.size()));
    }
    BOOL textOut(int x, int y, const char* text, int count) override;
    // In full "ExtTextOut x y options [l t r b] text [dx...]".
    BOOL extTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text,
                    const int* dx) override;
    COLORREF setPixel(int x, int y, COLORREF c) override;
    COLORREF getPixel(int, int) override { return 0; }
    int fillRect(const RECT& r, HBRUSH) override;

    int setROP2(int mode) override { return state("SetROP2", rop2_, mode); }
    int rop2() const override { return rop2_; }
    int setBkMode(int mode) override { return state("SetBkMode", bkMode_, mode); }
    COLORREF setBkColor(COLORREF c) override { return state("SetBkColor", bkColor_, c); }
    COLORREF setTextColor(COLORREF c) override { return state("SetTextColor", textColor_, c); }
    int setPolyFillMode(int mode) override { return state("SetPolyFillMode", polyFill_, mode); }
    UINT setTextAlign(UINT align) override { return state("SetTextAlign", textAlign_, align); }
    UINT textAlign() const override { return textAlign_; }
    int saveDC() override;
    BOOL restoreDC(int saved) override;

    // The screen's size in pixels and millimetres; nothing else.
    int deviceCaps(int index) const override;

private:
    // One line at `least` detail or more: the name and the numbers, and at
    // full detail `more` after them.
    void write(Detail least, std::string_view name, std::initializer_list<long> numbers,
               std::string_view more = {});
    BOOL writeStroke(std::string_view name, int x, int y);
    // A stroke, counted, then written down unless only counted.
    bool counted() {
        if (detail_ == Detail::Nothing) return false;
        ++count;
        return detail_ != Detail::Count;
    }
    // In short `brief`; in full the points.
    BOOL points(std::string_view name, const POINT* p, std::span<const int> counts, long brief);
    // A point the DC keeps; the previous one is returned.
    DWORD place(std::string_view name, DWORD& field, int x, int y) {
        if (counted()) write(Detail::Strokes, name, {x, y});
        const DWORD old = field;
        field = MAKELONG(WORD(x), WORD(y));
        return old;
    }
    template <class T, class V>
    T state(std::string_view name, T& field, V value) {
        if (detail_ == Detail::Everything)
            write(Detail::Everything, name, {static_cast<long>(value)});
        const T old = field;
        field = static_cast<T>(value);
        return old;
    }

    Detail detail_;
    int mapMode_ = MM_TEXT, rop2_ = R2_COPYPEN, bkMode_ = OPAQUE, polyFill_ = ALTERNATE;
    int saves_ = 0;
    UINT textAlign_ = 0;
    COLORREF bkColor_ = 0xFFFFFF, textColor_ = 0;
    DWORD windowExt_ = MAKELONG(1, 1), windowOrg_ = 0, viewportExt_ = MAKELONG(1, 1),
          viewportOrg_ = 0, position_ = 0;
};

// A registered CallLogDC and its handle; unregistered on destruction.
struct LoggedSurface {
    explicit LoggedSurface(Detail detail = Detail::Strokes);
    ~LoggedSurface();
    LoggedSurface(const LoggedSurface&) = delete;
    LoggedSurface& operator=(const LoggedSurface&) = delete;

    CallLogDC* log;
    HDC handle;
};

}  // namespace gdi::testing
