/*
 * Loads one glyph at a time through FreeType and copies out its metrics and grey coverage, because
 * the face's glyph slot is overwritten by the next load. A failure returns what was gathered so
 * far.
 */
#include "gdi/glyph_image.h"

#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {
// cairo's load for grey anti-aliasing with slight hinting.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
}  // namespace

GlyphImage renderGlyph(FT_Face face, unsigned index) {
    GlyphImage g;
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const FT_Glyph_Metrics& m = slot->metrics;
    g.boxLeft = m.horiBearingX;
    // FreeType's y grows upward and this one downward: a bearing of 640, ten pixels above the
    // baseline, becomes -640.
    g.boxTop = -m.horiBearingY;
    g.boxWidth = m.width;
    g.boxHeight = m.height;
    g.advance = static_cast<int>(std::lround(m.horiAdvance / 64.0));
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.left = slot->bitmap_left;
    g.top = -slot->bitmap_top;
    g.width = static_cast<int>(b.width);
    g.height = static_cast<int>(b.rows);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        // The pitch may exceed the width or be negative, so rows are copied singly and packed to
        // the width.
        const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        std::copy_n(row, g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
    }
    return g;
}

std::optional<FT_Fixed> outlineAdvance(FT_Face face, unsigned index) {
    FT_Fixed a = 0;
    if (FT_Get_Advance(face, index, FT_LOAD_NO_HINTING, &a) != 0) return std::nullopt;
    return a;
}

}  // namespace gdi
