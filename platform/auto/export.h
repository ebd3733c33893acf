// `export FILE`: the program's picture written for other programs, in the
// format FILE's extension names (.wmf placeable, .svg, .pdf, .png), at its
// physical size, with the renderings the clipboard offers.
#pragma once
#include <string>

#include "display/backend.h"
#include "gdi/surface.h"

namespace automation {

// Writes the file atomically; the reason on failure, else "".
std::string exportPicture(const display::ClipboardPicture& picture, const std::string& file,
                          const gdi::DeviceMetrics& screen);

}  // namespace automation
