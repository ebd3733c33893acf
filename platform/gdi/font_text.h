// Text in the fonts other programs' pictures describe, drawn through cairo
// for every device that has a cairo context: the face is found through
// fontconfig (DejaVu Sans where the face is missing), sized from the
// font's height in the DC's mapping, placed by the text alignment.
#pragma once
#include <cairo.h>

#include <string_view>

#include "gdi/basic_dc.h"

namespace gdi {

struct ExtText {
    int x = 0, y = 0;  // logical; the current position with TA_UPDATECP
    UINT options = 0;  // ETO_OPAQUE, ETO_CLIPPED
    const RECT* rect = nullptr;
    std::string_view text;
    const int* dx = nullptr;  // logical advances, one per byte, or null
};

// What the text covered, in the context's user units (device pixels).
struct TextDrawn {
    double advance = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Draws `call` on `cr`, whose user space is the DC's device space, under
// the DC's state; `font` null is the system font. The context's own state
// (clip, source, font) is restored.
TextDrawn drawFontText(cairo_t* cr, const DcState& state, const LOGFONT* font, const ExtText& call);

}  // namespace gdi
