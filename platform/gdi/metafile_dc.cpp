#include "gdi/metafile_dc.h"

#include <algorithm>

namespace gdi {
namespace {

constexpr int kMaxCount = 0x7FFF;  // counts are stored in a 16-bit word

}  // namespace

MetafileDC::MetafileDC(std::string diskPath) : diskPath_(std::move(diskPath)) {
    state_.pen = GetStockObject(BLACK_PEN);
    state_.brush = GetStockObject(WHITE_BRUSH);
}

std::vector<uint8_t> MetafileDC::finish() {
    return writer_.finish(static_cast<uint16_t>(std::min<size_t>(mostObjects_, 0xFFFF)));
}

int MetafileDC::setMapMode(int mode) {
    return recordValue(&MetafileWriter::setMapMode, state_.mapMode, mode);
}

DWORD MetafileDC::setWindowExt(int x, int y) {
    return recordPoint(&MetafileWriter::setWindowExt, state_.windowExt, x, y);
}

DWORD MetafileDC::setWindowOrg(int x, int y) {
    return recordPoint(&MetafileWriter::setWindowOrg, state_.windowOrg, x, y);
}

DWORD MetafileDC::setViewportExt(int x, int y) {
    return recordPoint(&MetafileWriter::setViewportExt, state_.viewportExt, x, y);
}

DWORD MetafileDC::setViewportOrg(int x, int y) {
    return recordPoint(&MetafileWriter::setViewportOrg, state_.viewportOrg, x, y);
}

int MetafileDC::slotFor(HGDIOBJ object, const GdiObject& description) {
    const auto found = std::find(slots_.begin(), slots_.end(), object);
    if (found != slots_.end()) return static_cast<int>(found - slots_.begin());

    auto slot = std::find(slots_.begin(), slots_.end(), HGDIOBJ{0});
    if (slot == slots_.end()) slot = slots_.insert(slots_.end(), 0);
    *slot = object;
    mostObjects_ = std::max(mostObjects_, slots_.size());
    if (description.kind == ObjectKind::Pen) {
        writer_.createPen(description.pen);
    } else {
        writer_.createBrush(description.brush);
    }
    return static_cast<int>(slot - slots_.begin());
}

// Pens and brushes are recorded; fonts and bitmaps have no place in our
// pictures and are refused.
HGDIOBJ MetafileDC::selectObject(HGDIOBJ object) {
    const GdiObject* description = lookupObject(object);
    if (description == nullptr) return 0;
    HGDIOBJ* current;
    switch (description->kind) {
        case ObjectKind::Pen: current = &state_.pen; break;
        case ObjectKind::Brush: current = &state_.brush; break;
        default: return 0;
    }
    writer_.selectObject(slotFor(object, *description));
    const HGDIOBJ previous = *current;
    *current = object;
    return previous;
}

void MetafileDC::objectDeleted(HGDIOBJ object) {
    if (object == 0) return;
    const auto found = std::find(slots_.begin(), slots_.end(), object);
    if (found == slots_.end()) return;
    writer_.deleteObject(static_cast<int>(found - slots_.begin()));
    *found = 0;
}

DWORD MetafileDC::moveTo(int x, int y) {
    return recordPoint(&MetafileWriter::moveTo, state_.position, x, y);
}

BOOL MetafileDC::lineTo(int x, int y) {
    writer_.lineTo(x, y);
    state_.position = packPoint(x, y);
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
    return recordValue(&MetafileWriter::setROP2, state_.rop2, mode);
}

int MetafileDC::setBkMode(int mode) {
    return recordValue(&MetafileWriter::setBkMode, state_.bkMode, mode);
}

COLORREF MetafileDC::setBkColor(COLORREF color) {
    return recordValue(&MetafileWriter::setBkColor, state_.bkColor, color);
}

COLORREF MetafileDC::setTextColor(COLORREF color) {
    return recordValue(&MetafileWriter::setTextColor, state_.textColor, color);
}

int MetafileDC::setPolyFillMode(int mode) {
    return recordValue(&MetafileWriter::setPolyFillMode, state_.polyFillMode, mode);
}

int MetafileDC::saveDC() {
    writer_.saveDC();
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

// -n goes back n saves; a positive level goes back to that save.
BOOL MetafileDC::restoreDC(int saved) {
    const int depth = static_cast<int>(saved_.size());
    const int target = saved < 0 ? depth + saved + 1 : saved;
    if (saved == 0 || target < 1 || target > depth) return FALSE;
    writer_.restoreDC(saved);
    state_ = saved_[static_cast<size_t>(target - 1)];
    saved_.resize(static_cast<size_t>(target - 1));
    return TRUE;
}

int MetafileDC::deviceCaps(int index) const { return index == TECHNOLOGY ? DT_METAFILE : 0; }

}  // namespace gdi
