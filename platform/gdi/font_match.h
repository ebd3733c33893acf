// The face the font configuration matches for a pattern: the first look at
// the configuration reads all of it, so the system font avoids this.
#pragma once
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace gdi {

struct MatchedFace {
    cairo_font_face_t* face = nullptr;
    std::string family;  // of the match; empty where nothing matched
};

// Takes `pattern` (it is destroyed); the face of the best match, or of the
// pattern itself where nothing matches.
MatchedFace matchFace(FcPattern* pattern);
// The same, the face alone.
cairo_font_face_t* matchedFace(FcPattern* pattern);

}  // namespace gdi
