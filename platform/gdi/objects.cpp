#include "gdi/objects.h"

#include <array>
#include <new>

#include "gdi/device_context.h"
#include "kernel/handle_table.h"

namespace gdi {
namespace {

constexpr int kStockCount = SYSTEM_FONT + 1;

// Window classes give their background as a brush or as a system colour
// index + 1, told apart by value, so brush handles start above those.
constexpr uint16_t kFirstObjectHandle = 0x20;

}  // namespace

// Constant-initialised, so that a lookup needs no guard.
constinit kernel::HandleTable<GdiObject> detail::objectTable{kFirstObjectHandle};

namespace {

// How many deleted objects are kept for the next ones made.
constexpr size_t kSpareObjects = 16;

// The table behind the handles, with the stock objects made on first use
// (before any other object, so that their handles never change).
struct ObjectTable {
    kernel::HandleTable<GdiObject>& objects = detail::objectTable;
    std::vector<std::unique_ptr<GdiObject>> spare;
    std::array<HGDIOBJ, kStockCount> stock{};
    // Kept apart from the stock array, so GetStockObject never hands it out.
    HBITMAP defaultBitmap = 0;

    // Adds to the member directly: addObject() would call table() again while its static is still
    // being constructed. Stock indices not filled here stay 0, which GetStockObject then returns.
    ObjectTable() {
        auto brush = [&](int index, UINT style, COLORREF color) {
            auto o = std::make_unique<GdiObject>();
            o->kind = ObjectKind::Brush;
            o->stock = true;
            o->brush = LOGBRUSH{style, color, 0};
            stock[index] = objects.add(std::move(o));
        };
        auto pen = [&](int index, UINT style, COLORREF color) {
            auto o = std::make_unique<GdiObject>();
            o->kind = ObjectKind::Pen;
            o->stock = true;
            o->pen = LOGPEN{style, POINT{0, 0}, color};
            stock[index] = objects.add(std::move(o));
        };
        brush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
        brush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
        brush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
        brush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
        brush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
        brush(NULL_BRUSH, BS_NULL, 0);
        pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
        pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
        pen(NULL_PEN, PS_NULL, 0);
        auto font = std::make_unique<GdiObject>();
        font->kind = ObjectKind::Font;
        font->stock = true;
        stock[SYSTEM_FONT] = objects.add(std::move(font));
        auto bitmap = std::make_unique<GdiObject>();
        bitmap->kind = ObjectKind::Bitmap;
        bitmap->stock = true;
        bitmap->bitmap = std::make_unique<Bitmap>(Bitmap{1, 1, {0}});
        defaultBitmap = objects.add(std::move(bitmap));
    }
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

HGDIOBJ addPen(const LOGPEN& pen) {
    const UINT flags = pen.lopnStyle & ~(PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK);
    if ((pen.lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME || flags != 0 ||
        (pen.lopnStyle & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT ||
        (pen.lopnStyle & PS_JOIN_MASK) > PS_JOIN_MITER)
        return 0;
    auto o = newObject(ObjectKind::Pen);
    o->pen = pen;
    return addObject(std::move(o));
}

// Removes a deleted object from the table, keeping its memory for the next.
void removeObject(HGDIOBJ handle) {
    std::unique_ptr<GdiObject> o = table().objects.take(handle);
    if (!o || table().spare.size() >= kSpareObjects) return;
    o->bitmap.reset();
    table().spare.push_back(std::move(o));
}

}  // namespace

std::unique_ptr<GdiObject> newObject(ObjectKind kind) {
    std::vector<std::unique_ptr<GdiObject>>& spare = table().spare;
    std::unique_ptr<GdiObject> o;
    if (spare.empty()) {
        o = std::make_unique<GdiObject>();
    } else {
        o = std::move(spare.back());
        spare.pop_back();
        // Field by field: a whole blank object is a slow block fill, and
        // only a font's description is large.
        if (o->kind == ObjectKind::Font) o->font = LOGFONT{};
        o->pen = LOGPEN{};
        o->brush = LOGBRUSH{};
        o->selectedIntoCount = 0;
        o->selectedIntoMore = false;
    }
    o->kind = kind;
    return o;
}

size_t liveObjectCount() { return table().objects.size(); }

HGDIOBJ addObject(std::unique_ptr<GdiObject> object) {
    return table().objects.add(std::move(object));
}

HBITMAP defaultBitmap() { return table().defaultBitmap; }

}  // namespace gdi

using gdi::GdiObject;
using gdi::ObjectKind;

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < 0) return 0;
    // The width keeps its low 16 bits, read as signed: 70000 becomes 4464 and 65535 becomes -1.
    return gdi::addPen(
        LOGPEN{static_cast<UINT>(style), POINT{static_cast<int16_t>(width), 0}, color});
}

HPEN CreatePenIndirect(const LOGPEN* pen) { return pen ? gdi::addPen(*pen) : 0; }

HBRUSH CreateSolidBrush(COLORREF color) {
    const LOGBRUSH brush{BS_SOLID, color, 0};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush || brush->lbStyle > BS_HATCHED) return 0;
    auto o = gdi::newObject(ObjectKind::Brush);
    o->brush = *brush;
    return gdi::addObject(std::move(o));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return 0;
    auto o = gdi::newObject(ObjectKind::Font);
    o->font = *font;
    o->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return gdi::addObject(std::move(o));
}

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index >= gdi::kStockCount) return 0;
    return gdi::table().stock[static_cast<size_t>(index)];
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    gdi::DeviceContext* context = gdi::lookupDC(dc);
    GdiObject* o = gdi::lookupObject(object);
    if (!context || !o) return 0;
    o->noteSelectedInto(dc);
    return context->selectObject(object);
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = gdi::lookupObject(object);
    if (!o || o->stock) return FALSE;
    gdi::notifyObjectDeleted(object, *o);
    gdi::removeObject(object);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // Colour bitmaps of the display's format whatever the DC (0: the
    // display); the classic zero-size request yields a 1 x 1 bitmap.
    if (dc && !gdi::lookupDC(dc)) return 0;
    if (width < 0 || height < 0 || width > 0x7FFF || height > 0x7FFF) return 0;
    width = width ? width : 1;
    height = height ? height : 1;
    auto o = gdi::newObject(ObjectKind::Bitmap);
    try {
        o->bitmap = std::make_unique<gdi::Bitmap>();
        o->bitmap->width = width;
        o->bitmap->height = height;
        o->bitmap->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return gdi::addObject(std::move(o));
}
