/*
 * Finds paper in a small fixed table by media name or device-mode code, and turns a page layout
 * into the pixel and millimetre figures that a printer device context reports.
 */
#include "print/paper.h"

#include <algorithm>
#include <utility>

namespace print {

namespace {

// clang-format off
constexpr Paper kPapers[] = {
    {"iso_a4_210x297mm", "A4", DMPAPER_A4, 210, 297},
    {"na_letter_8.5x11in", "Letter", DMPAPER_LETTER, 215.9, 279.4},
    {"iso_a3_297x420mm", "A3", DMPAPER_A3, 297, 420},
    {"na_legal_8.5x14in", "Legal", DMPAPER_LEGAL, 215.9, 355.6},
};
// clang-format on

}  // namespace

// The PDF driver uses entry 0 as its default and as the fallback for unknown media, so the table's
// order matters.
std::span<const Paper> knownPapers() { return kPapers; }

std::optional<Paper> paperByMedia(std::string_view media) {
    auto it = std::ranges::find(kPapers, media, &Paper::media);
    if (it == std::end(kPapers)) return std::nullopt;
    return *it;
}

std::optional<Paper> paperByCode(int16_t code) {
    auto it = std::ranges::find(kPapers, code, &Paper::code);
    if (it == std::end(kPapers)) return std::nullopt;
    return *it;
}

PageLayout borderlessLayout(const Paper& paper, int16_t orientation) {
    double w = paper.width, h = paper.height;
    if (orientation == DMORIENT_LANDSCAPE) std::swap(w, h);
    return {w, h, 0, 0, w, h};
}

gdi::DeviceMetrics printerMetrics(const PageLayout& layout) {
    // Rounds down to whole dots. The tiny addend saves a dot when floating-point error leaves a
    // product just under a whole number: 215.9 mm must give 5100.
    const auto dots = [](double mm) { return static_cast<int>(mm * kDotsPerInch / 25.4 + 1e-6); };
    // Rounds to the nearest millimetre but never to 0: 215.9 gives 216, 0.3 gives 1.
    const auto wholeMM = [](double mm) { return std::max(1, static_cast<int>(mm + 0.5)); };
    gdi::DeviceMetrics m;
    m.horzRes = dots(layout.printableWidth);
    m.vertRes = dots(layout.printableHeight);
    m.horzSize = wholeMM(layout.printableWidth);
    m.vertSize = wholeMM(layout.printableHeight);
    m.logPixelsX = kDotsPerInch;
    m.logPixelsY = kDotsPerInch;
    m.technology = 2;  // DT_RASPRINTER
    return m;
}

}  // namespace print
