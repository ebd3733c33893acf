// Appends metafile records to a byte buffer: one small method per record
// kind, each storing its parameters in reverse order of the call, as the
// format wants. Coordinates keep their low 16 bits.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "gdi/metafile_format.h"
#include "gdi/wmf_records.h"
#include "win16/gdi.h"

namespace gdi {

class MetafileWriter {
public:
    MetafileWriter();

    void setWindowExt(int x, int y) { record(wmf::META_SETWINDOWEXT, {y, x}); }
    void setWindowOrg(int x, int y) { record(wmf::META_SETWINDOWORG, {y, x}); }
    void setViewportExt(int x, int y) { record(wmf::META_SETVIEWPORTEXT, {y, x}); }
    void setViewportOrg(int x, int y) { record(wmf::META_SETVIEWPORTORG, {y, x}); }
    void setMapMode(int mode) { record(wmf::META_SETMAPMODE, {mode}); }
    void setBkMode(int mode) { record(wmf::META_SETBKMODE, {mode}); }
    void setROP2(int mode) { record(wmf::META_SETROP2, {mode}); }
    void setPolyFillMode(int mode) { record(wmf::META_SETPOLYFILLMODE, {mode}); }
    void setBkColor(COLORREF color) { recordColor(wmf::META_SETBKCOLOR, color, {}); }
    void setTextColor(COLORREF color) { recordColor(wmf::META_SETTEXTCOLOR, color, {}); }
    void saveDC() { record(wmf::META_SAVEDC, {}); }
    void intersectClip(int l, int t, int r, int b) {
        record(wmf::META_INTERSECTCLIPRECT, {b, r, t, l});
    }
    void excludeClip(int l, int t, int r, int b) {
        record(wmf::META_EXCLUDECLIPRECT, {b, r, t, l});
    }
    void restoreDC(int saved) { record(wmf::META_RESTOREDC, {saved}); }

    void createPen(const LOGPEN& pen);
    void createBrush(const LOGBRUSH& brush);
    void selectObject(int slot) { record(wmf::META_SELECTOBJECT, {slot}); }
    void deleteObject(int slot) { record(wmf::META_DELETEOBJECT, {slot}); }

    void moveTo(int x, int y) { record(wmf::META_MOVETO, {y, x}); }
    void lineTo(int x, int y) { record(wmf::META_LINETO, {y, x}); }
    void rectangle(int l, int t, int r, int b) { record(wmf::META_RECTANGLE, {b, r, t, l}); }
    void ellipse(int l, int t, int r, int b) { record(wmf::META_ELLIPSE, {b, r, t, l}); }
    void arc(int l, int t, int r, int b, int xStart, int yStart, int xEnd, int yEnd) {
        record(wmf::META_ARC, {yEnd, xEnd, yStart, xStart, b, r, t, l});
    }
    void setPixel(int x, int y, COLORREF color) { recordColor(wmf::META_SETPIXEL, color, {y, x}); }
    void polyline(const POINT* points, int count) {
        recordPoints(wmf::META_POLYLINE, points, count);
    }
    void polygon(const POINT* points, int count) { recordPoints(wmf::META_POLYGON, points, count); }
    void polyPolygon(const POINT* points, std::span<const int> counts);
    void textOut(int x, int y, const char* text, int count);
    // A comment escape carrying `text`.
    void comment(std::string_view text);

    // Another metafile's record as it is.
    void copy(const wmf::Record& record);
    // Another metafile's records as they are, not looked into.
    void append(std::span<const uint8_t> records);

    // Where the next record goes, from the metafile's start.
    size_t size() const { return used_; }

    // Room for a picture of about `bytes` in all, made at once where it is
    // known ahead, so that the records are never copied as they grow.
    void reserve(size_t bytes);

    // Appends the end record, fills in the header and hands the bytes over.
    std::vector<uint8_t> finish(uint16_t mostObjects);
    // Hands the records over behind a copy of `header`, that of the metafile
    // they remake (its end record among them): its size put right and its
    // largest record the larger of `largestAtLeast` and the largest written.
    std::vector<uint8_t> finishAs(std::span<const uint8_t> header, uint32_t largestAtLeast);

private:
    // Room for one record; returns where its parameters go.
    uint8_t* beginRecord(uint16_t function, size_t parameterWords) {
        const auto words = static_cast<uint32_t>(wmf::kRecordHeaderWords + parameterWords);
        if (words > maxRecordWords_) maxRecordWords_ = words;
        const size_t bytes = size_t{words} * 2;
        if (bytes_.size() - used_ < bytes) grow(bytes);
        uint8_t* p = bytes_.data() + used_;
        used_ += bytes;
        wmf::putDword(p, words);
        wmf::putWord(p + 4, function);
        return p + 6;
    }
    // One parameter word (its low 16 bits), then past it.
    static void putInt(uint8_t*& p, int value) {
        wmf::putWord(p, static_cast<uint16_t>(value));
        p += 2;
    }
    void record(uint16_t function, std::initializer_list<int> parameters) {
        uint8_t* p = beginRecord(function, parameters.size());
        for (int v : parameters) putInt(p, v);
    }
    // At least `bytes` more beyond the records.
    void grow(size_t bytes);
    // The records into a block of at least `capacity` bytes, asked for in
    // huge pages from `hugeFrom` huge pages on.
    void move(size_t capacity, size_t hugeFrom);
    // The header's size and largest record from the records, then the bytes.
    std::vector<uint8_t> handOver(uint32_t largestAtLeast);
    void recordColor(uint16_t function, COLORREF color, std::initializer_list<int> after);
    void recordPoints(uint16_t function, const POINT* points, int count);

    // The records fill bytes_ up to used_; the rest is room made ahead, a
    // little at a time, so that no page is touched long before it is written.
    std::vector<uint8_t> bytes_;
    size_t used_ = 0;
    uint32_t maxRecordWords_ = 0;
};

}  // namespace gdi
