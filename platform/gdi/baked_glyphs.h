// The system font's classic characters as FreeType rendered them when the
// program was built (gdi/bake): a start draws its texts from them and loads
// FreeType only for other characters. They stand in for FreeType only while
// the font file and the library are the very files they were made from.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <span>

#include "gdi/glyph_image.h"

namespace gdi {

// A file as it was when the glyphs were made.
struct FileStamp {
    const char* path;
    int64_t size;
    int64_t seconds, nanoseconds;  // last modified
};

struct BakedGlyph {
    char32_t code;
    unsigned index;
    bool hasOutlineAdvance;
    FT_Fixed outlineAdvance;
    int left, top, width, height;
    FT_Pos boxLeft, boxTop, boxWidth, boxHeight;
    int advance;
    uint32_t coverage;  // where its coverage starts in the face's
};

struct BakedFace {
    FileStamp font, library;
    FT_F26Dot6 size;                     // pixels, 1/64
    std::span<const BakedGlyph> glyphs;  // in order of code
    std::span<const uint16_t> byIndex;   // glyphs' places in order of index
    const uint8_t* coverage;

    // nullptr for a character or glyph not baked.
    const BakedGlyph* find(char32_t code) const;
    const BakedGlyph* findIndex(unsigned index) const;
    GlyphImage image(const BakedGlyph& glyph) const;
};

// Whether both files are as stamped and the environment changes neither
// which FreeType library loads nor how it renders.
bool current(const BakedFace& face);

// The built-in face where it was made from `file` at `size` and is current;
// else nullptr.
const BakedFace* bakedFace(const char* file, FT_F26Dot6 size);

}  // namespace gdi
