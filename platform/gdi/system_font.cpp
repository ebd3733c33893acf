#include "gdi/system_font.h"

#include <cairo-ft.h>
#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>
#include FT_ADVANCES_H

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gdi/font_match.h"

namespace gdi {
namespace {

constexpr double kPixelSize = kSystemFontPixelSize;

// Windows-1252 bytes 0x80..0x9F; the rest map to the same code point.
// clang-format off
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned codePoint(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kCp1252High[static_cast<size_t>(b - 0x80)]
                                   : static_cast<unsigned>(b);
}

// Each character is measured when first asked for: a measurement is a
// hinted load of the glyph, and a start asks for a few dozen of the 224.
class SystemFont {
public:
    SystemFont() {
        face_ = createSystemFace(SystemFaceSource::KnownFile);
        slightHinting_ = face_ != nullptr;
        if (!face_) face_ = createSystemFace(SystemFaceSource::FontConfiguration);

        cairo_matrix_t fontMatrix, ctm;
        cairo_matrix_init_scale(&fontMatrix, kPixelSize, kPixelSize);
        cairo_matrix_init_identity(&ctm);
        options_ = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
        font_ = cairo_scaled_font_create(face_, &fontMatrix, &ctm, options_);

        // The glyphs are looked up as cairo looks up the characters of a text.
        if (FT_Face ft = cairo_ft_scaled_font_lock_face(font_)) {
            for (int b = 0x20; b < 0x100; ++b)
                glyphs_[static_cast<size_t>(b)].index =
                    FcFreeTypeCharIndex(ft, codePoint(static_cast<unsigned char>(b)));
            cairo_ft_scaled_font_unlock_face(font_);
        }
    }

    ~SystemFont() {
        cairo_scaled_font_destroy(font_);
        cairo_font_options_destroy(options_);
        cairo_font_face_destroy(face_);
    }
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    int width(std::string_view text) {
        int w = 0;
        for (unsigned char ch : text) w += advance(ch);
        return w;
    }

    void show(cairo_t* cr, double x, double y, std::string_view text, bool scaled) {
        glyphRun_.clear();
        double pen = x;
        for (unsigned char ch : text) {
            const int a = advance(ch);
            if (a > 0) glyphRun_.push_back({glyphs_[ch].index, pen, y + kSystemFontAscent});
            pen += a;
        }
        if (scaled) {
            cairo_set_scaled_font(cr, font_);
        } else {
            cairo_set_font_face(cr, face_);
            cairo_set_font_size(cr, kPixelSize);
        }
        cairo_show_glyphs(cr, glyphRun_.data(), static_cast<int>(glyphRun_.size()));
    }

    // The widest character's advance. Slight hinting leaves advances within
    // a pixel of the outlines' (which cost no load), so only the characters
    // whose outlines are about as wide as the widest are measured; under
    // another configuration's hinting, all are.
    int maxAdvance() {
        if (maxAdvance_ >= 0) return maxAdvance_;
        std::array<double, 256> outline;
        outline.fill(kPixelSize * 100);
        if (FT_Face ft = slightHinting_ ? cairo_ft_scaled_font_lock_face(font_) : nullptr) {
            for (int b = 0x20; b < 0x100; ++b) {
                FT_Fixed a = 0;
                if (FT_Get_Advance(ft, glyphs_[static_cast<size_t>(b)].index, FT_LOAD_NO_HINTING,
                                   &a) == 0)
                    outline[static_cast<size_t>(b)] = a / 65536.0;
            }
            cairo_ft_scaled_font_unlock_face(font_);
        }
        const double widest = *std::max_element(outline.begin() + 0x20, outline.end());
        maxAdvance_ = 0;
        for (int b = 0x20; b < 0x100; ++b)
            if (outline[static_cast<size_t>(b)] >= widest - 2)
                maxAdvance_ = std::max(maxAdvance_, advance(static_cast<unsigned char>(b)));
        return maxAdvance_;
    }

private:
    struct Glyph {
        unsigned long index = 0;
        int advance = -1;  // device pixels; -1 until measured
    };

    int advance(unsigned char ch) {
        Glyph& g = glyphs_[ch];
        if (g.advance >= 0) return g.advance;
        g.advance = 0;  // control characters take no room
        if (ch < 0x20) return 0;
        const cairo_glyph_t glyph{g.index, 0, 0};
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(font_, &glyph, 1, &e);
        if (cairo_scaled_font_status(font_) == CAIRO_STATUS_SUCCESS)
            g.advance = static_cast<int>(std::lround(e.x_advance));
        return g.advance;
    }

    cairo_font_face_t* face_ = nullptr;
    cairo_font_options_t* options_ = nullptr;
    cairo_scaled_font_t* font_ = nullptr;
    std::array<Glyph, 256> glyphs_{};
    std::vector<cairo_glyph_t> glyphRun_;
    int maxAdvance_ = -1;
    bool slightHinting_ = false;
};
// clang-format on

// Where the distribution installs DejaVu Sans.
constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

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
    const unsigned cp = codePoint(b);
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
}

namespace {

SystemFont& font() {
    static SystemFont f;
    return f;
}

}  // namespace

TEXTMETRIC systemTextMetrics() {
    TEXTMETRIC tm{};
    tm.tmHeight = kSystemFontHeight;
    tm.tmAscent = kSystemFontAscent;
    tm.tmDescent = kSystemFontHeight - kSystemFontAscent;
    tm.tmInternalLeading = 3;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = kSystemFontAveWidth;
    tm.tmMaxCharWidth = static_cast<int16_t>(font().maxAdvance());
    tm.tmWeight = 400;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    tm.tmPitchAndFamily = 0x21;  // swiss, variable pitch
    tm.tmCharSet = 0;            // ANSI
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    return tm;
}

int systemTextWidth(std::string_view text) { return font().width(text); }

void showSystemText(cairo_t* cr, double x, double y, std::string_view text, bool scaled) {
    font().show(cr, x, y, text, scaled);
}

}  // namespace gdi

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps blocks of its parsed configuration unreachable for the
// life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
