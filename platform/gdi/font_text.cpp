#include "gdi/font_text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "gdi/font_match.h"
#include "gdi/system_font.h"

namespace gdi {
namespace {

// Faces by name, weight and slant. A picture can ask for any number of
// fonts, so the cache starts over when it is full.
class FaceCache {
public:
    ~FaceCache() { clear(); }

    cairo_font_face_t* face(std::string_view name, int weight, bool italic) {
        std::string key(name);
        key += '/' + std::to_string(weight) + (italic ? "i" : "");
        if (auto it = faces_.find(key); it != faces_.end()) return it->second;
        if (faces_.size() >= kMaxFaces) clear();
        return faces_[key] = lookUp(std::string(name), weight, italic);
    }

private:
    static constexpr size_t kMaxFaces = 64;

    static cairo_font_face_t* lookUp(const std::string& name, int weight, bool italic) {
        FcPattern* pattern = FcPatternCreate();
        if (!name.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        // Second choice, ahead of the configuration's own defaults.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        return matchedFace(pattern);
    }

    void clear() {
        for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
        faces_.clear();
    }

    std::map<std::string, cairo_font_face_t*> faces_;
};

cairo_font_face_t* faceFor(const LOGFONT* font) {
    static FaceCache cache;
    if (!font) return cache.face("DejaVu Sans", FW_NORMAL, false);
    const std::string_view name(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    const int weight = font->lfWeight > 0 ? std::min<int>(font->lfWeight, 1000) : FW_NORMAL;
    return cache.face(name, weight, font->lfItalic != 0);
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
    double width = 0;
};

// One glyph per byte, no kerning; `advances` in device pixels or empty.
Laid layOut(cairo_t* cr, std::string_view text, const std::vector<double>& advances, double x0,
            double baseline) {
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    Laid laid;
    double pen = x0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        double advance = 0;
        char utf8[4];
        cairo_glyph_t* list = nullptr;
        int count = 0;
        if (byte >= 0x20 &&
            cairo_scaled_font_text_to_glyphs(font, pen, baseline, utf8, encodeCp1252(byte, utf8),
                                             &list, &count, nullptr, nullptr,
                                             nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0) {
            cairo_text_extents_t e;
            cairo_scaled_font_glyph_extents(font, list, 1, &e);
            advance = e.x_advance;
            laid.glyphs.push_back(list[0]);
        }
        cairo_glyph_free(list);
        if (!advances.empty()) advance = advances[i];
        pen += advance;
    }
    laid.width = pen - x0;
    return laid;
}

}  // namespace

TextDrawn drawFontText(cairo_t* cr, const DcState& state, const LOGFONT* font, const ExtText& call) {
    const Mapping& m = state.mapping;
    const double scaleX = std::abs(static_cast<double>(m.viewportExtX) / m.windowExtX);
    const double scaleY = std::abs(static_cast<double>(m.viewportExtY) / m.windowExtY);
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

    cairo_set_font_face(cr, faceFor(font));
    const auto [across, size] = deviceSize(cr, font, scaleX, scaleY);
    auto drawable = [](double v) { return v >= 0.5 && v <= kMaxPixelSize; };
    if (!drawable(across) || !drawable(size) || call.text.empty()) {
        cairo_restore(cr);
        return drawn;
    }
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
    // Lay out once to learn the width, then place by the alignment.
    const double width = layOut(cr, call.text, advances, 0, 0).width;
    const UINT horizontal = state.textAlign & TA_CENTER, vertical = state.textAlign & TA_BASELINE;
    const double x0 = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0;
    const double baseline = vertical == TA_BASELINE ? 0
                            : vertical == TA_BOTTOM ? -fe.descent
                                                    : fe.ascent;
    const Laid laid = layOut(cr, call.text, advances, x0, baseline);

    // Escapement turns the run counter-clockwise about the reference point.
    const double angle = font ? font->lfEscapement / 10.0 * std::numbers::pi / 180 : 0;
    cairo_translate(cr, refX, refY);
    cairo_rotate(cr, -angle);
    const double top = baseline - fe.ascent, bottom = baseline + fe.descent;
    if (state.bkMode == OPAQUE) {
        cairo_rectangle(cr, x0, top, width, bottom - top);
        setColor(cr, state.bkColor);
        cairo_fill(cr);
    }
    setColor(cr, state.textColor);
    cairo_show_glyphs(cr, laid.glyphs.data(), static_cast<int>(laid.glyphs.size()));
    const double line = std::max(1.0, size / 14);
    if (font && font->lfUnderline) cairo_rectangle(cr, x0, baseline + size / 10, width, line);
    if (font && font->lfStrikeOut) cairo_rectangle(cr, x0, baseline - fe.ascent / 3, width, line);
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
