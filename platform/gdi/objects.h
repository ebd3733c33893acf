// The table of GDI objects (pens, brushes, fonts, bitmaps) behind handles.
#pragma once
#include <memory>
#include <vector>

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
};

// nullptr for an unknown or deleted handle.
GdiObject* lookupObject(HGDIOBJ handle);

// How many objects exist, stock ones included; tests compare it before and
// after to see that nothing was left behind.
size_t liveObjectCount();

}  // namespace gdi

namespace gdi {

// Adds an object to the table; 0 when the table is full.
HGDIOBJ addObject(std::unique_ptr<GdiObject> object);
// The 1 x 1 stock bitmap a memory device context starts with.
HBITMAP defaultBitmap();

}  // namespace gdi
