/*
 * Turns GDI calls on a metafile DC into records instead of drawing. Logical coordinates go to the
 * writer unconverted, while BasicDC keeps the state that supplies previous values and can refuse a
 * setting. Pens and brushes are recorded by slot number, so the slot table here has to evolve
 * exactly as the player's does at playback. CloseMetaFile unregisters the DC, then calls finish()
 * once for the bytes.
 */
#include "gdi/metafile_dc.h"

#include <algorithm>

namespace gdi {
namespace {

constexpr int kMaxCount = 0x7FFF;  // counts are stored in a 16-bit word

}  // namespace

MetafileDC::MetafileDC(std::string diskPath) : diskPath_(std::move(diskPath)) {}

std::vector<uint8_t> MetafileDC::finish() {
    // The peak table size, not the number of creations: create A and B, delete A, create C gives
    // 2, as C reuses A's slot.
    return writer_.finish(static_cast<uint16_t>(std::min<size_t>(mostObjects_, 0xFFFF)));
}

const DeviceMetrics& MetafileDC::metrics() const {
    // Static, so the returned reference outlives the call.
    static const DeviceMetrics none{};
    return none;
}

// Each setter records only what the basic DC accepts.

int MetafileDC::setMapMode(int mode) {
    const int previous = BasicDC::setMapMode(mode);
    // Valid modes start at 1, so a previous mode of 0 can only mean refusal.
    if (previous) writer_.setMapMode(mode);
    return previous;
}

DWORD MetafileDC::setWindowExt(int x, int y) {
    const DWORD previous = BasicDC::setWindowExt(x, y);
    if (previous) writer_.setWindowExt(x, y);
    return previous;
}

DWORD MetafileDC::setWindowOrg(int x, int y) {
    // Recorded without a test: the previous origin (0, 0) packs to 0, so the result cannot tell
    // refusal from success.
    writer_.setWindowOrg(x, y);
    return BasicDC::setWindowOrg(x, y);
}

DWORD MetafileDC::setViewportExt(int x, int y) {
    const DWORD previous = BasicDC::setViewportExt(x, y);
    if (previous) writer_.setViewportExt(x, y);
    return previous;
}

DWORD MetafileDC::setViewportOrg(int x, int y) {
    writer_.setViewportOrg(x, y);
    return BasicDC::setViewportOrg(x, y);
}

int MetafileDC::slotFor(HGDIOBJ object, const GdiObject& description) {
    const auto found = std::find(slots_.begin(), slots_.end(), object);
    if (found != slots_.end()) return static_cast<int>(found - slots_.begin());

    // The lowest free slot, because Player::addObject picks the same one. With slots {A, 0, C} a
    // new object takes 1 on both sides; appending it as 3 would make later records name the wrong
    // slot.
    auto slot = std::find(slots_.begin(), slots_.end(), HGDIOBJ{0});
    if (slot == slots_.end()) slot = slots_.insert(slots_.end(), 0);
    *slot = object;
    mostObjects_ = std::max(mostObjects_, slots_.size());
    if (description.kind == ObjectKind::Pen) {
        writer_.createPen(description.pen);
    } else {
        // Relies on selectObject having turned away every kind but pens and brushes.
        writer_.createBrush(description.brush);
    }
    return static_cast<int>(slot - slots_.begin());
}

// Pens and brushes are recorded; fonts and bitmaps have no place in our
// pictures and are refused.
HGDIOBJ MetafileDC::selectObject(HGDIOBJ object) {
    const GdiObject* description = lookupObject(object);
    if (description == nullptr ||
        (description->kind != ObjectKind::Pen && description->kind != ObjectKind::Brush))
        return 0;
    // slotFor runs first, so a creation record precedes the selection that names its slot.
    writer_.selectObject(slotFor(object, *description));
    return BasicDC::selectObject(object);
}

void MetafileDC::objectDeleted(HGDIOBJ object) {
    BasicDC::objectDeleted(object);
    // 0 marks a free slot, so searching for it would record the deletion of an empty one.
    if (object == 0) return;
    const auto found = std::find(slots_.begin(), slots_.end(), object);
    if (found == slots_.end()) return;
    writer_.deleteObject(static_cast<int>(found - slots_.begin()));
    *found = 0;
}

DWORD MetafileDC::moveTo(int x, int y) {
    writer_.moveTo(x, y);
    return BasicDC::moveTo(x, y);
}

BOOL MetafileDC::lineTo(int x, int y) {
    writer_.lineTo(x, y);
    // Qualified with BasicDC so that the current position advances without a moveTo record being
    // added.
    BasicDC::moveTo(x, y);
    return TRUE;
}

BOOL MetafileDC::rectangle(int left, int top, int right, int bottom) {
    writer_.rectangle(left, top, right, bottom);
    return TRUE;
}

BOOL MetafileDC::ellipse(int left, int top, int right, int bottom) {
    writer_.ellipse(left, top, right, bottom);
    return TRUE;
}

BOOL MetafileDC::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                     int yEnd) {
    writer_.arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    return TRUE;
}

BOOL MetafileDC::polyline(const POINT* points, int count) {
    if (points == nullptr || count < 0 || count > kMaxCount) return FALSE;
    writer_.polyline(points, count);
    return TRUE;
}

BOOL MetafileDC::polygon(const POINT* points, int count) {
    if (points == nullptr || count < 0 || count > kMaxCount) return FALSE;
    writer_.polygon(points, count);
    return TRUE;
}

BOOL MetafileDC::polyPolygon(const POINT* points, std::span<const int> counts) {
    // Words taken by the polygon count, one count per polygon and two per point: a triangle and a
    // square need 1 + 2 + 6 + 8 = 17.
    size_t words = 1 + counts.size();
    for (int n : counts) words += 2 * static_cast<size_t>(n);
    if (counts.size() > kMaxCount || words > 0xFFFF) return FALSE;
    writer_.polyPolygon(points, counts);
    return TRUE;
}

BOOL MetafileDC::textOut(int x, int y, const char* text, int count) {
    if (text == nullptr || count < 0 || count > kMaxCount) return FALSE;
    writer_.textOut(x, y, text, count);
    return TRUE;
}

COLORREF MetafileDC::setPixel(int x, int y, COLORREF color) {
    writer_.setPixel(x, y, color);
    return color;
}

// A picture has no pixels to read, and area fills are not part of it.
COLORREF MetafileDC::getPixel(int, int) { return CLR_INVALID; }
int MetafileDC::fillRect(const RECT&, HBRUSH) { return 0; }

int MetafileDC::setROP2(int mode) {
    const int previous = BasicDC::setROP2(mode);
    if (previous) writer_.setROP2(mode);
    return previous;
}

int MetafileDC::setBkMode(int mode) {
    const int previous = BasicDC::setBkMode(mode);
    if (previous) writer_.setBkMode(mode);
    return previous;
}

COLORREF MetafileDC::setBkColor(COLORREF color) {
    // No test here either, since a previous colour of 0 is plain black.
    writer_.setBkColor(color);
    return BasicDC::setBkColor(color);
}

COLORREF MetafileDC::setTextColor(COLORREF color) {
    writer_.setTextColor(color);
    return BasicDC::setTextColor(color);
}

int MetafileDC::setPolyFillMode(int mode) {
    const int previous = BasicDC::setPolyFillMode(mode);
    if (previous) writer_.setPolyFillMode(mode);
    return previous;
}

int MetafileDC::excludeClip(int left, int top, int right, int bottom) {
    writer_.excludeClip(left, top, right, bottom);
    return BasicDC::excludeClip(left, top, right, bottom);
}

int MetafileDC::intersectClip(int left, int top, int right, int bottom) {
    writer_.intersectClip(left, top, right, bottom);
    return BasicDC::intersectClip(left, top, right, bottom);
}

int MetafileDC::saveDC() {
    writer_.saveDC();
    return BasicDC::saveDC();
}

BOOL MetafileDC::restoreDC(int saved) {
    if (!BasicDC::restoreDC(saved)) return FALSE;
    // Recorded as given, relative or absolute; the player resolves both. With three saves open, 2
    // undoes 3 - 2 + 1 = 2 levels, as does -2.
    writer_.restoreDC(saved);
    return TRUE;
}

// Not being DT_RASDISPLAY also exempts a picture played into this DC from the player's screen time
// limit.
int MetafileDC::deviceCaps(int index) const { return index == TECHNOLOGY ? DT_METAFILE : 0; }

}  // namespace gdi
