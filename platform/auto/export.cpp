/*
 * Picks a renderer by the file name's extension, ignoring case, and passes the resulting bytes to
 * saveFile, whose result is returned as is.
 */
#include "auto/export.h"

#include <algorithm>
#include <cctype>

#include "auto/shots.h"
#include "display/picture_formats.h"

namespace automation {

namespace {

std::string extension(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const size_t dot = file.find_last_of('.');
    // A dot before the last slash belongs to a directory: "out.d/plot" yields "", while
    // "out.d/plot.PDF" goes on to yield "pdf".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = file.substr(dot + 1);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

std::string exportPicture(const display::ClipboardPicture& picture, const std::string& file,
                          const gdi::DeviceMetrics& screen) {
    const std::string ext = extension(file);
    display::Bytes bytes;
    if (ext == "wmf") {
        // This format needs no pixel size, so the size check below does not apply to it.
        bytes = display::wmfFile(picture, screen.logPixelsX);
    } else if (ext == "svg" || ext == "pdf" || ext == "png") {
        const auto size = display::pixelSize(picture, screen);
        if (!size) return "the picture has no size";
        bytes = ext == "svg"   ? display::renderSvg(picture, *size, screen)
                : ext == "pdf" ? display::renderPdf(picture, *size, screen)
                               : display::renderPng(picture, *size);
    } else {
        return "unknown kind of file (.wmf, .svg, .pdf or .png): " + file;
    }
    // Empty bytes from any of the renderers count as failure, and saveFile is then not called.
    if (bytes.empty()) return "cannot render the picture";
    return saveFile(file, bytes);
}

}  // namespace automation
