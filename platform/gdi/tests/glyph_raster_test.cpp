/*
 * Checks the project's glyph rasteriser against cairo, first glyph by glyph and then pixel by
 * pixel. CairoFont, opened at the same pixel size, is the reference: indices and advances must
 * agree, then both sides draw one run of placed glyphs into copies of the same background and the
 * buffers must be equal. The comparison tests run once for each entry of the pixel size table and
 * are skipped when the system face cannot be created. A separate test covers a raster whose font
 * file does not exist.
 */
#include "gdi/glyph_raster.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fcfreetype.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "gdi/system_font.h"
#include "kernel/utf8.h"

namespace gdi {
namespace {

// The raster opens this path itself while CairoFont takes its face from createSystemFace, so the
// comparison means something only while both lead to the same font.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The system font's pixel sizes at 96, 120, 144 and 192 dpi.
constexpr double kPixelSizes[] = {12.5, 15.625, 18.75, 25};

// The system font as cairo draws it on pixel surfaces.
class CairoFont {
public:
    // Expects that a face can be created; the fixture skips the test before this runs otherwise.
    explicit CairoFont(double pixelSize) : face_(createSystemFace(SystemFaceSource::KnownFile)) {
        cairo_matrix_t fontMatrix, ctm;
        cairo_matrix_init_scale(&fontMatrix, pixelSize, pixelSize);
        cairo_matrix_init_identity(&ctm);
        options_ = cairo_font_options_create();
        // With hinted metrics cairo gives advances in whole device pixels, the unit in which the
        // raster's integer advances are compared.
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_ON);
        // Gray antialiasing yields one coverage value per pixel, not one for each colour channel.
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
        font_ = cairo_scaled_font_create(face_, &fontMatrix, &ctm, options_);
    }
    ~CairoFont() {
        cairo_scaled_font_destroy(font_);
        cairo_font_options_destroy(options_);
        cairo_font_face_destroy(face_);
    }
    // Each object holds references that its destructor releases; a copy would release them twice.
    CairoFont(const CairoFont&) = delete;
    CairoFont& operator=(const CairoFont&) = delete;

    // The FreeType face may be used only between lock and unlock, so the lookup is finished before
    // the unlock. A character the font lacks gives 0.
    unsigned index(char32_t code) {
        FT_Face ft = cairo_ft_scaled_font_lock_face(font_);
        const unsigned i = FcFreeTypeCharIndex(ft, code);
        cairo_ft_scaled_font_unlock_face(font_);
        return i;
    }
    double advance(unsigned index) {
        const cairo_glyph_t glyph{index, 0, 0};
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(font_, &glyph, 1, &e);
        return e.x_advance;
    }
    // Draws into the memory of s itself. Only the bounds of clip are used, not its pixels.
    void draw(const Surface& s, const raster::Canvas& clip, const std::vector<PlacedGlyph>& run,
              uint32_t rgb) {
        // The stride of a Surface counts pixels and cairo's counts bytes: a row of 420 pixels is
        // 1680 bytes.
        cairo_surface_t* image = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(s.pixels), CAIRO_FORMAT_RGB24, s.width, s.height,
            s.stride * 4);
        cairo_t* cr = cairo_create(image);
        // The context keeps its own reference, so the image lives until cairo_destroy.
        cairo_surface_destroy(image);
        // Right and bottom are exclusive: the clip {5, 8, 173, 31} becomes a rectangle 168 wide
        // and 23 high.
        cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0);
        cairo_set_scaled_font(cr, font_);
        std::vector<cairo_glyph_t> glyphs;
        for (const PlacedGlyph& p : run) glyphs.push_back({p.index, double(p.x), double(p.y)});
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        // Pending drawing must reach the caller's pixels before they are compared.
        cairo_surface_flush(cairo_get_target(cr));
        cairo_destroy(cr);
    }

private:
    cairo_font_face_t* face_;
    cairo_font_options_t* options_ = nullptr;
    cairo_scaled_font_t* font_ = nullptr;
};

class GlyphRasterTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no CairoFont is built without a
        // face.
        if (!createSystemFace(SystemFaceSource::KnownFile)) GTEST_SKIP() << kFontFile;
    }
};

// Every character the system font shows, and a sample beyond it: Latin
// Extended, Greek, Cyrillic, arrows, and code points the font lacks.
std::vector<char32_t> sampleCodes() {
    std::vector<char32_t> codes;
    // Runs through 0x5FF without gaps, so the control codes from 0x7F to 0x9F are looked up too.
    for (char32_t c = 0x20; c < 0x600; ++c) codes.push_back(c);
    for (char32_t c : {0x2013u, 0x2022u, 0x20ACu, 0x2122u, 0x2190u, 0x21D2u, 0xFFFDu, 0xE000u,
                       0x1F600u, 0x10FFFFu})
        codes.push_back(c);
    return codes;
}

TEST_P(GlyphRasterTest, FindsAndMeasuresGlyphsAsCairo) {
    GlyphRaster raster(kFontFile, GetParam());
    CairoFont cairo(GetParam());
    ASSERT_FALSE(raster.empty());
    for (char32_t code : sampleCodes()) {
        const unsigned index = raster.index(code);
        // Stops at a mismatch, because the advances compared next are both measured by this index.
        ASSERT_EQ(index, cairo.index(code)) << "U+" << std::hex << unsigned(code);
        EXPECT_EQ(raster.advance(index), std::lround(cairo.advance(index)))
            << "U+" << std::hex << unsigned(code);
    }
}

// A run laid out as the system font lays one out: whole-pixel advances.
std::vector<PlacedGlyph> layOut(GlyphRaster& raster, const std::string& text, int x, int y) {
    // The x of each glyph is the sum of the advances before it, so a wrong advance would shift the
    // rest of the run. Both rasterisers draw this same run, which keeps layout out of the pixel
    // comparison.
    std::vector<PlacedGlyph> run;
    for (size_t at = 0; at < text.size();) {
        const kernel::utf8::Decoded d = kernel::utf8::decode(text, at);
        at += d.length;
        const unsigned index = raster.index(d.code);
        run.push_back({index, x, y});
        x += raster.advance(index);
    }
    return run;
}

TEST_P(GlyphRasterTest, DrawsEveryPixelAsCairo) {
    GlyphRaster raster(kFontFile, GetParam());
    CairoFont cairo(GetParam());
    const int w = 420, h = 60;
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // White, black, and noise with the top byte clear as the buffers keep it.
    std::vector<uint32_t> white(w * h, 0xFFFFFF), black(w * h, 0), noise(w * h);
    for (uint32_t& p : noise) p = random() & 0xFFFFFF;
    const std::vector<std::string> texts = {
        "To draw a map, choose Draw > Draw Map (Ctrl+D).",
        "10.67 by 8.01 in",
        "AVAWAY To Ty fj ff fi LT Wa ,; j_ \xC3\x85\xC3\x81\xC3\x89 \xC3\xA6\xC3\xB8",
        "\xE2\x82\xAC \xE2\x80\x94 \xE2\x80\xA2 \xCE\xA9\xCF\x80 \xD0\x96\xD0\xB4 \xEF\xBF\xBD",
        "   ",
        "j",
    };
    const uint32_t colours[] = {0x000000, 0x808080, 0xFFFFFF, 0x1E90FF, 0xC81E3C};
    struct Clip {
        int left, top, right, bottom;
    };
    // The whole surface, an inner box, a column one pixel wide (40 to 41) and the right-hand part,
    // so that glyphs are cut at their edges.
    const Clip clips[] = {{0, 0, w, h}, {5, 8, 173, 31}, {40, 20, 41, 60}, {300, 0, w, h}};
    int cases = 0;
    for (const std::vector<uint32_t>* background : {&white, &black, &noise})
        for (const std::string& text : texts)
            for (uint32_t colour : colours)
                for (const Clip& clip : clips) {
                    std::vector<uint32_t> ours = *background, theirs = *background;
                    const raster::Canvas a{ours.data(), w, clip.left, clip.top, clip.right,
                                           clip.bottom};
                    const Surface b{theirs.data(), w, h, w};
                    // The start moves from -3 to 3 with the case number, so some runs begin left
                    // of the surface: case 0 starts at -3, case 9 at -1. Below, n is taken before
                    // the loop because run grows inside it.
                    std::vector<PlacedGlyph> run = layOut(raster, text, -3 + cases % 7, 28);
                    // Every other case overprints each glyph a pixel to the right.
                    if (cases % 2)
                        for (size_t i = 0, n = run.size(); i < n; ++i)
                            run.push_back({run[i].index, run[i].x + 1, run[i].y});
                    raster.draw(a, run, colour);
                    cairo.draw(b, a, run, colour);
                    // Whole buffers are compared, so a pixel written outside the clip fails as
                    // well.
                    ASSERT_EQ(ours, theirs) << "\"" << text << "\" colour " << std::hex << colour
                                            << " clip " << std::dec << clip.left << ","
                                            << clip.top << " size " << GetParam();
                    ++cases;
                }
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, GlyphRasterTest, ::testing::ValuesIn(kPixelSizes));

TEST(GlyphRaster, AMissingFileIsEmptyAndDrawsNothing) {
    GlyphRaster raster("/nonexistent/font.ttf", 12.5);
    EXPECT_TRUE(raster.empty());
    EXPECT_EQ(raster.index('A'), 0u);
    std::vector<uint32_t> pixels(16, 0xFFFFFF);
    const std::vector<PlacedGlyph> run = {{36, 2, 3}};
    // A 4 by 4 canvas with the glyph's origin inside it and black as the colour, so that any
    // drawing would show on the white pixels.
    raster.draw({pixels.data(), 4, 0, 0, 4, 4}, run, 0);
    EXPECT_EQ(pixels, std::vector<uint32_t>(16, 0xFFFFFF));
}

}  // namespace
}  // namespace gdi
