#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/system_font.h"

namespace gdi {
namespace {

// Every character of the font, 16 to a row, drawn with `face` as the pixel
// surfaces draw it (the hinted 12.5-pixel font) or, `scaled` false, at
// three times that through the context's matrix, as the vector DCs do.
struct Drawn {
    std::vector<double> advances;
    std::vector<unsigned char> pixels;
};

Drawn drawAll(cairo_font_face_t* face, bool scaled) {
    const int scale = scaled ? 1 : 3;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_A8, 16 * 20 * scale, 14 * 16 * scale);
    cairo_t* cr = cairo_create(image);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_scale(cr, scale, scale);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, systemFontPixelSize());

    Drawn drawn;
    for (int b = 0x20; b < 0x100; ++b) {
        char utf8[4];
        const int len = encodeCp1252(static_cast<unsigned char>(b), utf8);
        utf8[len] = 0;
        const int cell = b - 0x20;
        cairo_move_to(cr, cell % 16 * 20 + 2, cell / 16 * 16 + systemFontAscent());
        cairo_show_text(cr, utf8);
        cairo_text_extents_t e;
        cairo_text_extents(cr, utf8, &e);
        drawn.advances.push_back(e.x_advance);
    }
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    drawn.pixels.assign(
        data, data + cairo_image_surface_get_stride(image) * cairo_image_surface_get_height(image));
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return drawn;
}

// The known file stands in for the configuration's match: where the two
// part, the system font would look and measure otherwise than the fonts
// installed say, and the file's rendering needs to follow them.
TEST(SystemFace, TheKnownFileDrawsAndMeasuresAsTheConfigurationsMatch) {
    cairo_font_face_t* known = createSystemFace(SystemFaceSource::KnownFile);
    if (!known) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    // The system's configuration only, not the settings of whoever runs this.
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    unsetenv("FONTCONFIG_FILE");
    cairo_font_face_t* configured = createSystemFace(SystemFaceSource::FontConfiguration);
    for (bool scaled : {true, false}) {
        SCOPED_TRACE(scaled ? "hinted pixel size" : "three times through the matrix");
        const Drawn a = drawAll(known, scaled), b = drawAll(configured, scaled);
        EXPECT_EQ(a.advances, b.advances);
        EXPECT_TRUE(a.pixels == b.pixels);
    }
    cairo_font_face_destroy(configured);
    cairo_font_face_destroy(known);
}

// What `draw` leaves in a cell of the font's height.
template <typename Draw>
std::vector<unsigned char> drawnCell(Draw draw) {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_A8, 3 * systemFontHeight(), systemFontHeight());
    cairo_t* cr = cairo_create(image);
    draw(cr);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<unsigned char> pixels(
        data, data + cairo_image_surface_get_stride(image) * systemFontHeight());
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return pixels;
}

// Characters are measured when first asked for, and the widest of the
// classic font's characters found from their outlines: each must measure
// as cairo measures it as a text.
TEST(SystemFont, EveryCharacterMeasuresAndDrawsAsItsTextDoes) {
    cairo_font_face_t* face = createSystemFace(SystemFaceSource::KnownFile);
    if (!face) face = createSystemFace(SystemFaceSource::FontConfiguration);
    cairo_matrix_t fontMatrix, ctm;
    cairo_matrix_init_scale(&fontMatrix, systemFontPixelSize(), systemFontPixelSize());
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);

    // The widest before any character is measured, then odd characters
    // first: nothing may depend on the order of asking.
    const int reportedWidest = systemTextMetrics().tmMaxCharWidth;
    int widest = 0;
    for (int b = 0xFF; b >= 0x20; b -= 2) {
        for (int c : {b, b - 1}) {
            char utf8[4];
            const std::string text(utf8, encodeCp1252(static_cast<unsigned char>(c), utf8));
            cairo_text_extents_t e;
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            ASSERT_EQ(cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(),
                                                       static_cast<int>(text.size()), &glyphs,
                                                       &count, nullptr, nullptr, nullptr),
                      CAIRO_STATUS_SUCCESS);
            cairo_scaled_font_glyph_extents(font, glyphs, count, &e);
            const int expected = static_cast<int>(std::lround(e.x_advance));
            EXPECT_EQ(systemTextWidth(text), expected) << "character " << c;
            widest = std::max(widest, expected);
            // And it is the glyph the text has.
            glyphs[0].x = 4;
            glyphs[0].y = systemFontAscent();
            EXPECT_EQ(drawnCell([&](cairo_t* cr) { showSystemText(cr, 4, 0, text, true); }),
                      drawnCell([&](cairo_t* cr) {
                          cairo_set_scaled_font(cr, font);
                          cairo_show_glyphs(cr, glyphs, 1);
                      }))
                << "character " << c;
            cairo_glyph_free(glyphs);
        }
    }
    EXPECT_EQ(reportedWidest, widest);
    EXPECT_EQ(systemTextWidth("\t\r\n"), 0);

    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
}

// Texts are UTF-8: a character beyond the classic set measures as its
// glyph, and each byte that is not UTF-8 as the replacement mark.
TEST(SystemFont, TextsAreUtf8WithAMarkForBytesThatAreNot) {
    const int mark = systemTextWidth("\xEF\xBF\xBD");
    ASSERT_GT(mark, 0);
    struct Case {
        const char* text;
        int expected;
    };
    const int a = systemTextWidth("a"), omega = systemTextWidth("\xCE\xA9");
    EXPECT_GT(omega, 0);
    EXPECT_NE(systemTextWidth("\xC3\xA9"), mark);  // e acute is a glyph of its own
    const Case cases[] = {
        {"a\xCE\xA9"
         "a",
         2 * a + omega},
        {"\xFF", mark},  // a byte that begins nothing
        {"\x80"
         "a",
         mark + a},      // a stray continuation
        {"\xC3", mark},  // a sequence cut at the end
        {"\xC3"
         "a",
         mark + a},                      // cut before a character
        {"\xC0\xAF", 2 * mark},          // an overlong '/'
        {"\xED\xA0\x80", 3 * mark},      // a surrogate
        {"\xF4\x90\x80\x80", 4 * mark},  // beyond U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(systemTextWidth(c.text), c.expected) << c.text;

    // What shows is what was measured: the mark's glyph for the bad byte.
    const auto shown = [](const char* text) {
        return drawnCell([&](cairo_t* cr) { showSystemText(cr, 2, 0, text, true); });
    };
    EXPECT_EQ(shown("\xFF"), shown("\xEF\xBF\xBD"));
    EXPECT_NE(shown("\xC3\xA9"), shown("\xEF\xBF\xBD"));
}

}  // namespace
}  // namespace gdi
