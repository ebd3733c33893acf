#include "gdi/system_font.h"

#include <cairo-ft.h>
#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "gdi/baked_glyphs.h"
#include "gdi/cp1252.h"
#include "gdi/font_match.h"
#include "gdi/glyph_raster.h"
#include "gdi/surface.h"
#include "kernel/utf8.h"
#include "gdi/screen_scale.h"

namespace gdi {
namespace {

// clang-format off
// Where the distribution installs DejaVu Sans (set by the build).
constexpr const char* kSystemFontFile = GAZMOR_SYSTEM_FONT_FILE;

// Each character is measured when first asked for: a measurement is a
// hinted load of the glyph (for the classic characters a look into the
// glyphs baked at build time), and a start asks for a few dozen. ASCII
// keeps a table of its own, so that the program's texts never look
// anything up.
//
// Where the known file is installed, the font is FreeType's alone until a
// vector surface asks cairo to show it; else cairo measures and draws it
// from the configuration's match.
class SystemFont {
public:
    SystemFont()
        : raster_(kSystemFontFile, systemFontPixelSize(),
                  bakedFace(kSystemFontFile, std::lround(systemFontPixelSize() * 64))) {
        if (raster_.empty()) {
            // The glyphs are looked up as cairo looks up the characters of a text.
            if (FT_Face ft = cairo_ft_scaled_font_lock_face(cairoFont())) {
                for (char32_t c = 0x20; c < 0x80; ++c)
                    ascii_[c].index = FcFreeTypeCharIndex(ft, c);
                cairo_ft_scaled_font_unlock_face(font_);
            }
        } else {
            for (char32_t c = 0x20; c < 0x80; ++c) ascii_[c].index = raster_.index(c);
        }
        // Control characters take no room.
        for (char32_t c = 0; c < 0x20; ++c) ascii_[c].advance = 0;
    }

    ~SystemFont() {
        if (!font_) return;
        cairo_scaled_font_destroy(font_);
        cairo_font_options_destroy(options_);
        cairo_font_face_destroy(face_);
    }
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    int width(std::string_view text) {
        int w = 0;
        for (size_t at = 0; at < text.size();) w += advance(glyphAt(text, at));
        return w;
    }

    void show(cairo_t* cr, double x, double y, std::string_view text, bool scaled) {
        glyphRun_.clear();
        layOut(text, [&](unsigned long index, int pen) {
            glyphRun_.push_back({index, x + pen, y + systemFontAscent()});
        });
        if (scaled) {
            cairo_set_scaled_font(cr, cairoFont());
        } else {
            cairoFont();
            cairo_set_font_face(cr, face_);
            cairo_set_font_size(cr, systemFontPixelSize());
        }
        cairo_show_glyphs(cr, glyphRun_.data(), static_cast<int>(glyphRun_.size()));
    }

    bool draw(const raster::Canvas& canvas, int x, int y, std::string_view text, uint32_t rgb) {
        if (raster_.empty()) return false;
        placed_.clear();
        layOut(text, [&](unsigned long index, int pen) {
            placed_.push_back({static_cast<unsigned>(index), x + pen, y + systemFontAscent()});
        });
        raster_.draw(canvas, placed_, rgb);
        return true;
    }

    // The widest of the classic font's characters. Slight hinting leaves
    // advances within a pixel of the outlines' (which cost no load), so
    // only the characters whose outlines are about as wide as the widest
    // are measured; under another configuration's hinting, all are.
    int maxAdvance() {
        if (maxAdvance_ >= 0) return maxAdvance_;
        std::array<Glyph*, 0xE0> classic;
        for (int b = 0x20; b < 0x100; ++b)
            classic[static_cast<size_t>(b - 0x20)] =
                &glyph(cp1252CodePoint(static_cast<unsigned char>(b)));
        std::array<double, 0xE0> outline;
        outline.fill(systemFontPixelSize() * 100);
        for (size_t i = 0; i < classic.size(); ++i)
            if (auto a = raster_.outlineAdvance(static_cast<unsigned>(classic[i]->index)))
                outline[i] = *a / 65536.0;
        const double widest = *std::max_element(outline.begin(), outline.end());
        maxAdvance_ = 0;
        for (size_t i = 0; i < classic.size(); ++i)
            if (outline[i] >= widest - 2) maxAdvance_ = std::max(maxAdvance_, advance(*classic[i]));
        return maxAdvance_;
    }

private:
    struct Glyph {
        unsigned long index = 0;
        int advance = -1;     // device pixels; -1 until measured
        bool looked = false;  // beyond ASCII: index is known
    };
    static constexpr char32_t kTwoByteEnd = 0x800;

    // Calls place(glyph index, pen) for each glyph of the text that takes
    // room, the pen counted in whole pixels from the run's start.
    template <typename Place>
    void layOut(std::string_view text, Place&& place) {
        int pen = 0;
        for (size_t at = 0; at < text.size();) {
            Glyph& g = glyphAt(text, at);
            const int a = advance(g);
            if (a > 0) place(g.index, pen);
            pen += a;
        }
    }

    // The glyph of the character at `at`, which moves past it.
    Glyph& glyphAt(std::string_view text, size_t& at) {
        const auto b = static_cast<unsigned char>(text[at]);
        if (b < 0x80) {
            ++at;
            return ascii_[b];
        }
        const kernel::utf8::Decoded d = kernel::utf8::decode(text, at);
        at += d.length;
        return glyph(d.code);
    }

    // Two-byte characters (Latin, Greek, Cyrillic and more) have a table,
    // the rest a map.
    Glyph& glyph(char32_t code) {
        if (code < 0x80) return ascii_[code];
        Glyph& g = code < kTwoByteEnd ? twoByte_[code - 0x80] : others_[code];
        if (!g.looked) {
            g.looked = true;
            if (!raster_.empty()) {
                g.index = raster_.index(code);
            } else if (FT_Face ft = cairo_ft_scaled_font_lock_face(cairoFont())) {
                g.index = FcFreeTypeCharIndex(ft, code);
                cairo_ft_scaled_font_unlock_face(font_);
            }
        }
        return g;
    }

    int advance(Glyph& g) {
        if (g.advance >= 0) return g.advance;
        if (!raster_.empty()) return g.advance = raster_.advance(static_cast<unsigned>(g.index));
        g.advance = 0;
        const cairo_glyph_t glyph{g.index, 0, 0};
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(cairoFont(), &glyph, 1, &e);
        if (cairo_scaled_font_status(font_) == CAIRO_STATUS_SUCCESS)
            g.advance = static_cast<int>(std::lround(e.x_advance));
        return g.advance;
    }

    // The font as cairo shows it, made when first needed.
    cairo_scaled_font_t* cairoFont() {
        if (font_) return font_;
        face_ = createSystemFace(raster_.empty() ? SystemFaceSource::FontConfiguration
                                                 : SystemFaceSource::KnownFile);
        cairo_matrix_t fontMatrix, ctm;
        cairo_matrix_init_scale(&fontMatrix, systemFontPixelSize(), systemFontPixelSize());
        cairo_matrix_init_identity(&ctm);
        options_ = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
        font_ = cairo_scaled_font_create(face_, &fontMatrix, &ctm, options_);
        return font_;
    }

    GlyphRaster raster_;
    cairo_font_face_t* face_ = nullptr;
    cairo_font_options_t* options_ = nullptr;
    cairo_scaled_font_t* font_ = nullptr;
    std::array<Glyph, 0x80> ascii_{};
    std::array<Glyph, kTwoByteEnd - 0x80> twoByte_{};
    std::unordered_map<char32_t, Glyph> others_;
    std::vector<cairo_glyph_t> glyphRun_;
    std::vector<PlacedGlyph> placed_;
    int maxAdvance_ = -1;
};
// clang-format on

// What the configuration's match carries that cairo renders by: grey
// anti-aliasing and slight hinting by the font's own instructions.
cairo_font_face_t* knownFileFace() {
    if (access(kSystemFontFile, R_OK) != 0) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(kSystemFontFile));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    FcPatternAddBool(pattern, FC_ANTIALIAS, FcTrue);
    FcPatternAddBool(pattern, FC_HINTING, FcTrue);
    FcPatternAddInteger(pattern, FC_HINT_STYLE, FC_HINT_SLIGHT);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

cairo_font_face_t* createSystemFace(SystemFaceSource source) {
    if (source == SystemFaceSource::KnownFile) return knownFileFace();
    return matchedFace(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans")));
}

int encodeCp1252(unsigned char b, char* out) {
    std::string utf8;
    kernel::utf8::append(utf8, cp1252CodePoint(b));
    utf8.copy(out, utf8.size());
    return static_cast<int>(utf8.size());
}

namespace {

SystemFont& font() {
    static SystemFont f;
    return f;
}

}  // namespace

int systemFontHeight() { return scaled(16); }
int systemFontAscent() { return scaled(13); }
int systemFontAveWidth() { return scaled(7); }
double systemFontPixelSize() { return scaled(12.5); }

TEXTMETRIC systemTextMetrics() {
    TEXTMETRIC tm{};
    tm.tmHeight = static_cast<int16_t>(systemFontHeight());
    tm.tmAscent = static_cast<int16_t>(systemFontAscent());
    tm.tmDescent = static_cast<int16_t>(systemFontHeight() - systemFontAscent());
    tm.tmInternalLeading = static_cast<int16_t>(scaled(3));
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = static_cast<int16_t>(systemFontAveWidth());
    tm.tmMaxCharWidth = static_cast<int16_t>(font().maxAdvance());
    tm.tmWeight = 400;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    tm.tmPitchAndFamily = 0x21;  // swiss, variable pitch
    tm.tmCharSet = 0;            // ANSI
    tm.tmDigitizedAspectX = static_cast<int16_t>(screenDpi());
    tm.tmDigitizedAspectY = static_cast<int16_t>(screenDpi());
    return tm;
}

int systemTextWidth(std::string_view text) { return font().width(text); }

void showSystemText(cairo_t* cr, double x, double y, std::string_view text, bool scaled) {
    font().show(cr, x, y, text, scaled);
}

bool drawSystemText(const raster::Canvas& canvas, int x, int y, std::string_view text,
                    COLORREF color) {
    return font().draw(canvas, x, y, text, pixelFromColor(color));
}

}  // namespace gdi

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps blocks of its parsed configuration unreachable for the
// life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
