/*
 * Turns an uncompressed device-independent bitmap in memory into 32-bit pixels, top row first.
 * decodeDib reads the header fields, rejects unsupported or oversized ones, then checks that table
 * and rows lie inside the input before it allocates. The pixel loop relies on those checks and
 * reads rows without testing bounds again; only palette indices are still checked there.
 */
#include "gdi/dib.h"

#include <new>

namespace gdi {
namespace {

uint32_t dword(std::span<const uint8_t> b, size_t at) {
    // The top byte is widened to unsigned first: as an int, a value of 128 or more shifted by 24
    // would reach the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t word(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

constexpr size_t kInfoHeaderBytes = 40;
constexpr uint32_t BI_RGB = 0;

}  // namespace

std::optional<Dib> decodeDib(std::span<const uint8_t> bytes) {
    if (bytes.size() < kInfoHeaderBytes) return std::nullopt;
    const uint32_t headerBytes = dword(bytes, 0);
    const auto width = static_cast<int32_t>(dword(bytes, 4));
    const auto height = static_cast<int32_t>(dword(bytes, 8));
    const uint16_t bits = word(bytes, 14);
    const uint32_t compression = dword(bytes, 16);
    uint32_t colours = dword(bytes, 32);
    if (headerBytes < kInfoHeaderBytes || headerBytes > bytes.size() || compression != BI_RGB)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    const int64_t rows = height < 0 ? -int64_t{height} : height;
    if (int64_t{width} * rows > kMaxDibPixels) return std::nullopt;
    // True-colour bitmaps may carry a table too; it is skipped.
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
    const size_t table = headerBytes;
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or 12
    // bytes.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    const size_t first = table + size_t{colours} * 4;
    // Comparing with the size first keeps the subtraction from wrapping, and dividing by the
    // stride avoids a product that could overflow.
    if (first > bytes.size() || (bytes.size() - first) / stride < static_cast<size_t>(rows))
        return std::nullopt;

    Dib dib;
    dib.bottomUp = height > 0;
    try {
        dib.pixels.width = width;
        dib.pixels.height = static_cast<int>(rows);
        dib.pixels.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(rows));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    auto paletteColour = [&](uint32_t index) -> uint32_t {
        // Pixels may index past a short table, such as 5 in a 4-bit image with 3 colours; they
        // come out black.
        if (index >= colours) return 0;
        const size_t at = table + size_t{index} * 4;  // blue, green, red, reserved
        return static_cast<uint32_t>(bytes[at + 2]) << 16 | bytes[at + 1] << 8 | bytes[at];
    };
    for (int64_t row = 0; row < rows; ++row) {
        const uint8_t* in = bytes.data() + first + static_cast<size_t>(row) * stride;
        const int64_t y = dib.bottomUp ? rows - 1 - row : row;
        uint32_t* out =
            dib.pixels.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            switch (bits) {
                // The leftmost pixel sits in the highest bit, so x 0 shifts by 7 and x 7 by 0.
                case 1: out[x] = paletteColour(in[x / 8] >> (7 - x % 8) & 1); break;
                case 4: out[x] = paletteColour(in[x / 2] >> (x % 2 ? 0 : 4) & 0xF); break;
                case 8: out[x] = paletteColour(in[x]); break;
                default: {
                    const uint8_t* p = in + static_cast<size_t>(x) * (bits / 8);
                    out[x] = static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
                }
            }
        }
    }
    return dib;
}

}  // namespace gdi
