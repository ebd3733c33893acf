/*
 * Supplies glyph indices, advances and images for one font at one size, and blends runs of glyphs
 * onto a 32-bit canvas. A glyph comes from the baked face when that has it, otherwise from
 * FreeType, whose face is opened once and kept. Images of both kinds share one cache by index,
 * which advance and draw read through image.
 */
#include "gdi/glyph_raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace gdi {

namespace {

// Each byte of x times a / 255, rounded as the compositing library rounds,
// two bytes at a time.
uint32_t mulBytes(uint32_t x, uint32_t a) {
    // Each product has 16 bits to itself and, with the rounding terms, peaks at 65407, so nothing
    // carries into its neighbour. For 255 times 128: 32640 + 128 = 32768, plus its high byte 128
    // is 32896, whose high byte gives 128.
    uint32_t even = (x & 0x00FF00FFu) * a + 0x00800080u;
    even = ((even + (even >> 8 & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t odd = (x >> 8 & 0x00FF00FFu) * a + 0x00800080u;
    // The results already sit in the odd bytes' places, so they are masked without shifting back.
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
    // Inverted limits let the first glyph set every side, and make the overlap test in draw fail
    // for it.
    FT_Pos left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
};

}  // namespace

// The size is kept in 1/64 pixel: 13.5 becomes 864. With a baked face the font file stays unopened
// until something is missing from it.
GlyphRaster::GlyphRaster(const char* file, double pixelSize, const BakedFace* baked)
    : file_(file), size_(static_cast<FT_F26Dot6>(std::lround(pixelSize * 64))), baked_(baked) {
    if (!baked_) face();
}

GlyphRaster::~GlyphRaster() {
    // The face goes first, because closing the library would free it too.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

FT_Face GlyphRaster::face() {
    if (opened_) return face_;
    // Set before trying, so a failed opening is not repeated and later calls return null.
    opened_ = true;
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return nullptr;
    }
    if (FT_New_Face(library_, file_.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
    } else if (FT_Set_Char_Size(face_, size_, size_, 0, 0) != 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
    return face_;
}

unsigned GlyphRaster::index(char32_t code) {
    if (baked_)
        if (const BakedGlyph* g = baked_->find(code)) return g->index;
    FT_Face f = face();
    return f ? FT_Get_Char_Index(f, code) : 0;
}

int GlyphRaster::advance(unsigned index) { return image(index).advance; }

std::optional<FT_Fixed> GlyphRaster::outlineAdvance(unsigned index) {
    // A baked glyph without an outline advance answers nullopt at once, without opening the font
    // file.
    if (baked_)
        if (const BakedGlyph* g = baked_->findIndex(index))
            return g->hasOutlineAdvance ? std::optional(g->outlineAdvance) : std::nullopt;
    FT_Face f = face();
    return f ? gdi::outlineAdvance(f, index) : std::nullopt;
}

const GlyphImage& GlyphRaster::image(unsigned index) {
    // The entry is made before loading, so a glyph that cannot be loaded stays cached as an empty
    // image and is not tried again.
    auto [it, fresh] = images_.try_emplace(index);
    if (!fresh) return it->second;
    const BakedGlyph* g = baked_ ? baked_->findIndex(index) : nullptr;
    if (g)
        it->second = baked_->image(*g);
    else if (FT_Face f = face())
        it->second = renderGlyph(f, index);
    return it->second;
}

void GlyphRaster::draw(const raster::Canvas& canvas, std::span<const PlacedGlyph> run,
                       uint32_t rgb) {
    if (empty() || run.empty()) return;
    // The run's extent and whether any glyph's box meets those before it,
    // from the hinted boxes: overlapping glyphs are summed into one
    // coverage first and drawn once, the others one after another.
    Box all;
    bool overlap = false;
    // These pointers are held while image() may add entries, so images_ must keep its elements in
    // place as it grows.
    std::vector<const GlyphImage*> images;
    images.reserve(run.size());
    for (const PlacedGlyph& p : run) {
        const GlyphImage& g = image(p.index);
        images.push_back(&g);
        const FT_Pos left = FT_Pos{p.x} * 64 + g.boxLeft, top = FT_Pos{p.y} * 64 + g.boxTop;
        const FT_Pos right = left + g.boxWidth, bottom = top + g.boxHeight;
        // The test is against the union so far, so a glyph set in a gap between earlier ones also
        // counts as overlapping; that only costs the mask. Touching edges do not count.
        if (!overlap && left != right && top != bottom)
            overlap = right > all.left && left < all.right && bottom > all.top && top < all.bottom;
        all.left = std::min(all.left, left);
        all.top = std::min(all.top, top);
        all.right = std::max(all.right, right);
        all.bottom = std::max(all.bottom, bottom);
    }
    if (all.left >= all.right || all.top >= all.bottom) return;
    // Floor, not integer division, so that -10 falls in pixel -1 and not 0.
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
        const GlyphImage& g = *images[i];
        const long gx = long{run[i].x} + g.left, gy = long{run[i].y} + g.top;
        // Clipped to the extent as well, since a bitmap may reach past its hinted box.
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
            // Added as int and capped before narrowing: 128 + 128 gives 255 where a byte would
            // wrap to 0. Blending the two in turn would reach only about three quarters.
            sum = static_cast<uint8_t>(std::min(sum + m, 0xFF));
        });
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x)
            if (const uint8_t m = mask[static_cast<size_t>((y - y0) * w + (x - x0))])
                pixel(x, y) = over(src, m, pixel(x, y));
}

}  // namespace gdi
