// The sheets the layer knows by name, with their device-mode codes.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "print/printer.h"

namespace print {

struct Paper {
    std::string_view media;  // the printing system's name
    std::string_view label;  // what a setup dialog shows
    int16_t code;            // DMPAPER_…
    double width, height;    // portrait, millimetres
};

std::span<const Paper> knownPapers();
std::optional<Paper> paperByMedia(std::string_view media);
std::optional<Paper> paperByCode(int16_t code);

// The whole sheet as printable area, turned for landscape.
PageLayout borderlessLayout(const Paper& paper, int16_t orientation);

}  // namespace print
