// A font file's glyphs drawn onto pixel surfaces with FreeType alone, pixel
// for pixel as cairo's image surfaces draw them with grey anti-aliasing,
// slight hinting and hinted metrics: the window's texts then need neither
// cairo nor the libraries it brings in, which a start would otherwise load.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "gdi/baked_glyphs.h"
#include "gdi/glyph_image.h"
#include "gdi/raster.h"

namespace gdi {

// A glyph of a run, at a whole-pixel origin on its baseline.
struct PlacedGlyph {
    unsigned index = 0;
    int x = 0, y = 0;
};

class GlyphRaster {
public:
    // The face of `file` at `pixelSize` (a multiple of 1/64); empty() when
    // the file cannot be opened as a font. The glyphs `baked` holds (made
    // from that file at that size) come from it, and FreeType opens the
    // file only when another one is asked for.
    GlyphRaster(const char* file, double pixelSize, const BakedFace* baked = nullptr);
    ~GlyphRaster();
    GlyphRaster(const GlyphRaster&) = delete;
    GlyphRaster& operator=(const GlyphRaster&) = delete;

    bool empty() const { return !baked_ && !face_; }

    // The glyph of a character; 0 (the missing glyph) for one the font lacks.
    unsigned index(char32_t code);
    // The hinted advance in whole pixels.
    int advance(unsigned index);
    // The unhinted advance in 1/65536 pixel; nullopt where the font cannot
    // tell it.
    std::optional<FT_Fixed> outlineAdvance(unsigned index);
    // Draws the run in `rgb` (0x00RRGGBB) over the canvas, within its clip.
    void draw(const raster::Canvas& canvas, std::span<const PlacedGlyph> run, uint32_t rgb);

private:
    // The face as FreeType has it, opened when first needed; nullptr where
    // it cannot be.
    FT_Face face();
    const GlyphImage& image(unsigned index);

    std::string file_;
    FT_F26Dot6 size_ = 0;
    const BakedFace* baked_ = nullptr;
    bool opened_ = false;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::unordered_map<unsigned, GlyphImage> images_;
};

}  // namespace gdi
