// Helpers for the metafile tests: a device context that logs the calls it
// gets, and a builder for metafiles as other programs write them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/objects.h"
#include "win16/gdi.h"

namespace metafile_test {

// Logs every drawing and state call as text ("LineTo 3 4"); selections log
// the selected object's description, so that tests need no handles.
class SpyDC final : public gdi::DeviceContext {
public:
    // The log is borrowed, not owned: it must outlive this object, since the logging calls append
    // through the pointer.
    explicit SpyDC(std::vector<std::string>* log) : log_(log) {}

    int setMapMode(int m) override { return put("SetMapMode", {m}, mapMode_, m); }
    int mapMode() const override { return mapMode_; }
    // Returns the previous extent packed into a DWORD, so a first setWindowExt(100, 50) returns
    // MAKELONG(1, 1).
    DWORD setWindowExt(int x, int y) override { return point("SetWindowExt", windowExt_, x, y); }
    DWORD setWindowOrg(int x, int y) override { return point("SetWindowOrg", windowOrg_, x, y); }
    DWORD setViewportExt(int x, int y) override {
        return point("SetViewportExt", viewportExt_, x, y);
    }
    DWORD setViewportOrg(int x, int y) override {
        return point("SetViewportOrg", viewportOrg_, x, y);
    }
    DWORD windowExt() const override { return windowExt_; }
    DWORD windowOrg() const override { return windowOrg_; }
    DWORD viewportExt() const override { return viewportExt_; }
    DWORD viewportOrg() const override { return viewportOrg_; }

    HGDIOBJ selectObject(HGDIOBJ object) override;

    DWORD moveTo(int x, int y) override { return point("MoveTo", position_, x, y); }
    BOOL lineTo(int x, int y) override {
        // The end point becomes the current position, so a moveTo after lineTo(3, 4) returns 3 and
        // 4 packed.
        point("LineTo", position_, x, y);
        return TRUE;
    }
    BOOL rectangle(int l, int t, int r, int b) override { return call("Rectangle", {l, t, r, b}); }
    BOOL ellipse(int l, int t, int r, int b) override { return call("Ellipse", {l, t, r, b}); }
    BOOL arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) override {
        return call("Arc", {l, t, r, b, x1, y1, x2, y2});
    }
    BOOL polyline(const POINT* p, int n) override { return points("Polyline", p, n); }
    BOOL polygon(const POINT* p, int n) override { return points("Polygon", p, n); }
    // One line: the polygons' points, the polygons apart by " |".
    BOOL polyPolygon(const POINT* p, std::span<const int> counts) override {
        // p runs on from one ring to the next and is never set back, so the points must lie end to
        // end. Counts {2, 1} with the points (1,2), (3,4), (5,6) log "PolyPolygon 1,2 3,4 | 5,6".
        std::string line = "PolyPolygon";
        for (size_t ring = 0; ring < counts.size(); ++ring) {
            if (ring > 0) line += " |";
            for (int i = 0; i < counts[ring]; ++i, ++p)
                line += ' ' + std::to_string(p->x) + ',' + std::to_string(p->y);
        }
        log_->push_back(line);
        return TRUE;
    }
    BOOL textOut(int x, int y, const char* text, int count) override {
        // Exactly count characters are copied, so the text needs no terminator, but count must not
        // be negative.
        log_->push_back("TextOut " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::string(text, static_cast<size_t>(count)));
        return TRUE;
    }
    COLORREF setPixel(int x, int y, COLORREF c) override {
        call("SetPixel", {x, y, static_cast<int>(c)});
        return c;
    }
    // "ExtTextOut x y options [l t r b] text [dx...]".
    BOOL extTextOut(int x, int y, UINT options, const RECT* r, std::string_view text,
                    const int* dx) override {
        // The rectangle appears only if r is given, and dx only if it is not null, with one number
        // for each byte of the text. At 1, 2 with options 0, no rectangle, "AB" and dx {5, 6} the
        // line is "ExtTextOut 1 2 0 AB 5 6".
        std::string line = "ExtTextOut " + std::to_string(x) + " " + std::to_string(y) + " " +
                           std::to_string(options);
        if (r) {
            for (int v : {r->left, r->top, r->right, r->bottom}) line += ' ' + std::to_string(v);
        }
        line += ' ' + std::string(text);
        for (size_t i = 0; dx && i < text.size(); ++i) line += ' ' + std::to_string(dx[i]);
        log_->push_back(line);
        return TRUE;
    }
    // getPixel and fillRect add no line to the log; they just return a fixed value.
    COLORREF getPixel(int, int) override { return 0; }
    int fillRect(const RECT&, HBRUSH) override { return 1; }

    int setROP2(int m) override { return put("SetROP2", {m}, rop2_, m); }
    int rop2() const override { return rop2_; }
    int setBkMode(int m) override { return put("SetBkMode", {m}, bkMode_, m); }
    // The cast is needed because a braced list of int refuses the narrowing from an unsigned
    // COLORREF. Colours are therefore logged as decimal numbers, red as 255.
    COLORREF setBkColor(COLORREF c) override { return put("SetBkColor", {int(c)}, bkColor_, c); }
    COLORREF setTextColor(COLORREF c) override {
        return put("SetTextColor", {int(c)}, textColor_, c);
    }
    int setPolyFillMode(int m) override { return put("SetPolyFillMode", {m}, polyFill_, m); }
    UINT setTextAlign(UINT a) override { return put("SetTextAlign", {int(a)}, textAlign_, a); }
    UINT textAlign() const override { return textAlign_; }
    // Only the depth is counted, the first save returning 1. The modes and colours are not stored
    // here, nor put back by restoreDC.
    int saveDC() override {
        call("SaveDC", {});
        return ++saves_;
    }
    BOOL restoreDC(int s) override {
        call("RestoreDC", {s});
        --saves_;
        return TRUE;
    }
    int deviceCaps(int) const override { return 0; }

    // The objects selected now; at first none.
    HGDIOBJ pen = 0, brush = 0, font = 0;

private:
    BOOL call(const char* name, std::initializer_list<int> args);
    BOOL points(const char* name, const POINT* p, int n);
    // Logs first, then swaps the value in and returns the old one, as the GDI setters do. T is
    // deduced from both field and value, so the two must have the same type. On a new object
    // setROP2(R2_NOT) returns R2_COPYPEN.
    template <class T>
    T put(const char* name, std::initializer_list<int> args, T& field, T value) {
        call(name, args);
        T old = field;
        field = value;
        return old;
    }
    // Packs x into the low word and y into the high word. The log keeps the full numbers while the
    // field keeps 16 bits of each: -1 and 2 log as "-1 2" but are stored as 0x0002FFFF.
    DWORD point(const char* name, DWORD& field, int x, int y) {
        return put(name, {x, y}, field, MAKELONG(WORD(x), WORD(y)));
    }

    std::vector<std::string>* log_;
    // The modes and colours start as in a new Windows device context, so the first setter returns
    // a plausible old value.
    int mapMode_ = MM_TEXT, rop2_ = R2_COPYPEN, bkMode_ = OPAQUE, polyFill_ = ALTERNATE;
    int saves_ = 0;
    UINT textAlign_ = 0;
    COLORREF bkColor_ = 0xFFFFFF, textColor_ = 0;
    DWORD windowExt_ = MAKELONG(1, 1), windowOrg_ = 0, viewportExt_ = MAKELONG(1, 1),
          viewportOrg_ = 0, position_ = 0;
};

// Without arguments the line is the bare name, with no space after it. The result is TRUE so that
// drawing methods can return it directly.
inline BOOL SpyDC::call(const char* name, std::initializer_list<int> args) {
    std::string line = name;
    for (int a : args) {
        line += ' ';
        line += std::to_string(a);
    }
    log_->push_back(line);
    return TRUE;
}

// Points are logged as "x,y" pairs, as in "Polyline 1,2 3,4"; with n of 0 only the name is logged.
inline BOOL SpyDC::points(const char* name, const POINT* p, int n) {
    std::string line = name;
    for (int i = 0; i < n; ++i) {
        line += ' ';
        line += std::to_string(p[i].x);
        line += ',';
        line += std::to_string(p[i].y);
    }
    log_->push_back(line);
    return TRUE;
}

// Gives "?" for a handle that the lookup does not find. Whatever is neither a pen nor a font is
// described as a brush, so a new object kind needs its own branch here and in selectObject. A
// solid red pen of width 1 reads "pen 0 1 255".
inline std::string describe(HGDIOBJ object) {
    const gdi::GdiObject* o = gdi::lookupObject(object);
    if (o == nullptr) return "?";
    if (o->kind == gdi::ObjectKind::Pen) {
        return "pen " + std::to_string(o->pen.lopnStyle) + " " +
               std::to_string(o->pen.lopnWidth.x) + " " + std::to_string(o->pen.lopnColor);
    }
    if (o->kind == gdi::ObjectKind::Font) {
        const LOGFONT& f = o->font;
        return "font " + std::to_string(f.lfHeight) + " " + std::to_string(f.lfWeight) + " " +
               std::to_string(f.lfItalic) + " " + f.lfFaceName;
    }
    return "brush " + std::to_string(o->brush.lbStyle) + " " + std::to_string(o->brush.lbColor);
}

inline HGDIOBJ SpyDC::selectObject(HGDIOBJ object) {
    const gdi::GdiObject* o = gdi::lookupObject(object);
    // An unknown handle leaves both the log and the selected objects as they were.
    if (o == nullptr) return 0;
    log_->push_back("SelectObject " + describe(object));
    // Each kind has its own slot, so selecting a pen returns the previous pen and leaves brush and
    // font alone. The first selection of a kind returns 0.
    HGDIOBJ& slot = o->kind == gdi::ObjectKind::Pen    ? pen
                    : o->kind == gdi::ObjectKind::Font ? font
                                                       : brush;
    const HGDIOBJ old = slot;
    slot = object;
    return old;
}

// Builds a metafile record by record: parameters as the words of the file.
class WmfBuilder {
public:
    WmfBuilder& record(uint16_t function, std::vector<uint16_t> params) {
        // The size counts 16-bit words, including its own two and the function word: two
        // parameters give 5. The parameters are written as passed, so the caller must put them in
        // file order.
        const auto size = static_cast<uint32_t>(3 + params.size());
        words_.push_back(static_cast<uint16_t>(size));
        words_.push_back(static_cast<uint16_t>(size >> 16));
        words_.push_back(function);
        words_.insert(words_.end(), params.begin(), params.end());
        if (size > maxRecord_) maxRecord_ = size;
        return *this;
    }
    // Raw words, to make records that lie about their size.
    WmfBuilder& raw(std::vector<uint16_t> words) {
        // These words count towards the file size but do not change the largest record size in the
        // header.
        words_.insert(words_.end(), words.begin(), words.end());
        return *this;
    }
    // Can be called repeatedly, as it works on a copy. No end record is added, so a test that
    // wants one must append it, and the object count is written as passed, not worked out from the
    // records.
    std::vector<uint8_t> bytes(uint16_t type = 1, uint16_t objects = 4) const {
        std::vector<uint16_t> all = {type, 9, 0x0300, 0, 0, objects, 0, 0, 0};
        all.insert(all.end(), words_.begin(), words_.end());
        // The file size is in words and includes the nine header words, so a builder without
        // records gives 9. Sizes are stored low word first.
        const auto size = static_cast<uint32_t>(all.size());
        all[3] = static_cast<uint16_t>(size);
        all[4] = static_cast<uint16_t>(size >> 16);
        all[6] = static_cast<uint16_t>(maxRecord_);
        all[7] = static_cast<uint16_t>(maxRecord_ >> 16);
        std::vector<uint8_t> out;
        for (uint16_t w : all) {
            // Splitting by shifts writes the low byte first whatever the byte order of the host.
            out.push_back(static_cast<uint8_t>(w));
            out.push_back(static_cast<uint8_t>(w >> 8));
        }
        return out;
    }

private:
    std::vector<uint16_t> words_;
    // Three words is the size of a record without parameters, the smallest there is.
    uint32_t maxRecord_ = 3;
};

// The bytes as 16-bit words, for comparing against a listing.
inline std::vector<uint16_t> words(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> out;
    // A last odd byte is dropped: five bytes give two words.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(uint16_t(bytes[i] | bytes[i + 1] << 8));
    return out;
}

// Split a colour into the two words a record holds, low word first: RGB(1, 2, 3) gives 0x0201 and
// 0x0003.
inline uint16_t lo(COLORREF c) { return static_cast<uint16_t>(c); }
inline uint16_t hi(COLORREF c) { return static_cast<uint16_t>(c >> 16); }

}  // namespace metafile_test
