#include "gdi/glyph_raster.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace gdi {

namespace {

// cairo's load for grey anti-aliasing with slight hinting.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

// Each byte of x times a / 255, rounded as the compositing library rounds,
// two bytes at a time.
uint32_t mulBytes(uint32_t x, uint32_t a) {
    uint32_t even = (x & 0x00FF00FFu) * a + 0x00800080u;
    even = ((even + (even >> 8 & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t odd = (x >> 8 & 0x00FF00FFu) * a + 0x00800080u;
    odd = (odd + (odd >> 8 & 0x00FF00FFu)) & 0xFF00FF00u;
    return even | odd;
}

// Opaque `src` over `dst` through coverage `m`, all four bytes alike. No
// byte can pass 255: each is at most m + (255 - m) before rounding.
uint32_t over(uint32_t src, uint8_t m, uint32_t dst) {
    if (m == 0xFF) return src;
    return mulBytes(src, m) + mulBytes(dst, 0xFFu - m);
}

// A box in 1/64 pixel, right and bottom exclusive.
struct Box {
    FT_Pos left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
};

}  // namespace

GlyphRaster::GlyphRaster(const char* file, double pixelSize) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    const auto size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64));
    if (FT_New_Face(library_, file, 0, &face_) != 0) {
        face_ = nullptr;
        return;
    }
    if (FT_Set_Char_Size(face_, size, size, 0, 0) != 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
}

GlyphRaster::~GlyphRaster() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

unsigned GlyphRaster::index(char32_t code) const {
    return face_ ? FT_Get_Char_Index(face_, code) : 0;
}

int GlyphRaster::advance(unsigned index) { return image(index).advance; }

const GlyphRaster::Image& GlyphRaster::image(unsigned index) {
    auto [it, fresh] = images_.try_emplace(index);
    Image& g = it->second;
    if (!fresh || !face_) return g;
    if (FT_Load_Glyph(face_, index, kLoadFlags) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    const FT_Glyph_Metrics& m = slot->metrics;
    g.boxLeft = m.horiBearingX;
    g.boxTop = -m.horiBearingY;
    g.boxWidth = m.width;
    g.boxHeight = m.height;
    g.advance = static_cast<int>(std::lround(m.horiAdvance / 64.0));
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.left = slot->bitmap_left;
    g.top = -slot->bitmap_top;
    g.width = static_cast<int>(b.width);
    g.height = static_cast<int>(b.rows);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        std::copy_n(row, g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
    }
    return g;
}

void GlyphRaster::draw(const raster::Canvas& canvas, std::span<const PlacedGlyph> run,
                       uint32_t rgb) {
    if (empty() || run.empty()) return;
    // The run's extent and whether any glyph's box meets those before it,
    // from the hinted boxes: overlapping glyphs are summed into one
    // coverage first and drawn once, the others one after another.
    Box all;
    bool overlap = false;
    std::vector<const Image*> images;
    images.reserve(run.size());
    for (const PlacedGlyph& p : run) {
        const Image& g = image(p.index);
        images.push_back(&g);
        const FT_Pos left = FT_Pos{p.x} * 64 + g.boxLeft, top = FT_Pos{p.y} * 64 + g.boxTop;
        const FT_Pos right = left + g.boxWidth, bottom = top + g.boxHeight;
        if (!overlap && left != right && top != bottom)
            overlap = right > all.left && left < all.right && bottom > all.top && top < all.bottom;
        all.left = std::min(all.left, left);
        all.top = std::min(all.top, top);
        all.right = std::max(all.right, right);
        all.bottom = std::max(all.bottom, bottom);
    }
    if (all.left >= all.right || all.top >= all.bottom) return;
    auto floorPixel = [](FT_Pos v) { return static_cast<long>(std::floor(v / 64.0)); };
    auto ceilPixel = [](FT_Pos v) { return static_cast<long>(std::ceil(v / 64.0)); };
    const long x0 = std::max(floorPixel(all.left), long{canvas.left});
    const long y0 = std::max(floorPixel(all.top), long{canvas.top});
    const long x1 = std::min(ceilPixel(all.right), long{canvas.right});
    const long y1 = std::min(ceilPixel(all.bottom), long{canvas.bottom});
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t src = 0xFF000000u | (rgb & 0xFFFFFF);
    auto pixel = [&](long x, long y) -> uint32_t& { return *canvas.at(x, y); };
    // Calls f(x, y, coverage) for each pixel of glyph i within the extent.
    auto eachPixel = [&](size_t i, auto&& f) {
        const Image& g = *images[i];
        const long gx = long{run[i].x} + g.left, gy = long{run[i].y} + g.top;
        const long ya = std::max(y0, gy), yb = std::min(y1, gy + g.height);
        const long xa = std::max(x0, gx), xb = std::min(x1, gx + g.width);
        for (long y = ya; y < yb; ++y) {
            const uint8_t* row = g.coverage.data() + (y - gy) * g.width;
            for (long x = xa; x < xb; ++x)
                if (const uint8_t m = row[x - gx]) f(x, y, m);
        }
    };
    if (!overlap) {
        for (size_t i = 0; i < run.size(); ++i)
            eachPixel(i, [&](long x, long y, uint8_t m) { pixel(x, y) = over(src, m, pixel(x, y)); });
        return;
    }
    const long w = x1 - x0;
    std::vector<uint8_t> mask(static_cast<size_t>(w * (y1 - y0)), 0);
    for (size_t i = 0; i < run.size(); ++i)
        eachPixel(i, [&](long x, long y, uint8_t m) {
            uint8_t& sum = mask[static_cast<size_t>((y - y0) * w + (x - x0))];
            sum = static_cast<uint8_t>(std::min(sum + m, 0xFF));
        });
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x)
            if (const uint8_t m = mask[static_cast<size_t>((y - y0) * w + (x - x0))])
                pixel(x, y) = over(src, m, pixel(x, y));
}

}  // namespace gdi
