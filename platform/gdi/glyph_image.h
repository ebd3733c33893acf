// One glyph rendered by FreeType as cairo's image surfaces render it with
// grey anti-aliasing, slight hinting and hinted metrics.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <optional>
#include <vector>

namespace gdi {

// A rendered glyph: its coverage, its top-left corner from the origin, its
// hinted box in 1/64 pixel and its hinted advance in whole pixels.
struct GlyphImage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width x height
    FT_Pos boxLeft = 0, boxTop = 0, boxWidth = 0, boxHeight = 0;
    int advance = 0;
};

// Glyph `index` of `face` at its size; all zero where it cannot be loaded,
// without coverage where it cannot be rendered.
GlyphImage renderGlyph(FT_Face face, unsigned index);

// The glyph's unhinted advance in 1/65536 pixel, which costs no load;
// nullopt where the font cannot tell it.
std::optional<FT_Fixed> outlineAdvance(FT_Face face, unsigned index);

}  // namespace gdi
