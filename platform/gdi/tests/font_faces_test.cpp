// The faces that stand in for the fonts other programs' pictures name, and
// what their text shows: families of the same metrics where installed, the
// generic family a font asks for, symbol text as its symbols, and the
// advances a picture gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/font_text.h"

namespace gdi {
namespace {

LOGFONT font(const char* face, BYTE pitchAndFamily = 0, BYTE charSet = ANSI_CHARSET) {
    LOGFONT f{};
    f.lfHeight = -100;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = charSet;
    f.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

TextLayout layOut(const LOGFONT& f, const char* text, const int* dx = nullptr) {
    const DcState state;  // MM_TEXT, left and top aligned
    const auto t = layOutFontText(state, &f, {0, 0, 0, nullptr, text, dx});
    EXPECT_TRUE(t) << f.lfFaceName;
    return t.value_or(TextLayout{});
}

std::string shown(const TextLayout& t) {
    std::string s;
    for (const auto& c : t.chars) s += c.utf8;
    return s;
}

TEST(FontFaces, NamedFacesComeInFamiliesOfTheirMetricsElseTheirGenericFamily) {
    struct Case {
        LOGFONT font;
        const char* family;
    } cases[] = {
        {font("Arial", VARIABLE_PITCH | FF_SWISS), "Liberation Sans"},
        {font("Times New Roman", VARIABLE_PITCH | FF_ROMAN), "Liberation Serif"},
        {font("Courier New", FIXED_PITCH | FF_MODERN), "Liberation Mono"},
        {font("Calibri"), "Carlito"},
        {font("Cambria"), "Caladea"},
        // Faces nobody has: the family the font says it belongs to.
        {font("No Such Serif", VARIABLE_PITCH | FF_ROMAN), "DejaVu Serif"},
        {font("No Such Mono", FIXED_PITCH), "DejaVu Sans Mono"},
        {font("No Such Mono", FF_MODERN), "DejaVu Sans Mono"},
        {font("No Such Sans", VARIABLE_PITCH | FF_SWISS), "DejaVu Sans"},
        {font("", 0), "DejaVu Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layOut(c.font, "Hamburg").family, c.family)
            << c.font.lfFaceName << " " << int(c.font.lfPitchAndFamily);
}

TEST(FontFaces, TextLaidOutForArialKeepsArialsWidths) {
    // Arial's advances, in thousandths of the em: H 722, e 556, l 222,
    // o 556, space 278, W 944, r 333, d 556.
    const TextLayout t = layOut(font("Arial"), "Hello World");
    EXPECT_NEAR(t.width, 516.7, 516.7 * 0.01);
    // And a face of other metrics is not taken for it.
    EXPECT_GT(std::abs(layOut(font("DejaVu Sans"), "Hello World").width - 516.7), 516.7 * 0.05);
    // Bold is wider than regular in the same family.
    LOGFONT bold = font("Arial");
    bold.lfWeight = FW_BOLD;
    EXPECT_GT(layOut(bold, "Hello World").width, t.width * 1.03);
}

TEST(FontFaces, SymbolTextShowsTheSymbolsItsBytesStandFor) {
    EXPECT_EQ(shown(layOut(font("Symbol", 0, SYMBOL_CHARSET), "abg")), "αβγ");
    // A face named Symbol is symbol text whatever set the writer gave it.
    EXPECT_EQ(shown(layOut(font("Symbol", VARIABLE_PITCH, ANSI_CHARSET), "abg = S p")),
              "αβγ = Σ π");
    EXPECT_EQ(shown(layOut(font("Any", 0, SYMBOL_CHARSET), "\xA3\xE5\xB4(x)\xD6")), "≤∑×(ξ)√");
    // Bytes the set leaves empty show nothing; others stay letters.
    EXPECT_EQ(shown(layOut(font("Symbol", 0, SYMBOL_CHARSET),
                           "a\x80"
                           "b")),
              "αβ");
    EXPECT_EQ(shown(layOut(font("Arial"), "abg")), "abg");
}

TEST(FontFaces, TheAdvancesAPictureGivesPlaceEachCharacter) {
    // A run laid out for wider letters than the stand-in face has keeps its
    // width, and a centred one its centre.
    const int dx[] = {80, 80, 80, 80};
    const TextLayout t = layOut(font("Arial"), "iiii", dx);
    ASSERT_EQ(t.chars.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(t.chars[i].x, 80.0 * i);
    EXPECT_DOUBLE_EQ(t.width, 320);

    DcState centred;
    centred.textAlign = TA_CENTER | TA_BASELINE;
    LOGFONT f = font("Arial");
    const auto c = layOutFontText(centred, &f, {400, 50, 0, nullptr, "iiii", dx});
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->refX + c->chars.front().x, 400 - 160);
    EXPECT_DOUBLE_EQ(c->baseline, 0);
}

}  // namespace
}  // namespace gdi
