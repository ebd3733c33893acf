// The sheets the layer knows by name, with their device-mode codes, and the
// readable names of the printing system's media.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "print/printer.h"

namespace print {

struct Paper {
    std::string_view media;  // the printing system's name
    int16_t code;            // DMPAPER_…, 0 for a sheet without one
    double width, height;    // portrait, millimetres
};

// The common sheets, A4 (the default) first.
std::span<const Paper> knownPapers();
const Paper& defaultPaper();
std::optional<Paper> paperByMedia(std::string_view media);
std::optional<Paper> paperByCode(int16_t code);

// The whole sheet as printable area, turned for landscape.
PageLayout borderlessLayout(const Paper& paper, int16_t orientation);

// The PDF printer's sheet cut to the picture: a printable area as large
// as the largest sheet both ways, each page then as large as its picture.
constexpr std::string_view kPictureSizeMedia = "picture-size";
PageLayout pictureSizeLayout();

// What a user calls a sheet of that standard media name, with its size:
// "A4 (210 x 297 mm)", "Letter (8.5 x 11 in), borderless"; a name that is
// not a standard one as it stands.
std::string mediaLabel(std::string_view media);

}  // namespace print
