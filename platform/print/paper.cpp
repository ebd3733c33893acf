/*
 * Keeps a constant table of sheets, turns the printing system's media names into labels for users,
 * and computes page layouts and the device metrics that follow from them. A label is made by
 * cutting the media name at its underscores and translating the sheet and size parts separately; a
 * name that does not fit the pattern comes back unchanged. Layouts are in millimetres, and
 * printerMetrics turns them into dots.
 */
#include "print/paper.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace print {

namespace {

// clang-format off
constexpr Paper kPapers[] = {
    {"iso_a4_210x297mm", DMPAPER_A4, 210, 297},
    {"na_letter_8.5x11in", DMPAPER_LETTER, 215.9, 279.4},
    {"iso_a3_297x420mm", DMPAPER_A3, 297, 420},
    {"iso_a5_148x210mm", DMPAPER_A5, 148, 210},
    {"na_legal_8.5x14in", DMPAPER_LEGAL, 215.9, 355.6},
    {"na_ledger_11x17in", DMPAPER_TABLOID, 279.4, 431.8},
    {"iso_a2_420x594mm", DMPAPER_A2, 420, 594},
    {"iso_a1_594x841mm", 0, 594, 841},
    {"iso_a0_841x1189mm", 0, 841, 1189},
    {"iso_a6_105x148mm", DMPAPER_A6, 105, 148},
    {"iso_b4_250x353mm", DMPAPER_ISO_B4, 250, 353},
    {"iso_b5_176x250mm", 0, 176, 250},
};

// North American names that say more than the size.
constexpr std::pair<std::string_view, std::string_view> kNorthAmerican[] = {
    {"letter", "Letter"}, {"legal", "Legal"}, {"ledger", "Tabloid"},
    {"executive", "Executive"}, {"invoice", "Statement"}, {"govt-letter", "Government Letter"},
    {"number-10", "Envelope #10"}, {"monarch", "Monarch Envelope"}, {"index-4x6", "Index Card"},
};
// clang-format on

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "210x297mm" as "210 x 297 mm"; "" for anything else.
std::string readableSize(std::string_view size) {
    const auto x = size.find('x');
    // The search starts behind the x, which would otherwise count as the unit itself. In
    // "210x297mm" x is 3 and unit is 7, giving "210", "297" and "mm".
    const auto unit = size.find_first_not_of("0123456789.", x == std::string_view::npos ? 0 : x + 1);
    // Rejects a missing x, and an empty width, height or unit, such as "x297mm", "210xmm" and
    // "210x297".
    if (x == std::string_view::npos || x == 0 || unit == std::string_view::npos || unit == x + 1)
        return "";
    const std::string_view units = size.substr(unit);
    if (units != "mm" && units != "in") return "";
    return std::string(size.substr(0, x)) + " x " + std::string(size.substr(x + 1, unit - x - 1)) +
           " " + std::string(units);
}

// The sheet's own name: "A4", "JIS B5", "Letter"; "" for one known only by its size.
std::string sheetName(std::string_view family, std::string_view name) {
    if (family == "iso") return upper(name);
    if (family == "jis") return "JIS " + upper(name);
    if (family == "na") {
        for (const auto& [key, label] : kNorthAmerican) {
            if (key == name) return std::string(label);
        }
    }
    return "";
}

}  // namespace

std::string mediaLabel(std::string_view media) {
    constexpr std::string_view kBorderless = "_borderless";
    // The suffix has to go first, as its underscore would otherwise be taken for the one before
    // the size. "na_letter_8.5x11in_borderless" is cut at 2 and 9 and becomes "Letter (8.5 x 11
    // in), borderless".
    std::string_view rest = media;
    const bool borderless = rest.ends_with(kBorderless);
    if (borderless) rest.remove_suffix(kBorderless.size());
    // A standard name is family_name_size.
    const auto first = rest.find('_');
    const auto last = rest.rfind('_');
    // Equal positions mean a single underscore, so there is no sheet name between family and size.
    if (first == std::string_view::npos || first == last) return std::string(media);
    const std::string size = readableSize(rest.substr(last + 1));
    if (size.empty()) return std::string(media);
    const std::string name =
        sheetName(rest.substr(0, first), rest.substr(first + 1, last - first - 1));
    // A sheet without a name of its own is labelled by its size alone.
    return (name.empty() ? size : name + " (" + size + ")") + (borderless ? ", borderless" : "");
}

const Paper& defaultPaper() { return kPapers[0]; }

std::span<const Paper> knownPapers() { return kPapers; }

std::optional<Paper> paperByMedia(std::string_view media) {
    // The match is exact, case included. kPictureSizeMedia is not in the table and gives nullopt.
    auto it = std::ranges::find(kPapers, media, &Paper::media);
    if (it == std::end(kPapers)) return std::nullopt;
    return *it;
}

std::optional<Paper> paperByCode(int16_t code) {
    // 0 marks sheets without a code; searching for it would return A1, the first of them.
    if (code == 0) return std::nullopt;
    auto it = std::ranges::find(kPapers, code, &Paper::code);
    if (it == std::end(kPapers)) return std::nullopt;
    return *it;
}

PageLayout borderlessLayout(const Paper& paper, int16_t orientation) {
    double w = paper.width, h = paper.height;
    // The table is in portrait, so landscape A4 becomes 297 wide and 210 high.
    if (orientation == DMORIENT_LANDSCAPE) std::swap(w, h);
    return {w, h, 0, 0, w, h};
}

PageLayout pictureSizeLayout() {
    const double side = 1189;  // A0's long side
    // A square of the long side holds an A0 picture either way round. At 600 dpi it is 28086 dots,
    // still within a signed 16-bit coordinate.
    return {side, side, 0, 0, side, side, true};
}

gdi::DeviceMetrics printerMetrics(const PageLayout& layout) {
    // Rounds down, so that no dot lies beyond the printable area: 210 mm is 4960.6 and gives 4960.
    // The small addend keeps exact sizes whole, such as 215.9 mm for 5100 dots, should the
    // division come out just below.
    const auto dots = [](double mm) { return static_cast<int>(mm * kDotsPerInch / 25.4 + 1e-6); };
    // Rounds to the nearest millimetre, 215.9 to 216, and never gives 0, so a caller can divide by
    // the size.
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
