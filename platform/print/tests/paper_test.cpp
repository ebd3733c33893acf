/*
 * Checks the label mediaLabel gives for a table of media names: known sheets get their usual name
 * and size, others the size alone, and names that do not parse come back unchanged.
 */
#include "print/paper.h"

#include <gtest/gtest.h>

namespace {

TEST(MediaLabel, StandardNamesReadAsUsersCallTheSheet) {
    // The unchanged names each break one part of the pattern: no size at all, a unit other than mm
    // or in, or a width missing before the x.
    struct Case {
        const char* media;
        const char* label;
        // clang-format off
    } cases[] = {
        {"iso_a4_210x297mm", "A4 (210 x 297 mm)"},
        {"iso_a3_297x420mm_borderless", "A3 (297 x 420 mm), borderless"},
        {"iso_sra3_320x450mm", "SRA3 (320 x 450 mm)"},
        {"jis_b5_182x257mm", "JIS B5 (182 x 257 mm)"},
        {"na_letter_8.5x11in", "Letter (8.5 x 11 in)"},
        {"na_ledger_11x17in", "Tabloid (11 x 17 in)"},
        {"na_number-10_4.125x9.5in_borderless", "Envelope #10 (4.125 x 9.5 in), borderless"},
        // Known only by the size.
        {"na_arch-a_9x12in", "9 x 12 in"},
        {"custom_148.52x209.9mm_148.52x209.9mm_borderless", "148.52 x 209.9 mm, borderless"},
        {"om_small-photo_100x150mm", "100 x 150 mm"},
        // Not a standard name: as it stands.
        {"Letter", "Letter"},
        {"iso_a4", "iso_a4"},
        {"iso_a4_210x297pt", "iso_a4_210x297pt"},
        {"iso_a4_x297mm", "iso_a4_x297mm"},
        {"", ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(print::mediaLabel(c.media), c.label) << c.media;
}

}  // namespace
