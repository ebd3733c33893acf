#include "gdi/font_text.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gdi/font_match.h"
#include "gdi/symbol_charset.h"
#include "gdi/system_font.h"

namespace gdi {
namespace {

// The generic family a font's pitch and family ask for, the fallback
// after its own name; empty for none.
const char* genericFamily(BYTE pitchAndFamily) {
    if ((pitchAndFamily & 0x03) == FIXED_PITCH) return "monospace";
    switch (pitchAndFamily & 0xF0) {
        case FF_ROMAN: return "serif";
        case FF_SWISS: return "sans-serif";
        case FF_MODERN: return "monospace";
        case FF_SCRIPT: return "cursive";
        case FF_DECORATIVE: return "fantasy";
        default: return "";
    }
}

// What a font asks of the face: the match goes by these alone.
struct FaceRequest {
    std::string name;
    int weight = FW_NORMAL;
    bool italic = false;
    BYTE pitchAndFamily = 0;
    bool symbol = false;  // its text is symbols, shown as their Unicode characters

    std::string key() const {
        return name + '/' + std::to_string(weight) + (italic ? "i/" : "/") +
               std::to_string(pitchAndFamily) + (symbol ? "s" : "");
    }
};

// Faces by what was asked. A picture can ask for any number of fonts, so
// the cache starts over when it is full.
class FaceCache {
public:
    ~FaceCache() { clear(); }

    const MatchedFace& face(const FaceRequest& request) {
        const std::string key = request.key();
        if (auto it = faces_.find(key); it != faces_.end()) return it->second;
        if (faces_.size() >= kMaxFaces) clear();
        return faces_[key] = lookUp(request);
    }

private:
    static constexpr size_t kMaxFaces = 64;

    // The name first; the configuration puts the families that share its
    // metrics (Liberation for Arial, Times New Roman and Courier New,
    // Carlito and Caladea for theirs) right behind it. Then the generic
    // family the font asks for, else the one the configuration knows the
    // name by, and the configuration's defaults.
    static MatchedFace lookUp(const FaceRequest& request) {
        FcPattern* pattern = FcPatternCreate();
        auto addFamily = [pattern](const std::string& family) {
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        };
        if (!request.name.empty()) addFamily(request.name);
        const std::string generic = genericFamily(request.pitchAndFamily);
        if (!generic.empty()) addFamily(generic);
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
        FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        if ((request.pitchAndFamily & 0x03) == FIXED_PITCH)
            FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
        // Some faces of a symbol font's name map their glyphs to no
        // Unicode characters: symbol text wants a face that has the Greek
        // letters it shows.
        if (request.symbol) {
            FcCharSet* greek = FcCharSetCreate();
            for (FcChar32 c = 0x3B1; c <= 0x3C9; ++c) FcCharSetAddChar(greek, c);
            FcPatternAddCharSet(pattern, FC_CHARSET, greek);
            FcCharSetDestroy(greek);
        }
        return matchFace(pattern);
    }

    void clear() {
        for (auto& [key, matched] : faces_) cairo_font_face_destroy(matched.face);
        faces_.clear();
    }

    std::map<std::string, MatchedFace> faces_;
};

// Text whose bytes are symbols: the symbol character set, or the face of
// that name whatever set a writer gave it (its glyphs are symbols either way).
bool symbolEncoded(const LOGFONT& font) {
    const std::string_view name(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    return font.lfCharSet == SYMBOL_CHARSET ||
           (name.size() == 6 && strncasecmp(name.data(), "Symbol", 6) == 0);
}

const MatchedFace& faceFor(const LOGFONT* font) {
    static FaceCache cache;
    if (!font) return cache.face({"DejaVu Sans"});
    const std::string_view name(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    const int weight = font->lfWeight > 0 ? std::min<int>(font->lfWeight, 1000) : FW_NORMAL;
    return cache.face({std::string(name), weight, font->lfItalic != 0, font->lfPitchAndFamily,
                       symbolEncoded(*font)});
}

// Beyond this a glyph costs more than any picture needs.
constexpr double kMaxPixelSize = 4096;

// Metrics are read at this size: smaller ones come back rounded to pixels.
constexpr double kMeasureSize = 256;

// The em size, in logical units: a negative height is the character
// height, a positive one the cell (ascent plus descent). Faces are set at
// kMeasureSize when this is asked.
double emHeight(cairo_t* cr, const LOGFONT& font) {
    const double height = std::abs(static_cast<double>(font.lfHeight));
    if (font.lfHeight < 0) return height;
    cairo_font_extents_t unit;
    cairo_font_extents(cr, &unit);
    const double cell = (unit.ascent + unit.descent) / kMeasureSize;
    return cell > 0 ? height / cell : height;
}

// The em width, in logical units: the height, unless the font asks for an
// average character width (over a-z, as the system font's is).
double emWidth(cairo_t* cr, const LOGFONT& font, double height) {
    if (font.lfWidth == 0) return height;
    cairo_text_extents_t e;
    cairo_text_extents(cr, "abcdefghijklmnopqrstuvwxyz", &e);
    const double average = e.x_advance / 26 / kMeasureSize;
    return average > 0 ? std::abs(static_cast<double>(font.lfWidth)) / average : height;
}

// The font's size in device pixels across and down. The logical size is
// mapped as any length is, so a picture stretched one way stretches its
// text too; the system font keeps its pixel size.
std::pair<double, double> deviceSize(cairo_t* cr, const LOGFONT* font, double scaleX,
                                     double scaleY) {
    if (!font || font->lfHeight == 0) return {systemFontPixelSize(), systemFontPixelSize()};
    cairo_set_font_size(cr, kMeasureSize);
    const double height = emHeight(cr, *font);
    return {emWidth(cr, *font, height) * scaleX, height * scaleY};
}

void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

struct Laid {
    std::vector<cairo_glyph_t> glyphs;
    std::vector<TextLayout::Char> chars;  // the characters drawn, where their glyphs are
    double width = 0;
};

// The text's byte as UTF-8 in `out` (room for 4); its length, 0 for none.
int encodeByte(unsigned char byte, bool symbol, char* out) {
    if (!symbol) return byte >= 0x20 ? encodeCp1252(byte, out) : 0;
    const std::string_view shown = symbolText(byte);
    shown.copy(out, 4);
    return static_cast<int>(std::min<size_t>(shown.size(), 4));
}

// One glyph per byte, no kerning; `advances` in device pixels or empty.
Laid layOut(cairo_t* cr, std::string_view text, bool symbol, const std::vector<double>& advances,
            double x0, double baseline) {
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    Laid laid;
    double pen = x0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        double advance = 0;
        char utf8[4];
        const int length = encodeByte(byte, symbol, utf8);
        cairo_glyph_t* list = nullptr;
        int count = 0;
        if (length > 0 &&
            cairo_scaled_font_text_to_glyphs(font, pen, baseline, utf8, length, &list, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0) {
            cairo_text_extents_t e;
            cairo_scaled_font_glyph_extents(font, list, 1, &e);
            advance = e.x_advance;
            laid.glyphs.push_back(list[0]);
            laid.chars.push_back({pen, std::string(utf8, static_cast<size_t>(length))});
        }
        cairo_glyph_free(list);
        if (!advances.empty()) advance = advances[i];
        pen += advance;
    }
    laid.width = pen - x0;
    return laid;
}

// The run laid out on `cr` (its font set here) under the DC's state, in
// the run's own axes about the reference point; nullopt when there is
// nothing to draw at a drawable size.
struct Placed {
    TextLayout layout;
    std::vector<cairo_glyph_t> glyphs;
};
std::optional<Placed> place(cairo_t* cr, const DcState& state, const LOGFONT* font,
                            const ExtText& call) {
    const Mapping& m = state.mapping;
    const double scaleX = std::abs(static_cast<double>(m.viewportExtX) / m.windowExtX);
    const double scaleY = std::abs(static_cast<double>(m.viewportExtY) / m.windowExtY);
    const bool fromCurrent = state.textAlign & TA_UPDATECP;
    Placed placed;
    TextLayout& t = placed.layout;
    t.refX = static_cast<double>(m.toDeviceX(fromCurrent ? state.currentX : call.x));
    t.refY = static_cast<double>(m.toDeviceY(fromCurrent ? state.currentY : call.y));

    const MatchedFace& face = faceFor(font);
    cairo_set_font_face(cr, face.face);
    const auto [across, size] = deviceSize(cr, font, scaleX, scaleY);
    auto drawable = [](double v) { return v >= 0.5 && v <= kMaxPixelSize; };
    if (!drawable(across) || !drawable(size) || call.text.empty()) return std::nullopt;
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, across, size);
    cairo_set_font_matrix(cr, &fontMatrix);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);

    std::vector<double> advances;
    if (call.dx) {
        advances.reserve(call.text.size());
        for (size_t i = 0; i < call.text.size(); ++i) advances.push_back(call.dx[i] * scaleX);
    }
    const bool symbol = font && symbolEncoded(*font);
    // Lay out once to learn the width, then place by the alignment.
    const double width = layOut(cr, call.text, symbol, advances, 0, 0).width;
    const UINT horizontal = state.textAlign & TA_CENTER, vertical = state.textAlign & TA_BASELINE;
    t.x0 = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0;
    t.baseline = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -fe.descent : fe.ascent;
    Laid laid = layOut(cr, call.text, symbol, advances, t.x0, t.baseline);
    placed.glyphs = std::move(laid.glyphs);
    t.chars = std::move(laid.chars);
    t.width = width;
    t.ascent = fe.ascent;
    t.descent = fe.descent;
    t.across = across;
    t.size = size;
    t.family = face.family;
    t.weight = font && font->lfWeight > 0 ? font->lfWeight : FW_NORMAL;
    t.italic = font && font->lfItalic;
    t.underline = font && font->lfUnderline;
    t.strikeOut = font && font->lfStrikeOut;
    // Escapement turns the run counter-clockwise about the reference point.
    t.angle = font ? font->lfEscapement / 10.0 * std::numbers::pi / 180 : 0;
    return placed;
}

}  // namespace

TextDrawn drawFontText(cairo_t* cr, const DcState& state, const LOGFONT* font, const ExtText& call) {
    const Mapping& m = state.mapping;
    const bool fromCurrent = state.textAlign & TA_UPDATECP;
    const double refX = static_cast<double>(m.toDeviceX(fromCurrent ? state.currentX : call.x));
    const double refY = static_cast<double>(m.toDeviceY(fromCurrent ? state.currentY : call.y));

    TextDrawn drawn{0, refX, refY, refX, refY};
    auto cover = [&drawn](double x, double y) {
        drawn.left = std::min(drawn.left, x);
        drawn.right = std::max(drawn.right, x);
        drawn.top = std::min(drawn.top, y);
        drawn.bottom = std::max(drawn.bottom, y);
    };

    cairo_save(cr);
    if (call.rect && (call.options & (ETO_OPAQUE | ETO_CLIPPED))) {
        const RECT& r = *call.rect;
        const double x0 = static_cast<double>(m.toDeviceX(r.left)),
                     x1 = static_cast<double>(m.toDeviceX(r.right));
        const double y0 = static_cast<double>(m.toDeviceY(r.top)),
                     y1 = static_cast<double>(m.toDeviceY(r.bottom));
        cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0),
                        std::abs(y1 - y0));
        if (call.options & ETO_OPAQUE) {
            setColor(cr, state.bkColor);
            cairo_fill_preserve(cr);
            cover(x0, y0);
            cover(x1, y1);
        }
        if (call.options & ETO_CLIPPED) cairo_clip(cr);
        cairo_new_path(cr);
    }

    const std::optional<Placed> placed = place(cr, state, font, call);
    if (!placed) {
        cairo_restore(cr);
        return drawn;
    }
    const TextLayout& t = placed->layout;
    const double x0 = t.x0, width = t.width, size = t.size, angle = t.angle;
    cairo_translate(cr, refX, refY);
    cairo_rotate(cr, -angle);
    const double top = t.baseline - t.ascent, bottom = t.baseline + t.descent;
    if (state.bkMode == OPAQUE) {
        cairo_rectangle(cr, x0, top, width, bottom - top);
        setColor(cr, state.bkColor);
        cairo_fill(cr);
    }
    setColor(cr, state.textColor);
    cairo_show_glyphs(cr, placed->glyphs.data(), static_cast<int>(placed->glyphs.size()));
    const double line = std::max(1.0, size / 14);
    if (t.underline) cairo_rectangle(cr, x0, t.baseline + size / 10, width, line);
    if (t.strikeOut) cairo_rectangle(cr, x0, t.baseline - t.ascent / 3, width, line);
    cairo_fill(cr);
    cairo_restore(cr);

    // The run's box, turned, with an em's room for overhanging glyphs.
    const double c = std::cos(angle), s = std::sin(angle);
    for (double bx : {x0 - size, x0 + width + size})
        for (double by : {top - size, bottom + size})
            cover(refX + bx * c + by * s, refY - bx * s + by * c);
    drawn.advance = width;
    return drawn;
}

}  // namespace gdi

namespace gdi {

std::optional<TextLayout> layOutFontText(const DcState& state, const LOGFONT* font,
                                         const ExtText& call) {
    // Measured on a context of its own: the layout needs no surface.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    cairo_save(cr);
    std::optional<Placed> placed = place(cr, state, font, call);
    cairo_restore(cr);
    if (!placed) return std::nullopt;
    return std::move(placed->layout);
}

}  // namespace gdi
