// PlayMetaFile: each record kind has one small function that turns it back
// into the call that made it, found through one table by function number.
// Records we do not know are skipped by their size; nothing is read beyond
// a record's own words, nor beyond the metafile.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gdi/basic_dc.h"
#include "gdi/device_context.h"
#include "gdi/dib.h"
#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/objects.h"
#include "gdi/wmf_records.h"

namespace gdi {
namespace {

using wmf::Record;

// The target DC with the metafile's object table. Objects the metafile made
// are deleted at the end, after the DC's own pen and brush are back.
class Player {
public:
    explicit Player(HDC target) : dc(target) {}
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void play(std::span<const uint8_t> metafile);

    // Objects we cannot make (palettes, patterns) still take their slot,
    // as 0, so later slot numbers stay right. The slot, or none when the
    // table is full.
    std::optional<size_t> addObject(HGDIOBJ object);
    // A region takes a slot too; selecting it clips to its bounds.
    void addRegion(const RECT& bounds);
    void selectSlot(uint16_t slot);
    // False when the slot holds no region.
    bool selectRegion(uint16_t slot);
    void deleteSlot(uint16_t slot);
    void saveDC();
    void restoreDC(int saved);
    // A clip the metafile sets lasts until its end, then the DC's is back.
    void intersectClip(int left, int top, int right, int bottom);
    void excludeClip(int left, int top, int right, int bottom);
    // So does its text alignment, which the DC's own text goes by.
    void setTextAlign(UINT align);
    std::span<const POINT> points(const Record& r, size_t at, size_t count);

    const HDC dc;

private:
    // The clip the metafile's first clip record found, so that a region
    // selected replaces what the metafile set before.
    BasicDC* clipTarget();

    std::vector<std::optional<HGDIOBJ>> slots_;
    std::map<size_t, RECT> regions_;  // by slot
    std::vector<HGDIOBJ> doomed_;     // deleted by the metafile while possibly selected
    std::vector<POINT> points_;
    std::optional<HGDIOBJ> originalPen_, originalBrush_, originalFont_;
    std::optional<DcState::Clip> originalClip_;
    std::optional<UINT> originalTextAlign_;
    HGDIOBJ currentPen_ = 0, currentBrush_ = 0, currentFont_ = 0;
    int saveDepth_ = 0;
};

std::optional<size_t> Player::addObject(HGDIOBJ object) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) {
            slots_[i] = object;
            return i;
        }
    }
    if (slots_.size() < 0xFFFF) {
        slots_.emplace_back(object);
        return slots_.size() - 1;
    }
    if (object != 0) DeleteObject(object);
    return std::nullopt;
}

void Player::addRegion(const RECT& bounds) {
    if (const auto slot = addObject(0)) regions_[*slot] = bounds;
}

// The region replaces the clip the metafile set, within the DC's own.
bool Player::selectRegion(uint16_t slot) {
    const auto region = regions_.find(slot);
    if (region == regions_.end()) return false;
    if (BasicDC* basic = clipTarget()) basic->setClip(*originalClip_);
    const RECT& r = region->second;
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    return true;
}

void Player::selectSlot(uint16_t slot) {
    if (selectRegion(slot)) return;
    if (slot >= slots_.size() || !slots_[slot] || *slots_[slot] == 0) return;
    const HGDIOBJ object = *slots_[slot];
    const GdiObject* description = lookupObject(object);
    if (description == nullptr) return;
    const HGDIOBJ previous = SelectObject(dc, object);
    if (description->kind == ObjectKind::Pen) {
        if (!originalPen_) originalPen_ = previous;
        currentPen_ = object;
    } else if (description->kind == ObjectKind::Brush) {
        if (!originalBrush_) originalBrush_ = previous;
        currentBrush_ = object;
    } else if (description->kind == ObjectKind::Font) {
        if (!originalFont_) originalFont_ = previous;
        currentFont_ = object;
    }
}

// An object may still be selected (directly, or in a saved state); it then
// lives until the end of playback.
void Player::deleteSlot(uint16_t slot) {
    if (slot >= slots_.size() || !slots_[slot]) return;
    const HGDIOBJ object = *slots_[slot];
    slots_[slot].reset();
    regions_.erase(slot);
    if (object == 0) return;
    if (object == currentPen_ || object == currentBrush_ || object == currentFont_ ||
        saveDepth_ > 0) {
        doomed_.push_back(object);
    } else {
        DeleteObject(object);
    }
}

BasicDC* Player::clipTarget() {
    auto* basic = dynamic_cast<BasicDC*>(lookupDC(dc));
    if (basic && !originalClip_) originalClip_ = basic->state().clip;
    return basic;
}

void Player::intersectClip(int left, int top, int right, int bottom) {
    clipTarget();
    IntersectClipRect(dc, left, top, right, bottom);
}

void Player::excludeClip(int left, int top, int right, int bottom) {
    clipTarget();
    ExcludeClipRect(dc, left, top, right, bottom);
}

void Player::setTextAlign(UINT align) {
    const UINT previous = SetTextAlign(dc, align);
    if (!originalTextAlign_) originalTextAlign_ = previous;
}

// Pictures nest saved states a few levels deep; a foreign one may hold
// millions of saves, each a copy of the DC's state. Saves beyond this depth
// are left out.
constexpr int kMaxSaveDepth = 256;

void Player::saveDC() {
    if (saveDepth_ < kMaxSaveDepth && SaveDC(dc) != 0) ++saveDepth_;
}

// Only the metafile's own saves are undone, never the caller's.
void Player::restoreDC(int saved) {
    int levels = 0;
    if (saved < 0) {
        levels = -saved;
    } else if (saved >= 1 && saved <= saveDepth_) {
        levels = saveDepth_ - saved + 1;
    }
    if (levels == 0 || levels > saveDepth_) return;
    for (int i = 0; i < levels; ++i) RestoreDC(dc, -1);
    saveDepth_ -= levels;
}

std::span<const POINT> Player::points(const Record& r, size_t at, size_t count) {
    count = std::min(count, r.words > at ? (r.words - at) / 2 : 0);
    points_.resize(count);
    for (size_t i = 0; i < count; ++i) points_[i] = {r.s(at + 2 * i), r.s(at + 2 * i + 1)};
    return points_;
}

Player::~Player() {
    while (saveDepth_ > 0) {
        RestoreDC(dc, -1);
        --saveDepth_;
    }
    if (originalClip_) {
        if (auto* basic = dynamic_cast<BasicDC*>(lookupDC(dc))) basic->setClip(*originalClip_);
    }
    if (originalTextAlign_) SetTextAlign(dc, *originalTextAlign_);
    if (originalPen_.value_or(0) != 0) SelectObject(dc, *originalPen_);
    if (originalBrush_.value_or(0) != 0) SelectObject(dc, *originalBrush_);
    if (originalFont_.value_or(0) != 0) SelectObject(dc, *originalFont_);
    for (const auto& slot : slots_) {
        if (slot && *slot != 0) DeleteObject(*slot);
    }
    for (HGDIOBJ object : doomed_) DeleteObject(object);
}

// --- one function per record kind -----------------------------------------
// Parameters are stored in reverse order of the call's arguments.

void playSetWindowExt(Player& p, const Record& r) { SetWindowExt(p.dc, r.s(1), r.s(0)); }
void playSetWindowOrg(Player& p, const Record& r) { SetWindowOrg(p.dc, r.s(1), r.s(0)); }
void playSetViewportExt(Player& p, const Record& r) { SetViewportExt(p.dc, r.s(1), r.s(0)); }
void playSetViewportOrg(Player& p, const Record& r) { SetViewportOrg(p.dc, r.s(1), r.s(0)); }

int16_t lowX(DWORD v) { return static_cast<int16_t>(LOWORD(v)); }
int16_t highY(DWORD v) { return static_cast<int16_t>(HIWORD(v)); }

void playOffsetWindowOrg(Player& p, const Record& r) {
    const DWORD org = GetWindowOrg(p.dc);
    SetWindowOrg(p.dc, lowX(org) + r.s(1), highY(org) + r.s(0));
}

void playOffsetViewportOrg(Player& p, const Record& r) {
    const DWORD org = GetViewportOrg(p.dc);
    SetViewportOrg(p.dc, lowX(org) + r.s(1), highY(org) + r.s(0));
}

// Stored as yDenom, yNum, xDenom, xNum.
std::optional<std::pair<int, int>> scaled(DWORD ext, const Record& r) {
    if (r.s(0) == 0 || r.s(2) == 0) return std::nullopt;
    return std::pair{lowX(ext) * r.s(3) / r.s(2), highY(ext) * r.s(1) / r.s(0)};
}

void playScaleWindowExt(Player& p, const Record& r) {
    if (const auto ext = scaled(GetWindowExt(p.dc), r)) SetWindowExt(p.dc, ext->first, ext->second);
}

void playScaleViewportExt(Player& p, const Record& r) {
    if (const auto ext = scaled(GetViewportExt(p.dc), r))
        SetViewportExt(p.dc, ext->first, ext->second);
}

void playSetMapMode(Player& p, const Record& r) { SetMapMode(p.dc, r.s(0)); }
void playSetBkMode(Player& p, const Record& r) { SetBkMode(p.dc, r.s(0)); }
void playSetROP2(Player& p, const Record& r) { SetROP2(p.dc, r.s(0)); }
void playSetPolyFillMode(Player& p, const Record& r) { SetPolyFillMode(p.dc, r.s(0)); }
void playSetTextAlign(Player& p, const Record& r) { p.setTextAlign(r.w(0)); }
void playSetBkColor(Player& p, const Record& r) { SetBkColor(p.dc, r.d(0)); }
void playSetTextColor(Player& p, const Record& r) { SetTextColor(p.dc, r.d(0)); }
void playSaveDC(Player& p, const Record&) { p.saveDC(); }
void playIntersectClipRect(Player& p, const Record& r) {
    p.intersectClip(r.s(3), r.s(2), r.s(1), r.s(0));
}
void playExcludeClipRect(Player& p, const Record& r) {
    p.excludeClip(r.s(3), r.s(2), r.s(1), r.s(0));
}
void playRestoreDC(Player& p, const Record& r) { p.restoreDC(r.s(0)); }

void playCreatePen(Player& p, const Record& r) {
    const LOGPEN pen{r.w(0), {r.s(1), r.s(2)}, r.d(3)};
    p.addObject(CreatePenIndirect(&pen));
}

void playCreateBrush(Player& p, const Record& r) {
    const LOGBRUSH brush{r.w(0), r.d(1), r.s(3)};
    p.addObject(CreateBrushIndirect(&brush));
}

// Stored as height, width, escapement, orientation, weight, eight bytes
// (italic .. pitch and family), then the face name, which may stop short.
void playCreateFont(Player& p, const Record& r) {
    LOGFONT font{};
    font.lfHeight = r.s(0);
    font.lfWidth = r.s(1);
    font.lfEscapement = r.s(2);
    font.lfOrientation = r.s(3);
    font.lfWeight = r.s(4);
    font.lfItalic = r.byte(10);
    font.lfUnderline = r.byte(11);
    font.lfStrikeOut = r.byte(12);
    font.lfCharSet = r.byte(13);
    font.lfOutPrecision = r.byte(14);
    font.lfClipPrecision = r.byte(15);
    font.lfQuality = r.byte(16);
    font.lfPitchAndFamily = r.byte(17);
    for (size_t i = 0; i + 1 < LF_FACESIZE; ++i)
        font.lfFaceName[i] = static_cast<char>(r.byte(18 + i));
    p.addObject(CreateFontIndirect(&font));
}

void playCreateUnused(Player& p, const Record&) { p.addObject(0); }

// Stored as chain, type, object count (two words), size, the number of
// scans, the largest scan, the bounds (left, top, right, bottom), the
// scans. A region of no scans is empty; any other clips to its bounds,
// which is exact for the rectangles files use. One cut before its bounds
// only takes its slot.
void playCreateRegion(Player& p, const Record& r) {
    if (r.words < 11) {
        p.addObject(0);
        return;
    }
    p.addRegion(r.w(5) == 0 ? RECT{0, 0, 0, 0} : RECT{r.s(7), r.s(8), r.s(9), r.s(10)});
}

void playSelectClipRegion(Player& p, const Record& r) { p.selectRegion(r.w(0)); }
void playSelectObject(Player& p, const Record& r) { p.selectSlot(r.w(0)); }
void playDeleteObject(Player& p, const Record& r) { p.deleteSlot(r.w(0)); }

void playMoveTo(Player& p, const Record& r) { MoveTo(p.dc, r.s(1), r.s(0)); }
void playLineTo(Player& p, const Record& r) { LineTo(p.dc, r.s(1), r.s(0)); }
void playSetPixel(Player& p, const Record& r) { SetPixel(p.dc, r.s(3), r.s(2), r.d(0)); }

void playRectangle(Player& p, const Record& r) { Rectangle(p.dc, r.s(3), r.s(2), r.s(1), r.s(0)); }

// The corner rounding is dropped.
void playRoundRect(Player& p, const Record& r) { Rectangle(p.dc, r.s(5), r.s(4), r.s(3), r.s(2)); }

void playEllipse(Player& p, const Record& r) { Ellipse(p.dc, r.s(3), r.s(2), r.s(1), r.s(0)); }

void playArc(Player& p, const Record& r) {
    Arc(p.dc, r.s(7), r.s(6), r.s(5), r.s(4), r.s(3), r.s(2), r.s(1), r.s(0));
}

// Where the ray from the ellipse's centre through (x, y) meets it.
POINT onEllipse(const Record& r, int x, int y) {
    const double cx = (r.s(7) + r.s(5)) / 2.0, cy = (r.s(6) + r.s(4)) / 2.0;
    const double a = std::abs(r.s(5) - r.s(7)) / 2.0, b = std::abs(r.s(4) - r.s(6)) / 2.0;
    const double dx = x - cx, dy = y - cy;
    const double k = std::sqrt(dx * dx / (a * a) + dy * dy / (b * b));
    return {static_cast<int16_t>(std::lround(cx + dx / k)),
            static_cast<int16_t>(std::lround(cy + dy / k))};
}

// Pies and chords are drawn as their outlines, unfilled, keeping the
// current position.
void playArcWithLines(Player& p, const Record& r, bool throughCentre) {
    playArc(p, r);
    const bool degenerate = r.s(5) == r.s(7) || r.s(4) == r.s(6) ||
                            (r.s(3) * 2 == r.s(7) + r.s(5) && r.s(2) * 2 == r.s(6) + r.s(4)) ||
                            (r.s(1) * 2 == r.s(7) + r.s(5) && r.s(0) * 2 == r.s(6) + r.s(4));
    if (degenerate) return;
    const POINT start = onEllipse(r, r.s(3), r.s(2));
    const POINT end = onEllipse(r, r.s(1), r.s(0));
    const DWORD position = MoveTo(p.dc, end.x, end.y);
    if (throughCentre) LineTo(p.dc, (r.s(7) + r.s(5)) / 2, (r.s(6) + r.s(4)) / 2);
    LineTo(p.dc, start.x, start.y);
    MoveTo(p.dc, lowX(position), highY(position));
}

void playPie(Player& p, const Record& r) { playArcWithLines(p, r, true); }
void playChord(Player& p, const Record& r) { playArcWithLines(p, r, false); }

void playPolyline(Player& p, const Record& r) {
    const auto pts = p.points(r, 1, r.w(0));
    Polyline(p.dc, pts.data(), static_cast<int>(pts.size()));
}

void playPolygon(Player& p, const Record& r) {
    const auto pts = p.points(r, 1, r.w(0));
    Polygon(p.dc, pts.data(), static_cast<int>(pts.size()));
}

// The polygons as one shape, so that holes stay open by the fill mode. A
// polygon cut short by the record's end keeps the points there are; one of
// fewer than two points is left out.
void playPolyPolygon(Player& p, const Record& r) {
    const size_t polygons = r.w(0);
    const size_t available = r.words > 1 + polygons ? (r.words - 1 - polygons) / 2 : 0;
    const auto all = p.points(r, 1 + polygons, available);
    std::vector<POINT> kept;
    std::vector<int> counts;
    size_t at = 0;
    for (size_t i = 0; i < polygons && at < all.size(); ++i) {
        const size_t count = std::min<size_t>(r.w(1 + i), all.size() - at);
        if (count >= 2) {
            kept.insert(kept.end(), all.begin() + static_cast<ptrdiff_t>(at),
                        all.begin() + static_cast<ptrdiff_t>(at + count));
            counts.push_back(static_cast<int>(count));
        }
        at += count;
    }
    if (!counts.empty())
        PolyPolygon(p.dc, kept.data(), counts.data(), static_cast<int>(counts.size()));
}

// The text's bytes from `textWord`, cut to what the record holds.
std::string_view textIn(const Record& r, size_t textWord, size_t count) {
    const size_t available = r.words > textWord ? (r.words - textWord) * 2 : 0;
    return {r.text(textWord), std::min(count, available)};
}

// Stored as count, the text padded to a word, y, x.
void playTextOut(Player& p, const Record& r) {
    const size_t count = r.w(0);
    const size_t after = 1 + (count + 1) / 2;
    if (after + 2 > r.words) return;
    const std::string_view text = textIn(r, 1, count);
    TextOut(p.dc, r.s(after + 1), r.s(after), text.data(), static_cast<int>(text.size()));
}

// Stored as y, x, count, options, a rectangle (left, top, right, bottom)
// when clipped or opaque, the text padded to a word, then the advances
// when the record has room for all of them.
void playExtTextOut(Player& p, const Record& r) {
    const UINT options = r.w(3);
    const bool hasRect = options & (ETO_OPAQUE | ETO_CLIPPED);
    const size_t textWord = hasRect ? 8 : 4;
    const RECT rect{r.s(4), r.s(5), r.s(6), r.s(7)};
    const std::string_view text = textIn(r, textWord, r.w(2));
    const size_t dxWord = textWord + (text.size() + 1) / 2;
    std::vector<int> dx;
    if (text.size() == r.w(2) && r.words >= dxWord + text.size()) {
        for (size_t i = 0; i < text.size(); ++i) dx.push_back(r.s(dxWord + i));
    }
    ExtTextOut(p.dc, r.s(1), r.s(0), options, hasRect ? &rect : nullptr, text.data(),
               static_cast<UINT>(text.size()), dx.empty() ? nullptr : dx.data());
}

// The bitmap from parameter word `dibWord` stretched as `s` asks, with the
// source's rows counted from the bottom where the bitmap is stored so.
// Only plain copies are drawn; other operations and bitmaps we cannot
// read are skipped.
void playDib(Player& p, const Record& r, size_t dibWord, Stretch s) {
    constexpr DWORD kSrcCopy = 0x00CC0020;
    if (r.d(0) != kSrcCopy || r.words <= dibWord) return;
    const auto dib = decodeDib({r.params + 2 * dibWord, 2 * (r.words - dibWord)});
    DeviceContext* target = lookupDC(p.dc);
    if (!dib || !target) return;
    if (dib->bottomUp) s.ySrc = dib->pixels.height - s.ySrc - s.heightSrc;
    target->stretchBitmap(dib->pixels, s);
}

// Stored as the operation (two words), the colour usage, the source's
// height, width, y, x, the destination's height, width, y, x, the bitmap.
void playStretchDib(Player& p, const Record& r) {
    constexpr uint16_t DIB_RGB_COLORS = 0;
    if (r.w(2) != DIB_RGB_COLORS) return;
    playDib(p, r, 11, {r.s(10), r.s(9), r.s(8), r.s(7), r.s(6), r.s(5), r.s(4), r.s(3)});
}

// The operation, the source's height, width, y, x, the destination's
// height, width, y, x, the bitmap.
void playDibStretchBlt(Player& p, const Record& r) {
    playDib(p, r, 10, {r.s(9), r.s(8), r.s(7), r.s(6), r.s(5), r.s(4), r.s(3), r.s(2)});
}

// The operation, the source's y, x, the height, width, destination y, x.
void playDibBitBlt(Player& p, const Record& r) {
    playDib(p, r, 8, {r.s(7), r.s(6), r.s(5), r.s(4), r.s(3), r.s(2), r.s(5), r.s(4)});
}

// Stored as the escape, the byte count, the bytes; comments go to the DC.
void playEscape(Player& p, const Record& r) {
    if (r.w(0) != wmf::kMfComment || r.words < 2) return;
    const size_t count = std::min<size_t>(r.w(1), (r.words - 2) * 2);
    if (DeviceContext* target = lookupDC(p.dc)) target->metafileComment({r.params + 4, count});
}

using Handler = void (*)(Player&, const Record&);

struct Entry {
    uint16_t function;
    Handler handler;
};

// clang-format off
constexpr Entry kHandlers[] = {
    {wmf::META_SETWINDOWEXT, playSetWindowExt},
    {wmf::META_SETWINDOWORG, playSetWindowOrg},
    {wmf::META_SETVIEWPORTEXT, playSetViewportExt},
    {wmf::META_SETVIEWPORTORG, playSetViewportOrg},
    {wmf::META_OFFSETWINDOWORG, playOffsetWindowOrg},
    {wmf::META_OFFSETVIEWPORTORG, playOffsetViewportOrg},
    {wmf::META_SCALEWINDOWEXT, playScaleWindowExt},
    {wmf::META_SCALEVIEWPORTEXT, playScaleViewportExt},
    {wmf::META_SETMAPMODE, playSetMapMode},
    {wmf::META_SETBKMODE, playSetBkMode},
    {wmf::META_SETROP2, playSetROP2},
    {wmf::META_SETPOLYFILLMODE, playSetPolyFillMode},
    {wmf::META_SETTEXTALIGN, playSetTextAlign},
    {wmf::META_SETBKCOLOR, playSetBkColor},
    {wmf::META_SETTEXTCOLOR, playSetTextColor},
    {wmf::META_SAVEDC, playSaveDC},
    {wmf::META_INTERSECTCLIPRECT, playIntersectClipRect},
    {wmf::META_EXCLUDECLIPRECT, playExcludeClipRect},
    {wmf::META_RESTOREDC, playRestoreDC},
    {wmf::META_CREATEPENINDIRECT, playCreatePen},
    {wmf::META_CREATEBRUSHINDIRECT, playCreateBrush},
    {wmf::META_CREATEFONTINDIRECT, playCreateFont},
    {wmf::META_CREATEPALETTE, playCreateUnused},
    {wmf::META_CREATEPATTERNBRUSH, playCreateUnused},
    {wmf::META_DIBCREATEPATTERNBRUSH, playCreateUnused},
    {wmf::META_CREATEREGION, playCreateRegion},
    {wmf::META_SELECTCLIPREGION, playSelectClipRegion},
    {wmf::META_SELECTOBJECT, playSelectObject},
    {wmf::META_DELETEOBJECT, playDeleteObject},
    {wmf::META_MOVETO, playMoveTo},
    {wmf::META_LINETO, playLineTo},
    {wmf::META_SETPIXEL, playSetPixel},
    {wmf::META_RECTANGLE, playRectangle},
    {wmf::META_ROUNDRECT, playRoundRect},
    {wmf::META_ELLIPSE, playEllipse},
    {wmf::META_ARC, playArc},
    {wmf::META_PIE, playPie},
    {wmf::META_CHORD, playChord},
    {wmf::META_POLYLINE, playPolyline},
    {wmf::META_POLYGON, playPolygon},
    {wmf::META_POLYPOLYGON, playPolyPolygon},
    {wmf::META_TEXTOUT, playTextOut},
    {wmf::META_EXTTEXTOUT, playExtTextOut},
    {wmf::META_STRETCHDIB, playStretchDib},
    {wmf::META_DIBSTRETCHBLT, playDibStretchBlt},
    {wmf::META_DIBBITBLT, playDibBitBlt},
    {wmf::META_ESCAPE, playEscape},
};
// clang-format on

// The low byte of a function number tells the record kinds apart, so the
// table is indexed by it; the full number is checked as well.
using DispatchTable = std::array<const Entry*, 256>;

constexpr DispatchTable makeDispatchTable() {
    DispatchTable table{};
    for (const Entry& e : kHandlers) {
        // Not a constant expression, so a clash stops the build.
        if (table[e.function & 0xFF] != nullptr) throw "two record kinds share a low byte";
        table[e.function & 0xFF] = &e;
    }
    return table;
}

constexpr DispatchTable kDispatch = makeDispatchTable();

// A picture played onto the screen (a window's paint, a rendering into
// pixels) stops after this long, so that a pasted picture of millions of
// records cannot freeze the program: the window stays movable and closable,
// and the picture can be undone or cleared at once. What does not fit is
// left out. The program's own maps play in a small part of it; printers and
// metafiles always get the whole picture.
constexpr auto kScreenPlayTime = std::chrono::milliseconds(500);
// The time is looked at by the work played since the last look, counted in
// record words (two a point), not by records: a few records of many points
// each cost as much as a great many small ones. One record's own drawing
// keeps to the time too (the device's deadline), as its cost grows with
// the rows it fills as well as with its points.
constexpr size_t kWordsBetweenClockReads = 1024;

void Player::play(std::span<const uint8_t> metafile) {
    const bool onScreen = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY;
    const auto deadline = std::chrono::steady_clock::now() + kScreenPlayTime;
    DeviceContext* device = lookupDC(dc);
    if (onScreen) device->setDeadline(deadline);
    size_t wordsSinceClockRead = 0;
    wmf::RecordReader records(metafile);
    auto playOne = [this](const wmf::Record& r) {
        const Entry* entry = kDispatch[r.function & 0xFF];
        if (entry != nullptr && entry->function == r.function) entry->handler(*this, r);
    };
    wmf::Record r;
    if (!onScreen) {
        while (records.next(r)) playOne(r);
        return;
    }
    while (records.next(r)) {
        playOne(r);
        if ((wordsSinceClockRead += r.bytes() / 2) >= kWordsBetweenClockReads) {
            wordsSinceClockRead = 0;
            if (std::chrono::steady_clock::now() > deadline) break;
        }
    }
    if (onScreen) device->setDeadline(std::nullopt);
}

}  // namespace
}  // namespace gdi

BOOL PlayMetaFile(HDC dc, HMETAFILE mf) {
    const std::vector<uint8_t>* bytes = gdi::metafileBytes(mf);
    if (bytes == nullptr || gdi::lookupDC(dc) == nullptr) return FALSE;
    gdi::Player player(dc);
    player.play(*bytes);
    return TRUE;
}
