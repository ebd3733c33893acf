// The GDI calls: each looks its DC up and hands over to it; an unknown
// handle gets 0 (FALSE, or CLR_INVALID for colours) and nothing happens.
#include <memory>

#include "gdi/device_context.h"
#include "gdi/mapping.h"
#include "gdi/raster_dc.h"

using gdi::DeviceContext;
using gdi::lookupDC;

namespace {

// Runs f on the DC behind the handle, or returns fallback without calling f. R is deduced from
// fallback alone, which is why callers spell out DWORD{0} or UINT{0}: a plain 0 would make the
// result an int. Lambdas may capture by reference because f has finished when this returns.
template <class R, class F>
R withDC(HDC dc, R fallback, F f) {
    DeviceContext* c = lookupDC(dc);
    return c ? f(*c) : fallback;
}

// The DC's mapping as its getters report it.
gdi::Mapping mappingOf(const DeviceContext& c) {
    gdi::Mapping m;
    // The getters pack x into the low word and y into the high word. The cast to int16_t brings
    // the sign back: a low word of 0xFFF6 becomes -10, where LOWORD alone would give 65526.
    m.windowOrgX = static_cast<int16_t>(LOWORD(c.windowOrg()));
    m.windowOrgY = static_cast<int16_t>(HIWORD(c.windowOrg()));
    m.windowExtX = static_cast<int16_t>(LOWORD(c.windowExt()));
    m.windowExtY = static_cast<int16_t>(HIWORD(c.windowExt()));
    m.viewportOrgX = static_cast<int16_t>(LOWORD(c.viewportOrg()));
    m.viewportOrgY = static_cast<int16_t>(HIWORD(c.viewportOrg()));
    m.viewportExtX = static_cast<int16_t>(LOWORD(c.viewportExt()));
    m.viewportExtY = static_cast<int16_t>(HIWORD(c.viewportExt()));
    // With a zero window extent the factors stay uncomputed, so a caller must test the extents
    // before converting, as mapPoints does.
    if (m.windowExtX && m.windowExtY) m.updateFactors();
    return m;
}

// Shared body of LPtoDP and DPtoLP, converting the array in place. All checks come before the
// first write, so a FALSE result leaves the points as they were. A count of 0 succeeds, but still
// needs a non-null array and nonzero extents.
template <class Map>
BOOL mapPoints(HDC dc, POINT* points, int count, Map map) {
    DeviceContext* c = lookupDC(dc);
    if (!c || !points || count < 0) return FALSE;
    // One snapshot serves the whole array. It is built afresh on each call, so changes made to the
    // DC between calls are picked up.
    const gdi::Mapping m = mappingOf(*c);
    if (m.windowExtX == 0 || m.windowExtY == 0 || m.viewportExtX == 0 || m.viewportExtY == 0)
        return FALSE;
    for (int i = 0; i < count; ++i) map(m, points[i]);
    return TRUE;
}

}  // namespace

// Mapping modes are numbered from 1 (MM_TEXT), so 0 cannot be mistaken for a mode.
int SetMapMode(HDC dc, int mode) {
    return withDC(dc, 0, [&](DeviceContext& c) { return c.setMapMode(mode); });
}
int GetMapMode(HDC dc) {
    return withDC(dc, 0, [](DeviceContext& c) { return c.mapMode(); });
}
DWORD SetWindowExt(HDC dc, int x, int y) {
    return withDC(dc, DWORD{0}, [&](DeviceContext& c) { return c.setWindowExt(x, y); });
}
DWORD SetWindowOrg(HDC dc, int x, int y) {
    return withDC(dc, DWORD{0}, [&](DeviceContext& c) { return c.setWindowOrg(x, y); });
}
DWORD SetViewportExt(HDC dc, int x, int y) {
    return withDC(dc, DWORD{0}, [&](DeviceContext& c) { return c.setViewportExt(x, y); });
}
DWORD SetViewportOrg(HDC dc, int x, int y) {
    return withDC(dc, DWORD{0}, [&](DeviceContext& c) { return c.setViewportOrg(x, y); });
}
DWORD GetWindowExt(HDC dc) {
    return withDC(dc, DWORD{0}, [](DeviceContext& c) { return c.windowExt(); });
}
// The value is packed as mappingOf unpacks it, x low and y high. An origin of (0, 0) therefore
// reads the same as the 0 for an unknown handle.
DWORD GetWindowOrg(HDC dc) {
    return withDC(dc, DWORD{0}, [](DeviceContext& c) { return c.windowOrg(); });
}
DWORD GetViewportExt(HDC dc) {
    return withDC(dc, DWORD{0}, [](DeviceContext& c) { return c.viewportExt(); });
}
DWORD GetViewportOrg(HDC dc) {
    return withDC(dc, DWORD{0}, [](DeviceContext& c) { return c.viewportOrg(); });
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
    return mapPoints(dc, points, count, [](const gdi::Mapping& m, POINT& p) {
        // Both coordinates are computed from the old point before p is overwritten, and each
        // passes through clamp16.
        p = POINT{gdi::clamp16(m.toDeviceX(p.x)), gdi::clamp16(m.toDeviceY(p.y))};
    });
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
    return mapPoints(dc, points, count, [](const gdi::Mapping& m, POINT& p) {
        p = POINT{gdi::clamp16(m.toLogicalX(p.x)), gdi::clamp16(m.toLogicalY(p.y))};
    });
}

DWORD MoveTo(HDC dc, int x, int y) {
    return withDC(dc, DWORD{0}, [&](DeviceContext& c) { return c.moveTo(x, y); });
}
BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* c = lookupDC(dc);
    return c ? c->lineTo(x, y) : FALSE;
}
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return withDC(dc, FALSE,
                  [&](DeviceContext& c) { return c.rectangle(left, top, right, bottom); });
}
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return withDC(dc, FALSE, [&](DeviceContext& c) { return c.ellipse(left, top, right, bottom); });
}
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
    return withDC(dc, FALSE, [&](DeviceContext& c) {
        return c.arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    });
}
BOOL Polyline(HDC dc, const POINT* points, int count) {
    return withDC(dc, FALSE, [&](DeviceContext& c) { return c.polyline(points, count); });
}
BOOL Polygon(HDC dc, const POINT* points, int count) {
    return withDC(dc, FALSE, [&](DeviceContext& c) { return c.polygon(points, count); });
}
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    // The result is a region kind, so failure is ERROR and not NULLREGION, which would report an
    // empty clip region.
    return withDC(dc, ERROR,
                  [&](DeviceContext& c) { return c.intersectClip(left, top, right, bottom); });
}
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return withDC(dc, ERROR,
                  [&](DeviceContext& c) { return c.excludeClip(left, top, right, bottom); });
}
BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons) {
    if (!points || !counts || polygons < 1) return FALSE;
    // Every count is checked before anything is drawn, so one bad polygon refuses the whole call:
    // counts of {4, 1} draw nothing, not even the first polygon.
    for (int i = 0; i < polygons; ++i)
        if (counts[i] < 2) return FALSE;
    return withDC(dc, FALSE, [&](DeviceContext& c) {
        // The points of all polygons lie back to back in one array, and the counts divide it: {4,
        // 3} takes points 0 to 3, then 4 to 6. The earlier test for polygons < 1 keeps a negative
        // number out of the cast to size_t.
        return c.polyPolygon(points, std::span<const int>(counts, static_cast<size_t>(polygons)));
    });
}
// Colour calls fail with CLR_INVALID because 0 is a real colour, black.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    return withDC(dc, CLR_INVALID, [&](DeviceContext& c) { return c.setPixel(x, y, color); });
}
COLORREF GetPixel(HDC dc, int x, int y) {
    return withDC(dc, CLR_INVALID, [&](DeviceContext& c) { return c.getPixel(x, y); });
}
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!rect) return 0;
    return withDC(dc, 0, [&](DeviceContext& c) { return c.fillRect(*rect, brush); });
}
void DrawFocusRect(HDC dc, const RECT* rect) {
    // There is no result to fall back on, and withDC needs one, so the lookup is made here.
    if (DeviceContext* c = lookupDC(dc); c && rect) c->drawFocusRect(*rect);
}
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    return withDC(dc, FALSE, [&](DeviceContext& c) { return c.textOut(x, y, text, count); });
}
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx) {
    // Null text is accepted only with a count of 0, which lets a caller pass a rectangle and no
    // characters. The view then gets an empty literal in place of the null pointer. Its length
    // comes from count, so the text needs no terminating zero.
    if (!text && count > 0) return FALSE;
    return withDC(dc, FALSE, [&](DeviceContext& c) {
        return c.extTextOut(x, y, options, rect, std::string_view(text ? text : "", count), dx);
    });
}
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
    if (!rect) return 0;
    return withDC(dc, 0, [&](DeviceContext& c) { return c.drawText(text, count, *rect, format); });
}
DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
    return withDC(dc, DWORD{0}, [&](DeviceContext& c) { return c.textExtent(text, count); });
}
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    // Tested before the lookup because the lambda dereferences the pointer. With an unknown handle
    // the caller's structure is not written.
    if (!metrics) return FALSE;
    return withDC(dc, FALSE, [&](DeviceContext& c) { return c.textMetrics(*metrics); });
}

int SetROP2(HDC dc, int mode) {
    return withDC(dc, 0, [&](DeviceContext& c) { return c.setROP2(mode); });
}
int GetROP2(HDC dc) {
    return withDC(dc, 0, [](DeviceContext& c) { return c.rop2(); });
}
int SetBkMode(HDC dc, int mode) {
    return withDC(dc, 0, [&](DeviceContext& c) { return c.setBkMode(mode); });
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    return withDC(dc, CLR_INVALID, [&](DeviceContext& c) { return c.setBkColor(color); });
}
COLORREF SetTextColor(HDC dc, COLORREF color) {
    return withDC(dc, CLR_INVALID, [&](DeviceContext& c) { return c.setTextColor(color); });
}
int SetPolyFillMode(HDC dc, int mode) {
    return withDC(dc, 0, [&](DeviceContext& c) { return c.setPolyFillMode(mode); });
}
UINT SetTextAlign(HDC dc, UINT align) {
    // 0 is also TA_LEFT | TA_TOP, an ordinary alignment, so this result alone does not tell a
    // caller that the handle was unknown.
    return withDC(dc, UINT{0}, [&](DeviceContext& c) { return c.setTextAlign(align); });
}
UINT GetTextAlign(HDC dc) {
    return withDC(dc, UINT{0}, [](DeviceContext& c) { return c.textAlign(); });
}
int SaveDC(HDC dc) {
    return withDC(dc, 0, [](DeviceContext& c) { return c.saveDC(); });
}
BOOL RestoreDC(HDC dc, int saved) {
    return withDC(dc, FALSE, [&](DeviceContext& c) { return c.restoreDC(saved); });
}
int GetDeviceCaps(HDC dc, int index) {
    return withDC(dc, 0, [&](DeviceContext& c) { return c.deviceCaps(index); });
}
// The DC only has to exist. Masking clears the top byte, so 0x02123456 gives 0x00123456, and a
// successful result can never equal CLR_INVALID, whose top byte is set.
COLORREF GetNearestColor(HDC dc, COLORREF color) {
    // Every device here shows true colour: the nearest colour is the colour.
    return withDC(dc, CLR_INVALID, [&](DeviceContext&) { return color & 0x00FFFFFF; });
}

HDC CreateCompatibleDC(HDC dc) {
    // Memory DCs are always compatible with the display (dc 0).
    if (dc && !lookupDC(dc)) return 0;
    // The dc argument is only validated; nothing is copied from it into the new DC. Ownership
    // moves to the registry, and the caller keeps just the handle, to be given back through
    // DeleteDC.
    return gdi::registerDC(std::make_unique<gdi::RasterDC>());
}

BOOL DeleteDC(HDC dc) { return gdi::unregisterDC(dc) ? TRUE : FALSE; }

// Both handles must resolve, even for a raster operation that reads no source, such as PATCOPY.
// The destination does the work and receives the source by reference. When both handles are the
// same, it is handed itself, so bitBlt has to expect overlapping areas.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    DeviceContext* d = lookupDC(dest);
    DeviceContext* s = lookupDC(src);
    if (!d || !s) return FALSE;
    return d->bitBlt(x, y, width, height, *s, xSrc, ySrc, rop);
}
