// Writing a part of a pixel surface as a PNG file.
#pragma once
#include "gdi/surface.h"

namespace gdi {

// Writes `area` (surface pixels, clipped to the surface) to `path`
// atomically: a temporary file beside it, renamed over it when complete.
// False when the area is empty or the file cannot be written.
bool writePng(const Surface& s, const RECT& area, const char* path);

}  // namespace gdi
