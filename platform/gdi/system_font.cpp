#include "gdi/system_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <vector>

namespace gdi {
namespace {

constexpr double kPixelSize = kSystemFontPixelSize;

// Windows-1252 bytes 0x80..0x9F; the rest map to the same code point.
// clang-format off
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

class SystemFont {
public:
    SystemFont() {
        face_ = createSystemFace(SystemFaceSource::KnownFile);
        if (!face_) face_ = createSystemFace(SystemFaceSource::FontConfiguration);

        cairo_matrix_t fontMatrix, ctm;
        cairo_matrix_init_scale(&fontMatrix, kPixelSize, kPixelSize);
        cairo_matrix_init_identity(&ctm);
        options_ = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
        font_ = cairo_scaled_font_create(face_, &fontMatrix, &ctm, options_);

        for (int b = 0; b < 256; ++b) {
            Glyph& g = glyphs_[static_cast<size_t>(b)];
            if (b < 0x20) continue;  // control characters take no room
            char utf8[4];
            const int len = encodeCp1252(static_cast<unsigned char>(b), utf8);
            cairo_glyph_t* list = nullptr;
            int count = 0;
            if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8, len, &list, &count, nullptr,
                                                 nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                count > 0) {
                g.index = list[0].index;
                cairo_text_extents_t e;
                cairo_scaled_font_glyph_extents(font_, list, 1, &e);
                g.advance = static_cast<int>(std::lround(e.x_advance));
                maxAdvance_ = std::max(maxAdvance_, g.advance);
            }
            cairo_glyph_free(list);
        }
    }

    ~SystemFont() {
        cairo_scaled_font_destroy(font_);
        cairo_font_options_destroy(options_);
        cairo_font_face_destroy(face_);
    }
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    int width(std::string_view text) const {
        int w = 0;
        for (unsigned char ch : text) w += glyphs_[ch].advance;
        return w;
    }

    void show(cairo_t* cr, double x, double y, std::string_view text, bool scaled) {
        glyphRun_.clear();
        double pen = x;
        for (unsigned char ch : text) {
            const Glyph& g = glyphs_[ch];
            if (g.advance > 0) glyphRun_.push_back({g.index, pen, y + kSystemFontAscent});
            pen += g.advance;
        }
        if (scaled) {
            cairo_set_scaled_font(cr, font_);
        } else {
            cairo_set_font_face(cr, face_);
            cairo_set_font_size(cr, kPixelSize);
        }
        cairo_show_glyphs(cr, glyphRun_.data(), static_cast<int>(glyphRun_.size()));
    }

    int maxAdvance() const { return maxAdvance_; }

private:
    struct Glyph {
        unsigned long index = 0;
        int advance = 0;
    };

    cairo_font_face_t* face_ = nullptr;
    cairo_font_options_t* options_ = nullptr;
    cairo_scaled_font_t* font_ = nullptr;
    std::array<Glyph, 256> glyphs_{};
    std::vector<cairo_glyph_t> glyphRun_;
    int maxAdvance_ = 0;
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

cairo_font_face_t* configuredFace() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match ? match : pattern);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

cairo_font_face_t* createSystemFace(SystemFaceSource source) {
    return source == SystemFaceSource::KnownFile ? knownFileFace() : configuredFace();
}

int encodeCp1252(unsigned char b, char* out) {
    const unsigned cp = (b >= 0x80 && b < 0xA0) ? kCp1252High[static_cast<size_t>(b - 0x80)]
                                                : static_cast<unsigned>(b);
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
