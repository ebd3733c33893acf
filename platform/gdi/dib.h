// Device-independent bitmaps as pictures carry them: a BITMAPINFOHEADER,
// its colour table and the rows of pixels, uncompressed, 1, 4, 8, 24 or 32
// bits a pixel.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "gdi/objects.h"

namespace gdi {

struct Dib {
    Bitmap pixels;          // top row first
    bool bottomUp = false;  // stored bottom row first (a positive height)
};

// The largest bitmap decoded, in pixels; larger ones are refused.
constexpr int64_t kMaxDibPixels = int64_t{1} << 24;

// The bitmap `bytes` begin with; nullopt for a header that is not one,
// a kind we do not draw (compressed, palette indices), a bitmap beyond
// kMaxDibPixels, or rows and colours that do not fit in `bytes`, whatever
// the header says of its size.
std::optional<Dib> decodeDib(std::span<const uint8_t> bytes);

}  // namespace gdi
