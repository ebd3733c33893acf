// The face the font configuration matches for a pattern: the first look at
// the configuration reads all of it, so the system font avoids this.
#pragma once
#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace gdi {

// Takes `pattern` (it is destroyed); the face of the best match, or of the
// pattern itself where nothing matches.
cairo_font_face_t* matchedFace(FcPattern* pattern);

}  // namespace gdi
