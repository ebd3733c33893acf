// The clipboard picture in the forms other programs read: the private form
// another Gazmor takes (the placement with its 32-bit extents, then the
// metafile), a standard WMF file with a placeable header, and PNG and SVG
// renderings; and back from another program's WMF. Independent of the X connection.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "display/backend.h"
#include "gdi/surface.h"

namespace display {

using Bytes = std::vector<uint8_t>;

// The picture's logical window from its first SetWindowOrg/SetWindowExt
// records, sides sorted; nullopt without a window extent.
struct LogicalBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};
std::optional<LogicalBox> logicalWindow(const Bytes& metafile);

Bytes privateForm(const ClipboardPicture& picture);
// nullopt unless the bytes hold a record and a metafile.
std::optional<ClipboardPicture> fromPrivateForm(const Bytes& bytes);

// A WMF file: the 22-byte placeable header, which tells readers the
// picture's size, then the metafile. The header's box is the picture's
// logical window (its SetWindowOrg/SetWindowExt records) and its units per
// inch come from the record's physical size in 0.01 mm; without a window
// the box is that physical size in 0.01 mm; without either, the plain
// metafile. Runs of lines become polylines, and a thin styled pen's lines
// the pieces it draws, for readers that draw every pen solid.
Bytes wmfFile(const ClipboardPicture& picture, int logPixels);
// Another program's WMF (placeable header optional): the placement
// gets MM_ANISOTROPIC and the size from the placeable header in 0.01 mm, or
// 0 by 0 when there is none. nullopt for bytes that are not a metafile.
std::optional<ClipboardPicture> fromWmfFile(const Bytes& bytes);

// The picture as the window shows it: its physical size (MM_ANISOTROPIC or
// MM_ISOTROPIC with positive extents) at the screen's resolution, else its
// logical window one unit per pixel. nullopt when it has no size.
struct PixelSize {
    int width = 0, height = 0;
};
std::optional<PixelSize> pixelSize(const ClipboardPicture& picture,
                                   const gdi::DeviceMetrics& screen);

// Another program's picture as the window is to show it. One without a
// physical size (MM_ANISOTROPIC or MM_ISOTROPIC with extents of 0) gets the
// size its placeable header tells, else its logical window taken as the
// screen's pixels, else the box of what it draws (in device units; it
// then gains the window records of that box), shrunk into `fit` pixels
// with its shape kept. Any other picture comes back as it is.
ClipboardPicture withForeignSize(const ClipboardPicture& picture, const gdi::DeviceMetrics& screen,
                                 std::optional<PixelSize> fit);

// Plays the picture on a white image of `size`; empty on failure.
Bytes renderPng(const ClipboardPicture& picture, PixelSize size);
// Plays the picture as vectors on an SVG or PDF page of its physical size
// (else `size` at the screen's logical resolution); empty on failure. The
// SVG's page is in millimetres over a view box of CSS pixels, with each
// layer the picture was recorded with in a group named after it.
Bytes renderSvg(const ClipboardPicture& picture, PixelSize size, const gdi::DeviceMetrics& screen);
Bytes renderPdf(const ClipboardPicture& picture, PixelSize size, const gdi::DeviceMetrics& screen);

}  // namespace display
