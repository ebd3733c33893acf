// A device context that draws with cairo on any cairo context, so that a
// metafile can be played into an SVG, PDF or image surface. Device units
// are the context's user units at creation; pixel (x, y) of the classic
// device is the unit square at (x, y).
#pragma once
#include <cairo.h>

#include "gdi/surface.h"

namespace gdi {

// References `cr` until DeleteDC. `metrics` answers GetDeviceCaps and the
// metric mapping modes.
HDC createCairoDC(cairo_t* cr, const DeviceMetrics& metrics);
// Consecutive lines wait to be stroked as one path; this draws them, for a
// caller about to read the surface while the DC lives (DeleteDC does it too).
void flushCairoDC(HDC dc);

}  // namespace gdi
