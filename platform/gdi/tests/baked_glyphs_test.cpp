/*
 * Checks that glyphs from a baked table measure and draw exactly as those rendered from the font
 * file, that a table serves where the font file is absent, and that current() accepts a face only
 * while what it was baked from still holds. The drawing tests compare whole pixel buffers. The
 * others write small files into a scratch directory, record their sizes and times in a face, then
 * change a file or an environment variable and ask again.
 */
#include "gdi/baked_glyphs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gdi/cp1252.h"
#include "gdi/glyph_raster.h"
#include "tests/support/scratch_dir.h"

namespace gdi {
namespace {

using testsupport::ScratchDir;
using testsupport::writeText;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The baked glyphs stand for FreeType's only if each is FreeType's to the
// pixel: every classic character, measured and drawn both ways.
TEST(BakedGlyphs, AreFreeTypesOwnToThePixel) {
    // 800 is the 12.5 pixels given to the rasters below, in 64ths of a pixel as FreeType counts
    // sizes: 12.5 * 64 = 800.
    const BakedFace* baked = bakedFace(kFontFile, 800);
    if (!baked) GTEST_SKIP() << "no baked face current for " << kFontFile;
    // One glyph for each byte from 0x20 to 0xFF, the range the loop below walks: 0x100 - 0x20 =
    // 0xE0, or 224.
    EXPECT_EQ(baked->glyphs.size(), 0xE0u);
    GlyphRaster fromTable(kFontFile, 12.5, baked), rendered(kFontFile, 12.5);
    const int w = 40, h = 30;
    // A fixed seed gives the same background on every run, so a mismatch can be reproduced.
    std::mt19937 random(3);
    std::vector<uint32_t> noise(w * h);
    for (uint32_t& p : noise) p = random() & 0xFFFFFF;
    for (int b = 0x20; b < 0x100; ++b) {
        const char32_t code = cp1252CodePoint(static_cast<unsigned char>(b));
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(code));
        const unsigned index = rendered.index(code);
        // Stops the test on a mismatch, because the one index is used with both rasters from here
        // on.
        ASSERT_EQ(fromTable.index(code), index);
        EXPECT_EQ(fromTable.advance(index), rendered.advance(index));
        EXPECT_EQ(fromTable.outlineAdvance(index), rendered.outlineAdvance(index));
        // Twice over, a pixel apart, so that overlapping coverage sums too.
        const std::vector<PlacedGlyph> run = {{index, 3, 20}, {index, 4, 20}};
        for (const std::vector<uint32_t>& background :
             {std::vector<uint32_t>(w * h, 0xFFFFFF), noise}) {
            // Both buffers start out equal, so a difference afterwards can only come from the
            // drawing. The noise makes the blend run over many channel values, where plain white
            // would try just one.
            std::vector<uint32_t> ours = background, theirs = background;
            fromTable.draw({ours.data(), w, 0, 0, w, h}, run, 0x1E90FF);
            rendered.draw({theirs.data(), w, 0, 0, w, h}, run, 0x1E90FF);
            ASSERT_EQ(ours, theirs);
        }
    }
}

// A face of one glyph, 'A' as two by two pixels, for a font file that
// does not exist.
constexpr std::array<uint8_t, 4> kCoverage = {255, 128, 0, 64};
constexpr std::array<BakedGlyph, 1> kGlyphs = {
    {{'A', 36, true, 3 << 16, 0, -2, 2, 2, 0, -128, 128, 128, 3, 0}}};
constexpr std::array<uint16_t, 1> kByIndex = {0};

TEST(BakedGlyphs, DrawWithoutTheFontFileAndNothingElseDoes) {
    const BakedFace face{{"/nonexistent/font.ttf", 0, 0, 0},
                         {"", 0, 0, 0},
                         800,
                         kGlyphs,
                         kByIndex,
                         kCoverage.data()};
    GlyphRaster raster("/nonexistent/font.ttf", 12.5, &face);
    ASSERT_FALSE(raster.empty());
    EXPECT_EQ(raster.index('A'), 36u);
    EXPECT_EQ(raster.advance(36), 3);
    // The outline advance is in 16.16 fixed point, so 3 << 16 is the same three pixels that
    // advance() gives as a whole number.
    EXPECT_EQ(raster.outlineAdvance(36), 3 << 16);
    // Beyond the table the file is asked, and it cannot answer.
    EXPECT_EQ(raster.index('B'), 0u);
    // Having no answer is kept apart from a width of zero, whereas index() above falls back to 0,
    // the font's missing glyph.
    EXPECT_EQ(raster.outlineAdvance(37), std::nullopt);

    std::vector<uint32_t> pixels(16, 0xFFFFFF);
    // Placed at (1, 3), the glyph lands in columns 1 and 2 of rows 1 and 2: its box starts two
    // rows above the y given.
    const std::vector<PlacedGlyph> run = {{36, 1, 3}};
    raster.draw({pixels.data(), 4, 0, 0, 4, 4}, run, 0x000000);
    // Black over white at 255, 128, 0 and 64 of 255, the coverage kept in
    // the top byte as the window's raster keeps it.
    const uint32_t full = 0xFF000000, half = 0x807F7F7F, quarter = 0x40BFBFBF, white = 0xFFFFFF;
    // Black at coverage c leaves 255 - c of each white channel: 128 leaves 127 (0x7F) and 64
    // leaves 191 (0xBF). Where the coverage is 0 the pixel stays as it was, its top byte still 0.
    EXPECT_EQ(pixels, (std::vector<uint32_t>{white, white, white, white,    //
                                             white, full, half, white,      //
                                             white, white, quarter, white,  //
                                             white, white, white, white}));
}

// The files a face was made from, and the environment the loader and the
// library read.
class BakedFaceCurrent : public testing::Test {
protected:
    // Values inherited from the shell that runs the tests would change what current() answers, so
    // both variables are cleared first, and again in TearDown for whatever runs next.
    void SetUp() override {
        unsetenv("LD_LIBRARY_PATH");
        unsetenv("FREETYPE_PROPERTIES");
        writeText(dir / "font.ttf", "outlines");
        writeText(dir / "libfreetype.so.6.1", "code");
    }
    void TearDown() override {
        unsetenv("LD_LIBRARY_PATH");
        unsetenv("FREETYPE_PROPERTIES");
    }
    // The face as if baked from the files as they are now.
    BakedFace face() {
        // The paths go into members, not locals, so that the c_str() pointers handed to the face
        // outlive this call. Another call assigns the strings anew, so a face from an earlier call
        // is not to be used after it.
        font = dir / "font.ttf";
        library = dir / "libfreetype.so.6.1";
        return {{font.c_str(), size(font), seconds(font), nanoseconds(font)},
                {library.c_str(), size(library), seconds(library), nanoseconds(library)},
                800,
                {},
                {},
                nullptr};
    }
    // The result of stat is not checked: for a missing file the zeroed struct gives size 0 and
    // time 0.
    static struct stat statOf(const std::string& path) {
        struct stat st {};
        stat(path.c_str(), &st);
        return st;
    }
    static int64_t size(const std::string& p) { return statOf(p).st_size; }
    static int64_t seconds(const std::string& p) { return statOf(p).st_mtim.tv_sec; }
    static int64_t nanoseconds(const std::string& p) { return statOf(p).st_mtim.tv_nsec; }

    ScratchDir dir;
    std::string font, library;
};

TEST_F(BakedFaceCurrent, WhileBothFilesAreAsTheyWere) {
    const BakedFace baked = face();
    EXPECT_TRUE(current(baked));
    // Touched, the same size.
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 5}};
    // UTIME_OMIT leaves the access time alone, so only the modification time moves, and that must
    // be enough to reject the face.
    ASSERT_EQ(utimensat(AT_FDCWD, font.c_str(), times, 0), 0);
    EXPECT_FALSE(current(baked));

    const BakedFace again = face();
    EXPECT_TRUE(current(again));
    // Rewritten in the same second, another size.
    writeText(dir / "libfreetype.so.6.1", "more code");
    // Puts back the recorded time to the nanosecond, so that the size, 4 bytes before and 9 now,
    // is the only difference left.
    const timespec same[2] = {{0, UTIME_OMIT}, {again.library.seconds, again.library.nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, library.c_str(), same, 0), 0);
    EXPECT_FALSE(current(again));

    std::filesystem::remove(dir / "libfreetype.so.6.1");
    // This face records zeros for the removed library, yet a missing file must not pass as current
    // even then.
    EXPECT_FALSE(current(face()));
}

TEST_F(BakedFaceCurrent, UnlessTheEnvironmentMayChangeTheLibraryOrItsHinting) {
    const BakedFace baked = face();
    std::filesystem::create_directories(dir / "plain");
    // The glibc loader also searches glibc-hwcaps subdirectories of each LD_LIBRARY_PATH entry, so
    // `own` has to count although no library lies directly in it.
    std::filesystem::create_directories(dir / "own/glibc-hwcaps/x86-64-v3");
    writeText(dir / "own/glibc-hwcaps/x86-64-v3/libfreetype.so.6", "");
    std::filesystem::create_directories(dir / "flat");
    writeText(dir / "flat/libfreetype.so.6", "");
    // An empty value must act like an unset one, and directories that are missing or hold no
    // library do no harm. One entry with the library rejects the face even when it comes second;
    // there "/" binds before "+", giving the two paths joined by the colon.
    const struct {
        const char* name;
        std::string value;
        bool current;
    } cases[] = {
        {"FREETYPE_PROPERTIES", "", true},
        {"FREETYPE_PROPERTIES", "autofitter:no-stem-darkening=0", false},
        {"LD_LIBRARY_PATH", "", true},
        {"LD_LIBRARY_PATH", dir / "plain", true},
        {"LD_LIBRARY_PATH", dir / "plain:/nonexistent", true},
        {"LD_LIBRARY_PATH", dir / "flat", false},
        {"LD_LIBRARY_PATH", dir / "plain:" + dir / "flat", false},
        {"LD_LIBRARY_PATH", dir / "own", false},
    };
    for (const auto& c : cases) {
        // The files stay untouched throughout, so the answer depends on this variable alone; it is
        // unset after each case to keep it out of the next.
        setenv(c.name, c.value.c_str(), 1);
        EXPECT_EQ(current(baked), c.current) << c.name << "=" << c.value;
        unsetenv(c.name);
    }
}

}  // namespace
}  // namespace gdi
