/*
 * Completes a fontconfig pattern with the configured substitutions and defaults, matches it, and
 * makes a cairo face from the result.
 */
#include "gdi/font_match.h"

#include <cairo-ft.h>

namespace gdi {

MatchedFace matchFace(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    MatchedFace matched{cairo_ft_font_face_create_for_pattern(match ? match : pattern), {}};
    FcChar8* family = nullptr;
    // The string belongs to match, so it must be copied before match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        matched.family = reinterpret_cast<const char*>(family);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return matched;
}

cairo_font_face_t* matchedFace(FcPattern* pattern) { return matchFace(pattern).face; }

}  // namespace gdi
