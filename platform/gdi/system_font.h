// The system font, the only font: DejaVu Sans through cairo at the size
// whose lower-case average advance is the classic 7 pixels, reported with
// the classic 16-pixel cell (ascent 13, descent 3), all in 96-dpi pixels.
#pragma once
#include <cairo.h>

#include <string_view>

#include "gdi/raster.h"
#include "win16/gdi.h"

namespace gdi {

// The classic cell at 96 dpi; on other screens the font keeps its size in
// points, so all of these follow the screen's logical resolution.
int systemFontHeight();    // 16
int systemFontAscent();    // 13
int systemFontAveWidth();  // 7
// Pixel size at which DejaVu Sans averages 7 pixels over a-z at 96 dpi.
double systemFontPixelSize();  // 12.5

// A Windows-1252 byte as UTF-8 in `out` (room for 3); its length.
int encodeCp1252(unsigned char byte, char* out);

// Where the system font's face comes from: its file where the fonts are
// installed, rendered as the font configuration's defaults render it (a
// fixed font, found without reading that configuration, which takes longer
// than the rest of a start), else the configuration's match for the name.
enum class SystemFaceSource { KnownFile, FontConfiguration };
// A new face; nullptr for KnownFile where the file is not installed.
cairo_font_face_t* createSystemFace(SystemFaceSource source);

// In device pixels.
TEXTMETRIC systemTextMetrics();
// Advance width of a run of UTF-8 text, device pixels; each byte that is
// not UTF-8 shows as U+FFFD.
int systemTextWidth(std::string_view text);
// Shows the run with the top of its cell at (x, y) in the current source
// of `cr`. `scaled`: the context's CTM is the identity (pixel surfaces),
// so the hinted scaled font is used as it is.
void showSystemText(cairo_t* cr, double x, double y, std::string_view text, bool scaled);
// The same on a canvas without cairo, within its clip; false, and nothing
// drawn, where only cairo has the font.
bool drawSystemText(const raster::Canvas& canvas, int x, int y, std::string_view text,
                    COLORREF color);

}  // namespace gdi
