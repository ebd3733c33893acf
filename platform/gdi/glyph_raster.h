// A font file's glyphs drawn onto pixel surfaces with FreeType alone, pixel
// for pixel as cairo's image surfaces draw them with grey anti-aliasing,
// slight hinting and hinted metrics: the window's texts then need neither
// cairo nor the libraries it brings in, which a start would otherwise load.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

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
    // the file cannot be opened as a font.
    GlyphRaster(const char* file, double pixelSize);
    ~GlyphRaster();
    GlyphRaster(const GlyphRaster&) = delete;
    GlyphRaster& operator=(const GlyphRaster&) = delete;

    bool empty() const { return face_ == nullptr; }
    // The face as FreeType has it, for measuring; nullptr when empty().
    FT_Face face() const { return face_; }

    // The glyph of a character; 0 (the missing glyph) for one the font lacks.
    unsigned index(char32_t code) const;
    // The hinted advance in whole pixels.
    int advance(unsigned index);
    // Draws the run in `rgb` (0x00RRGGBB) over the canvas, within its clip.
    void draw(const raster::Canvas& canvas, std::span<const PlacedGlyph> run, uint32_t rgb);

private:
    // A rendered glyph: its coverage, its top-left corner from the origin,
    // and its hinted box in 1/64 pixel.
    struct Image {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> coverage;  // width x height
        FT_Pos boxLeft = 0, boxTop = 0, boxWidth = 0, boxHeight = 0;
        int advance = 0;
    };
    const Image& image(unsigned index);

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::unordered_map<unsigned, Image> images_;
};

}  // namespace gdi
