/*
 * Keeps the drawing state that devices share and tells the derived device when it changes. Most
 * setters follow one pattern: refuse bad input, call beforeStateChange so that gathered drawing
 * comes out under the old state, change state_, then call stateChanged so that derived data is
 * worked out again. Pen and brush data are copied into the state beside their handles, and the two
 * must change together. saveDC and restoreDC copy whole states to and from a stack, and
 * objectDeleted goes through that stack too.
 */
#include "gdi/basic_dc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gdi/objects.h"

namespace gdi {

// Starts with stock objects, so penInfo and brushInfo are valid before anything is selected. The
// bitmap stays 0 here.
BasicDC::BasicDC() {
    state_.pen = GetStockObject(BLACK_PEN);
    state_.brush = GetStockObject(WHITE_BRUSH);
    state_.font = GetStockObject(SYSTEM_FONT);
    state_.penInfo = lookupObject(state_.pen)->pen;
    state_.brushInfo = lookupObject(state_.brush)->brush;
}

int BasicDC::setMapMode(int mode) {
    beforeStateChange();
    const int previous = state_.mapping.setMode(mode, metrics());
    // A previous mode of 0 means the mapping refused the new one, so nothing is worked out again.
    if (previous) stateChanged();
    return previous;
}

DWORD BasicDC::setWindowExt(int x, int y) {
    beforeStateChange();
    // Read before the mapping overwrites it. A refused extent returns 0 and skips stateChanged.
    const DWORD previous = windowExt();
    if (!state_.mapping.setWindowExt(x, y, metrics())) return 0;
    stateChanged();
    return previous;
}

DWORD BasicDC::setViewportExt(int x, int y) {
    beforeStateChange();
    const DWORD previous = viewportExt();
    if (!state_.mapping.setViewportExt(x, y, metrics())) return 0;
    stateChanged();
    return previous;
}

// Member pointers choose the window's or the viewport's origin, so both setters share one order of
// steps: pack the old point, store the new one, notify.
DWORD BasicDC::setOrigin(int32_t Mapping::*orgX, int32_t Mapping::*orgY, int x, int y) {
    beforeStateChange();
    const DWORD previous = packPoint(state_.mapping.*orgX, state_.mapping.*orgY);
    state_.mapping.*orgX = x;
    state_.mapping.*orgY = y;
    stateChanged();
    return previous;
}

DWORD BasicDC::setWindowOrg(int x, int y) {
    return setOrigin(&Mapping::windowOrgX, &Mapping::windowOrgY, x, y);
}

DWORD BasicDC::setViewportOrg(int x, int y) {
    return setOrigin(&Mapping::viewportOrgX, &Mapping::viewportOrgY, x, y);
}

DWORD BasicDC::windowExt() const {
    return packPoint(state_.mapping.windowExtX, state_.mapping.windowExtY);
}
DWORD BasicDC::windowOrg() const {
    return packPoint(state_.mapping.windowOrgX, state_.mapping.windowOrgY);
}
DWORD BasicDC::viewportExt() const {
    return packPoint(state_.mapping.viewportExtX, state_.mapping.viewportExtY);
}
DWORD BasicDC::viewportOrg() const {
    return packPoint(state_.mapping.viewportOrgX, state_.mapping.viewportOrgY);
}

HGDIOBJ BasicDC::selectObject(HGDIOBJ object) {
    const GdiObject* o = lookupObject(object);
    if (!o) return 0;
    // Both refusals come before beforeStateChange, so a failed selection does not break up a run
    // of gathered lines.
    if (o->kind == ObjectKind::Bitmap && !acceptsBitmaps()) return 0;
    beforeStateChange();
    HGDIOBJ previous = 0;
    switch (o->kind) {
        case ObjectKind::Pen:
            // Pens are selected by the thousand (a map's dots): only what
            // depends on the pen is worked out again.
            previous = std::exchange(state_.pen, object);
            state_.penInfo = o->pen;
            // Returns without reaching the stateChanged below, since penChanged calls it by
            // default and the work would be done twice.
            penChanged();
            return previous;
        case ObjectKind::Brush:
            previous = std::exchange(state_.brush, object);
            state_.brushInfo = o->brush;
            break;
        // No font data is copied into the state; selectedFont looks the handle up when it is
        // needed.
        case ObjectKind::Font: previous = std::exchange(state_.font, object); break;
        case ObjectKind::Bitmap: previous = std::exchange(state_.bitmap, object); break;
    }
    stateChanged();
    return previous;
}

void BasicDC::objectDeleted(HGDIOBJ object) {
    // A deleted object falls back to its default in this state and in every
    // saved one, so no state ever refers to a dead (or reused) handle.
    // Strokes gathered so far end here as ever; the state is worked out
    // again only where the object was in it (objects die by the thousand).
    beforeStateChange();
    // Whether the state held the object.
    auto forget = [object](DcState& s) {
        const bool held =
            s.pen == object || s.brush == object || s.font == object || s.bitmap == object;
        if (s.pen == object) {
            s.pen = GetStockObject(BLACK_PEN);
            s.penInfo = lookupObject(s.pen)->pen;
        }
        if (s.brush == object) {
            s.brush = GetStockObject(WHITE_BRUSH);
            s.brushInfo = lookupObject(s.brush)->brush;
        }
        if (s.font == object) s.font = GetStockObject(SYSTEM_FONT);
        if (s.bitmap == object) s.bitmap = defaultBitmap();
        return held;
    };
    const bool current = forget(state_);
    // The answers for saved states are ignored: nothing draws from them until restoreDC brings one
    // back, and that calls stateChanged itself.
    for (DcState& s : saved_) forget(s);
    if (current) stateChanged();
}

int BasicDC::setROP2(int mode) {
    // 0 is no valid mode, so it can report the refusal.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    beforeStateChange();
    const int previous = std::exchange(state_.rop2, mode);
    stateChanged();
    return previous;
}

int BasicDC::setBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    beforeStateChange();
    const int previous = std::exchange(state_.bkMode, mode);
    stateChanged();
    return previous;
}

COLORREF BasicDC::setBkColor(COLORREF color) {
    beforeStateChange();
    // The mask drops the high byte, so 0x02FF8040 is stored, and later returned, as 0xFF8040.
    const COLORREF previous = std::exchange(state_.bkColor, color & 0xFFFFFF);
    stateChanged();
    return previous;
}

// The text colour, the polygon fill mode and the text alignment change without calling the hooks.
// A derived device must read them from the state when it draws, not cache them.
COLORREF BasicDC::setTextColor(COLORREF color) {
    return std::exchange(state_.textColor, color & 0xFFFFFF);
}

int BasicDC::setPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return std::exchange(state_.polyFillMode, mode);
}

UINT BasicDC::setTextAlign(UINT align) {
    // TA_CENTER contains the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit, so the mask keeps
    // each of these alignments and drops other flags.
    return std::exchange(state_.textAlign, align & (TA_UPDATECP | TA_CENTER | TA_BASELINE));
}

// A handle that no longer leads to a font also gives nullptr, and is then treated as the system
// font.
const LOGFONT* BasicDC::selectedFont() const {
    if (state_.font == GetStockObject(SYSTEM_FONT)) return nullptr;
    const GdiObject* o = lookupObject(state_.font);
    return o && o->kind == ObjectKind::Font ? &o->font : nullptr;
}

void BasicDC::advanceCurrentPosition(double deviceAdvance) {
    if (!(state_.textAlign & TA_UPDATECP)) return;
    // TA_CENTER is a two-bit field: left is 0, right 2, centre 6. The masked value has to be
    // compared whole, as testing for a bit would mistake right for centre. Centred text leaves the
    // position alone.
    const UINT horizontal = state_.textAlign & TA_CENTER;
    if (horizontal == TA_CENTER) return;
    const Mapping& m = state_.mapping;
    // An advance is a distance, so the extents' ratio converts it and the origins play no part.
    // With a window extent of 100 over a viewport of 200, 30 pixels become 15 units.
    const double logical = deviceAdvance * m.windowExtX / m.viewportExtX;
    state_.currentX +=
        static_cast<int32_t>(std::lround(horizontal == TA_RIGHT ? -logical : logical));
}

int BasicDC::intersectClip(int left, int top, int right, int bottom) {
    beforeStateChange();
    // The clip is kept in device units, so later mapping changes do not move it. The mapping may
    // flip an axis, hence the sorting of the edges below.
    const int64_t x0 = state_.mapping.toDeviceX(left), x1 = state_.mapping.toDeviceX(right);
    const int64_t y0 = state_.mapping.toDeviceY(top), y1 = state_.mapping.toDeviceY(bottom);
    DcState::Clip& c = state_.clip;
    const int64_t l = std::min(x0, x1), r = std::max(x0, x1);
    const int64_t t = std::min(y0, y1), b = std::max(y0, y1);
    if (c.clipped) {
        // Edges can only move inwards. Clipping 0..10 by 20..30 gives left 20 and right 10; such a
        // crossed pair means empty, and further intersections keep it so.
        c.left = std::max(c.left, l);
        c.top = std::max(c.top, t);
        c.right = std::min(c.right, r);
        c.bottom = std::min(c.bottom, b);
    } else {
        c = {true, l, t, r, b};
    }
    stateChanged();
    return c.left < c.right && c.top < c.bottom ? SIMPLEREGION : NULLREGION;
}

// Calls no hook of its own: setClip does so when the clip really changes, and the other outcomes
// leave gathered lines unbroken.
int BasicDC::excludeClip(int left, int top, int right, int bottom) {
    DcState::Clip& c = state_.clip;
    const int64_t x0 = state_.mapping.toDeviceX(left), x1 = state_.mapping.toDeviceX(right);
    const int64_t y0 = state_.mapping.toDeviceY(top), y1 = state_.mapping.toDeviceY(bottom);
    const int64_t l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1),
                  b = std::max(y0, y1);
    // Without a clip there is no rectangle to cut, so the state stays as it is and just the result
    // tells whether the excluded area was empty.
    if (!c.clipped) return l < r && t < b ? COMPLEXREGION : SIMPLEREGION;
    const bool empty = c.left >= c.right || c.top >= c.bottom;
    // Right and bottom edges are exclusive, so rectangles that merely touch do not overlap.
    if (empty || l >= c.right || r <= c.left || t >= c.bottom || b <= c.top || l >= r || t >= b)
        return empty ? NULLREGION : SIMPLEREGION;
    // `across` means the exclusion spans the clip's full width, `down` its full height. One of
    // them is needed for a cut to leave a rectangle.
    const bool across = l <= c.left && r >= c.right, down = t <= c.top && b >= c.bottom;
    DcState::Clip next = c;
    // From a clip of 0..100 both ways, excluding the full width down to 30 moves the top to 30.
    // Excluding all of it moves the top to 100, limited by the bottom, and the clip is empty. A
    // full-width band from 40 to 60 would split it, so no branch applies.
    if (across && t <= c.top)
        next.top = std::min(b, c.bottom);
    else if (across && b >= c.bottom)
        next.bottom = std::max(t, c.top);
    else if (down && l <= c.left)
        next.left = std::min(r, c.right);
    else if (down && r >= c.right)
        next.right = std::max(l, c.left);
    else
        return COMPLEXREGION;
    setClip(next);
    return next.left < next.right && next.top < next.bottom ? SIMPLEREGION : NULLREGION;
}

void BasicDC::setClip(const DcState::Clip& clip) {
    beforeStateChange();
    state_.clip = clip;
    stateChanged();
}

int BasicDC::saveDC() {
    beforeStateChange();
    // Levels count from 1: the first save returns 1, the value restoreDC takes.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

BOOL BasicDC::restoreDC(int saved) {
    const int depth = static_cast<int>(saved_.size());
    // Negative values count back from the newest save: with three saved, -1 is level 3 and -3 is
    // level 1. Both 0 and -4 are refused.
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth) return FALSE;
    beforeStateChange();
    state_ = saved_[static_cast<size_t>(level - 1)];
    // Drops the restored level and those above it: restoring level 2 of 3 leaves one. The state
    // has to be copied out first.
    saved_.resize(static_cast<size_t>(level - 1));
    stateChanged();
    return TRUE;
}

int BasicDC::deviceCaps(int index) const {
    const DeviceMetrics& m = metrics();
    // Pixel aspect in the classic scale, where a square pixel is 36 by 36.
    const double pixelW = static_cast<double>(std::max(1, m.horzSize)) / std::max(1, m.horzRes);
    const double pixelH = static_cast<double>(std::max(1, m.vertSize)) / std::max(1, m.vertRes);
    // The shorter pixel side is scaled to 36. Pixels 0.25 wide and 0.5 high give aspects of 36 and
    // 72, and a rounded diagonal of 80. The lower bound of 1 on sizes and resolutions prevents
    // division by zero.
    const double unit = std::min(pixelW, pixelH) / 36.0;
    const int aspectX = static_cast<int>(std::lround(pixelW / unit));
    const int aspectY = static_cast<int>(std::lround(pixelH / unit));
    switch (index) {
        case DRIVERVERSION: return 0x030A;
        case TECHNOLOGY: return m.technology;
        case HORZSIZE: return m.horzSize;
        case VERTSIZE: return m.vertSize;
        case HORZRES: return m.horzRes;
        case VERTRES: return m.vertRes;
        case LOGPIXELSX: return m.logPixelsX;
        case LOGPIXELSY: return m.logPixelsY;
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case ASPECTX: return aspectX;
        case ASPECTY: return aspectY;
        case ASPECTXY: return static_cast<int>(std::lround(std::hypot(aspectX, aspectY)));
        // RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_BIGFONT
        case RASTERCAPS: return 0x0001 | 0x0008 | 0x0080 | 0x0400;
        default: return 0;
    }
}

}  // namespace gdi
