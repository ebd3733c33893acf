// The table of GDI objects (pens, brushes, fonts, bitmaps) behind handles.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "kernel/handle_table.h"
#include "win16/gdi.h"

namespace gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap };

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, stride == width
};

struct GdiObject {
    ObjectKind kind;
    bool stock = false;  // stock objects ignore DeleteObject
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONT font{};  // the stock system font leaves it empty
    std::unique_ptr<Bitmap> bitmap;
    // The DCs it was selected into: only they can hold it, so only they
    // are told of its deletion (all of them when there were more).
    std::array<HDC, 3> selectedInto{};
    uint8_t selectedIntoCount = 0;
    bool selectedIntoMore = false;

    void noteSelectedInto(HDC dc) {
        if (stock || selectedIntoMore) return;
        for (uint8_t i = 0; i < selectedIntoCount; ++i)
            if (selectedInto[i] == dc) return;
        if (selectedIntoCount == selectedInto.size())
            selectedIntoMore = true;
        else
            selectedInto[selectedIntoCount++] = dc;
    }
};

namespace detail {
extern kernel::HandleTable<GdiObject> objectTable;
}
// nullptr for an unknown or deleted handle. Inline: a map's dots select
// and delete pens by the thousand, each looked up several times.
inline GdiObject* lookupObject(HGDIOBJ handle) { return detail::objectTable.find(handle); }

// How many objects exist, stock ones included; tests compare it before and
// after to see that nothing was left behind.
size_t liveObjectCount();

}  // namespace gdi

namespace gdi {

// A blank object of `kind`, made afresh or from one deleted before: pens
// come and go by the thousand.
std::unique_ptr<GdiObject> newObject(ObjectKind kind);
// Adds an object to the table; 0 when the table is full.
HGDIOBJ addObject(std::unique_ptr<GdiObject> object);
// The 1 x 1 stock bitmap a memory device context starts with.
HBITMAP defaultBitmap();

}  // namespace gdi
