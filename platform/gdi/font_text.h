// Text in the fonts other programs' pictures describe, drawn through cairo
// for every device that has a cairo context: the face is found through
// fontconfig by name, weight, slant and pitch (a family of the same metrics
// where the named one is missing, else the generic family the font asks
// for), sized from the font's height in the DC's mapping, placed by the
// text alignment and the advances a picture gives. Symbol text shows the
// symbols its bytes stand for.
#pragma once
#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A run of text as the DC's state lays it out, for devices that write text
// rather than draw glyphs: device pixels, in the run's own axes (x along
// its baseline) about its reference point.
struct TextLayout {
    std::string family;  // of the face that stands in for the font's
    int weight = FW_NORMAL;
    bool italic = false, underline = false, strikeOut = false;
    double across = 0, size = 0;  // the em across and down
    double refX = 0, refY = 0;    // the reference point on the device
    double angle = 0;             // radians, counter-clockwise
    double x0 = 0, width = 0;     // where the run starts and how far it goes
    double baseline = 0, ascent = 0, descent = 0;
    struct Char {
        double x;          // where its glyph starts on the baseline
        std::string utf8;  // what it shows
    };
    std::vector<Char> chars;  // those that show a glyph, in order
};
// nullopt when there is nothing to draw (no text, or a size too small or
// too large).
std::optional<TextLayout> layOutFontText(const DcState& state, const LOGFONT* font,
                                         const ExtText& call);

// Draws `call` on `cr`, whose user space is the DC's device space, under
// the DC's state; `font` null is the system font. The context's own state
// (clip, source, font) is restored.
TextDrawn drawFontText(cairo_t* cr, const DcState& state, const LOGFONT* font, const ExtText& call);

}  // namespace gdi
