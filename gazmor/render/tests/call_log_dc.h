// A device context that draws nothing and, when asked, writes down every
// drawing call as a short line ("LineTo 10 20"). Logging off, it is the
// do-nothing surface that leaves only the work of the drawing routines.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/objects.h"
#include "gdi/surface.h"

namespace rendertest {

// Drawing and window or viewport calls go through log(), which counts them and returns 1; modes
// and colours go through swap(), which returns the old value and leaves no trace in calls or
// count. A test that compares calls therefore sees strokes and selected pens and brushes, but not
// a change of ROP2 or text colour.
class CallLogDC : public gdi::DeviceContext {
public:
    explicit CallLogDC(bool logging) : logging_(logging) {}

    std::vector<std::string> calls;
    long count = 0;  // calls made, logged or not

    int setMapMode(int mode) override { return swap(mode_, mode); }
    int mapMode() const override { return mode_; }
    // The 1 that log() returns stands in for the previous extent, which is not kept; windowExt()
    // and its companions answer 0 whatever was set.
    DWORD setWindowExt(int x, int y) override { return log("SetWindowExt", x, y); }
    DWORD setWindowOrg(int x, int y) override { return log("SetWindowOrg", x, y); }
    DWORD setViewportExt(int x, int y) override { return log("SetViewportExt", x, y); }
    DWORD setViewportOrg(int x, int y) override { return log("SetViewportOrg", x, y); }
    DWORD windowExt() const override { return 0; }
    DWORD windowOrg() const override { return 0; }
    DWORD viewportExt() const override { return 0; }
    DWORD viewportOrg() const override { return 0; }

    // Returns the object selected before, as callers expect in order to put it back. Pens and
    // brushes are told apart by looking the handle up, so the object must still exist when it is
    // selected.
    HGDIOBJ selectObject(HGDIOBJ object) override {
        const gdi::GdiObject* o = gdi::lookupObject(object);
        if (o && o->kind == gdi::ObjectKind::Pen) {
            // The line holds style, width and colour rather than the handle, so expected logs can
            // be written out beforehand: a solid pen of width 4 in RGB(0, 0, 128) gives "SelectPen
            // 0 4 8388608".
            log("SelectPen", o->pen.lopnStyle, o->pen.lopnWidth.x, o->pen.lopnColor);
            return swap(pen_, object);
        }
        if (o && o->kind == gdi::ObjectKind::Brush) {
            log("SelectBrush", o->brush.lbStyle);
            return swap(brush_, object);
        }
        // An unknown handle or another kind of object is neither counted nor kept.
        return 0;
    }

    DWORD moveTo(int x, int y) override { return log("MoveTo", x, y); }
    BOOL lineTo(int x, int y) override { return log("LineTo", x, y); }
    BOOL rectangle(int l, int t, int r, int b) override { return log("Rectangle", l, t, r, b); }
    BOOL ellipse(int l, int t, int r, int b) override { return log("Ellipse", l, t, r, b); }
    BOOL arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override {
        return log("Arc", l, t, r, b, xs, ys, xe, ye);
    }
    // Only the number of points is written down: three points give "Polyline 3", wherever they
    // lie.
    BOOL polyline(const POINT*, int n) override { return log("Polyline", n); }
    BOOL polygon(const POINT*, int n) override { return log("Polygon", n); }
    BOOL polyPolygon(const POINT*, std::span<const int> counts) override {
        return log("PolyPolygon", counts.size());
    }
    BOOL textOut(int x, int y, const char*, int) override { return log("TextOut", x, y); }
    COLORREF setPixel(int x, int y, COLORREF) override { return log("SetPixel", x, y); }
    COLORREF getPixel(int, int) override { return 0; }
    int fillRect(const RECT&, HBRUSH) override { return log("FillRect"); }

    int setROP2(int mode) override { return swap(rop2_, mode); }
    int rop2() const override { return rop2_; }
    int setBkMode(int mode) override { return swap(bkMode_, mode); }
    COLORREF setBkColor(COLORREF c) override { return swap(bk_, c); }
    COLORREF setTextColor(COLORREF c) override { return swap(text_, c); }
    int setPolyFillMode(int mode) override { return swap(fill_, mode); }
    // Saving and restoring answer with success but keep no state, so a mode set between the two
    // stays set.
    int saveDC() override { return 1; }
    BOOL restoreDC(int) override { return TRUE; }

    int deviceCaps(int index) const override {
        // Sizes come from the screen's metrics, so code that turns pixels into millimetres gets
        // usable divisors here; other indices give 0.
        const gdi::DeviceMetrics& m = gdi::screenMetrics();
        switch (index) {
            case HORZRES: return m.horzRes;
            case VERTRES: return m.vertRes;
            case HORZSIZE: return m.horzSize;
            case VERTSIZE: return m.vertSize;
            default: return 0;
        }
    }

private:
    template <class T>
    static T swap(T& field, T value) {
        const T old = field;
        field = value;
        return old;
    }
    template <class... Args>
    int log(const char* name, Args... args) {
        // Counted before the logging test, so count is the same with logging on or off, while only
        // logging builds strings.
        ++count;
        if (logging_) {
            // Each argument is appended after a space, in order; with none, as for FillRect, the
            // line is the bare name.
            std::string line = name;
            ((line += ' ', line += std::to_string(static_cast<long>(args))), ...);
            calls.push_back(std::move(line));
        }
        return 1;
    }

    bool logging_;
    int mode_ = MM_TEXT, rop2_ = R2_COPYPEN, bkMode_ = OPAQUE, fill_ = ALTERNATE;
    // What every device context starts with.
    HGDIOBJ pen_ = GetStockObject(BLACK_PEN), brush_ = GetStockObject(WHITE_BRUSH);
    COLORREF bk_ = 0, text_ = 0;
};

// A registered CallLogDC and its handle; unregistered on destruction.
struct LoggedSurface {
    explicit LoggedSurface(bool logging = true) {
        auto dc = std::make_unique<CallLogDC>(logging);
        // The pointer has to be taken before the move, which leaves dc empty. It does not own the
        // context and must not be used once the handle is unregistered.
        log = dc.get();
        handle = gdi::registerDC(std::move(dc));
    }
    ~LoggedSurface() { gdi::unregisterDC(handle); }
    // A copy would unregister the same handle a second time.
    LoggedSurface(const LoggedSurface&) = delete;
    LoggedSurface& operator=(const LoggedSurface&) = delete;

    CallLogDC* log;
    HDC handle;
};

}  // namespace rendertest
