// A part of a pixel surface as PNG bytes or a PNG file.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/surface.h"

namespace gdi {

// Pixels per metre across and down, for a PNG that tells its physical size
// (its pHYs chunk); 0 for none.
struct PngDensity {
    uint32_t x = 0, y = 0;
};

// The PNG of `area` (surface pixels, clipped to the surface); empty when the
// area is empty or cannot be encoded.
std::vector<uint8_t> encodePng(const Surface& s, const RECT& area, PngDensity density = {});

// Writes encodePng's bytes to `path` atomically (kernel::writeFileAtomically).
// False when the area is empty or the file cannot be written.
bool writePng(const Surface& s, const RECT& area, const char* path);

}  // namespace gdi
