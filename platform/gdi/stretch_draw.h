// A bitmap stretched over a rectangle, through cairo, for every device
// that has a cairo context; pixels are repeated or dropped, not blended,
// as a stretch of colour pictures does.
#pragma once
#include <cairo.h>

#include "gdi/device_context.h"
#include "gdi/mapping.h"
#include "gdi/objects.h"

namespace gdi {

// Device pixels, corners ordered; empty when nothing was drawn.
struct Covered {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// Draws on `cr`, whose user space is the device space.
Covered drawStretched(cairo_t* cr, const Mapping& mapping, const Bitmap& bitmap, const Stretch& s);

}  // namespace gdi
