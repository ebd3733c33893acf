/*
 * Encodes a clipped rectangle of a surface through cairo: rows are copied into a temporary image,
 * cairo streams the PNG bytes into a vector, and the density chunk is spliced in afterwards. An
 * empty area or a cairo failure gives an empty vector, which writePng turns into false without
 * touching the file.
 */
#include "gdi/png.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "kernel/file_io.h"

namespace gdi {
namespace {

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set, else zero, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void putBig(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The pHYs chunk goes right after IHDR (8 bytes of signature, then the
// 25 bytes of the IHDR chunk), before the image data as readers want it.
void insertDensity(std::vector<uint8_t>& png, PngDensity density) {
    constexpr size_t kAfterHeader = 8 + 25;
    if (png.size() < kAfterHeader) return;
    std::vector<uint8_t> chunk;
    // The length counts the data alone, 4 + 4 + 1 bytes, not the type or the CRC.
    putBig(chunk, 9);
    for (char c : {'p', 'H', 'Y', 's'}) chunk.push_back(static_cast<uint8_t>(c));
    putBig(chunk, density.x);
    putBig(chunk, density.y);
    chunk.push_back(1);  // the unit is the metre
    // The CRC covers type and data, so the four length bytes are skipped.
    putBig(chunk, crc32(chunk.data() + 4, chunk.size() - 4));
    png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
}

}  // namespace

std::vector<uint8_t> encodePng(const Surface& s, const RECT& area, PngDensity density) {
    if (!s.pixels) return {};
    const int x0 = std::max<int>(area.left, 0), y0 = std::max<int>(area.top, 0);
    const int x1 = std::min<int>(area.right, s.width), y1 = std::min<int>(area.bottom, s.height);
    if (x0 >= x1 || y0 >= y1) return {};
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, x1 - x0, y1 - y0);
    std::vector<uint8_t> png;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        // Copied row by row because cairo's stride is in bytes and its own choice, while s.stride
        // counts in the same units as x0.
        for (int y = y0; y < y1; ++y)
            std::memcpy(data + static_cast<ptrdiff_t>(y - y0) * stride,
                        s.pixels + static_cast<ptrdiff_t>(y) * s.stride + x0,
                        static_cast<size_t>(x1 - x0) * 4);
        cairo_surface_mark_dirty(image);
        // A failed write may have appended some bytes already, so they are dropped.
        if (cairo_surface_write_to_png_stream(image, appendTo, &png) != CAIRO_STATUS_SUCCESS)
            png.clear();
        else if (density.x && density.y)
            insertDensity(png, density);
    }
    cairo_surface_destroy(image);
    return png;
}

bool writePng(const Surface& s, const RECT& area, const char* path) {
    if (!path) return false;
    const std::vector<uint8_t> png = encodePng(s, area);
    return !png.empty() && kernel::writeFileAtomically(path, png.data(), png.size());
}

}  // namespace gdi
