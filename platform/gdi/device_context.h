// The device-context interface behind an HDC. Raster, metafile and other
// device contexts implement it; the API functions look the DC up and call
// the matching member.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "kernel/handle_table.h"
#include "win16/gdi.h"

namespace gdi {

struct Bitmap;
struct GdiObject;

// A bitmap's part stretched over a rectangle.
struct Stretch {
    int x, y, width, height;              // logical; negative sizes mirror
    int xSrc, ySrc, widthSrc, heightSrc;  // bitmap pixels from its top row
};

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual int setMapMode(int mode) = 0;
    virtual int mapMode() const = 0;
    virtual DWORD setWindowExt(int x, int y) = 0;
    virtual DWORD setWindowOrg(int x, int y) = 0;
    virtual DWORD setViewportExt(int x, int y) = 0;
    virtual DWORD setViewportOrg(int x, int y) = 0;
    virtual DWORD windowExt() const = 0;
    virtual DWORD windowOrg() const = 0;
    virtual DWORD viewportExt() const = 0;
    virtual DWORD viewportOrg() const = 0;

    virtual HGDIOBJ selectObject(HGDIOBJ object) = 0;
    // Called by DeleteObject before the object goes away, on the DCs it
    // was selected into and on those told of every deletion.
    virtual void objectDeleted(HGDIOBJ /*object*/) {}
    // A DC that gathers strokes ends them at any object's deletion, so it
    // is told of every one, selected into it or not.
    virtual bool toldOfEveryDeletion() const { return false; }

    virtual DWORD moveTo(int x, int y) = 0;
    virtual BOOL lineTo(int x, int y) = 0;
    virtual BOOL rectangle(int left, int top, int right, int bottom) = 0;
    virtual BOOL ellipse(int left, int top, int right, int bottom) = 0;
    virtual BOOL arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                     int yEnd) = 0;
    virtual BOOL polyline(const POINT* points, int count) = 0;
    virtual BOOL polygon(const POINT* points, int count) = 0;
    // `counts` holds each polygon's number of points (each at least 2).
    virtual BOOL polyPolygon(const POINT* points, std::span<const int> counts) = 0;
    virtual BOOL textOut(int x, int y, const char* text, int count) = 0;
    // Text in the selected font by the alignment; `dx` is null or holds one
    // advance per character. The default, for devices that only record,
    // is a plain TextOut.
    virtual BOOL extTextOut(int x, int y, UINT /*options*/, const RECT* /*rect*/,
                            std::string_view text, const int* /*dx*/) {
        return textOut(x, y, text.data(), static_cast<int>(text.size()));
    }
    virtual COLORREF setPixel(int x, int y, COLORREF color) = 0;
    virtual COLORREF getPixel(int x, int y) = 0;
    virtual int fillRect(const RECT& rect, HBRUSH brush) = 0;

    virtual int setROP2(int mode) = 0;
    virtual int rop2() const = 0;
    virtual int setBkMode(int mode) = 0;
    virtual COLORREF setBkColor(COLORREF color) = 0;
    virtual COLORREF setTextColor(COLORREF color) = 0;
    virtual int setPolyFillMode(int mode) = 0;
    // Devices that keep no text alignment answer 0 (left, top).
    virtual UINT setTextAlign(UINT /*align*/) { return 0; }
    virtual UINT textAlign() const { return 0; }
    // IntersectClipRect; devices without a clip of their own answer ERROR.
    virtual int intersectClip(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {
        return ERROR;
    }
    // ExcludeClipRect, likewise.
    virtual int excludeClip(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {
        return ERROR;
    }
    virtual int saveDC() = 0;
    virtual BOOL restoreDC(int saved) = 0;

    virtual int deviceCaps(int index) const = 0;

    // A picture played onto the screen must be done by `deadline`: drawing
    // whose work grows beyond its size in the record (a polygon's fill over
    // many rows, a long path) stops there. nullopt lifts it. Devices that
    // only record, or print, ignore it.
    virtual void setDeadline(std::optional<std::chrono::steady_clock::time_point> /*deadline*/) {}

    // Text in the system font (the only font). The defaults measure with it
    // and lay DrawText out in TextOut calls, so a recording DC gets the
    // same lines a raster DC draws.
    virtual BOOL textMetrics(TEXTMETRIC& metrics);
    virtual DWORD textExtent(const char* text, int count);
    virtual int drawText(const char* text, int count, RECT& rect, UINT format);
    // One line of DrawText at (x, y): `underlines` are the indices of the
    // characters to underline, `clip` the rectangle to stay in (nullptr
    // with DT_NOCLIP). The default is a plain TextOut.
    virtual void drawTextLine(int x, int y, std::string_view text, std::span<const int> underlines,
                              const RECT* clip);
    // The dotted XOR frame of a focus rectangle; nothing on devices without pixels.
    virtual void drawFocusRect(const RECT& /*rect*/) {}
    // Copies the bitmap's part over the rectangle (SRCCOPY); FALSE on
    // devices that only record.
    virtual BOOL stretchBitmap(const Bitmap& /*bitmap*/, const Stretch& /*s*/) { return FALSE; }
    // A comment record (MFCOMMENT) of a metafile played here; devices that
    // keep no such notes ignore it.
    virtual void metafileComment(std::span<const uint8_t> /*bytes*/) {}
    // Copies pixels from `source`; FALSE where either side has no pixels.
    virtual BOOL bitBlt(int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                        DeviceContext& /*source*/, int /*xSrc*/, int /*ySrc*/, DWORD /*rop*/) {
        return FALSE;
    }
};

// Gives the DC a handle; the table owns it until DeleteDC or CloseMetaFile.
HDC registerDC(std::unique_ptr<DeviceContext> dc);
namespace detail {
extern kernel::HandleTable<DeviceContext> dcTable;
}
// nullptr for an unknown handle. Inline: every stroke looks its DC up.
inline DeviceContext* lookupDC(HDC dc) { return detail::dcTable.find(dc); }
// Removes the DC from the table and hands it back (CloseMetaFile uses this).
std::unique_ptr<DeviceContext> unregisterDC(HDC dc);
// Tells the live DCs that `object` (described by `o`) was selected into,
// and those told of every deletion, that it is about to be deleted.
void notifyObjectDeleted(HGDIOBJ object, const GdiObject& o);

}  // namespace gdi
