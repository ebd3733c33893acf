/*
 * Turns a fontconfig pattern into a cairo face: the substitutions must run before the match, and
 * both patterns are released once the face exists.
 */
#include "gdi/font_match.h"

#include <cairo-ft.h>

namespace gdi {

cairo_font_face_t* matchedFace(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match ? match : pattern);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace gdi
