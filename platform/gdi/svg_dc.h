// A device context that writes an SVG document while it is drawn on, for
// pictures handed to other programs. The page has its physical size in
// millimetres over a view box in CSS pixels (96 an inch), so that a reader
// that takes user units as CSS pixels (a paste into a drawing program
// among them) gets the drawn size; device pixels are stretched over it.
// Each layer a played picture names in a comment becomes a group of its
// own that drawing programs take as a layer. What it writes is bounded by
// the drawing: consecutive strokes in one state share one path element.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/surface.h"

namespace gdi {

struct SvgPage {
    double widthMm = 0, heightMm = 0;
    int deviceWidth = 1, deviceHeight = 1;  // the device pixels the page holds
};

// Appends the document to `out`, which must outlive the DC; DeleteDC ends
// the document. `metrics` answers GetDeviceCaps and the metric mapping modes,
// but for TECHNOLOGY: a plotter, whose pictures play whole.
HDC createSvgDC(std::vector<uint8_t>* out, const SvgPage& page, const DeviceMetrics& metrics);

// The text of the metafile comment that, played on an SVG DC, begins the
// layer `name`.
std::string svgLayerComment(std::string_view name);

}  // namespace gdi
