
/*
 * Draws and measures text through the GDI calls on small surfaces and checks pixels and numbers
 * against each other. Expected widths come from GetTextExtent on a DC of the same test, so the
 * font's real advances may vary, while the 16-row cell and the reported average of 7 are fixed.
 * The underline tests draw twice, on surfaces t and u, and compare them pixel by pixel, which
 * leaves only the prefix's line as the difference. Every test builds its own surfaces, so colours
 * and modes set in one do not reach another.
 */
#include "gdi/draw_text.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

TEST(Text, SystemFontMetricsAreTheClassicSevenBySixteen) {
    TestSurface t(4, 4);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(t.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    // The font's real lower-case average is close to the reported one.
    const char* alphabet = "abcdefghijklmnopqrstuvwxyz";
    // The width is in the low word and the height in the high one; 26 letters may add up to 169 to
    // 195 pixels.
    const DWORD extent = GetTextExtent(t.dc(), alphabet, 26);
    EXPECT_NEAR(LOWORD(extent) / 26.0, 7.0, 0.5);
    EXPECT_EQ(HIWORD(extent), 16);
}

TEST(Text, TextOutDrawsInTheTextColourInsideItsCell) {
    TestSurface t(80, 30);
    SetTextColor(t.dc(), RGB(255, 0, 0));
    SetBkColor(t.dc(), RGB(0, 0, 255));
    TextOut(t.dc(), 5, 6, "Hx", 2);
    const int width = LOWORD(GetTextExtent(t.dc(), "Hx", 2));
    // Opaque: the whole cell takes the background colour or ink.
    EXPECT_EQ(t.inkBounds(), (RECT{5, 6, static_cast<int16_t>(5 + width), 22}));
    // Counts nearly solid ink only: strong red and little blue, which leaves out edge pixels
    // blended with the background. A pixel keeps red in bits 16 to 23 and blue in the low byte,
    // the reverse of a COLORREF.
    int red = 0;
    for (int y = 6; y < 22; ++y)
        for (int x = 5; x < 5 + width; ++x)
            red += (t.at(x, y) >> 16) > 0xC0 && (t.at(x, y) & 0xFF) < 0x40;
    EXPECT_GT(red, 10);
    EXPECT_EQ(t.at(5, 6), 0x0000FFu);  // above the H: background
    // Transparent: only glyph pixels change.
    TestSurface u(80, 30);
    SetBkMode(u.dc(), TRANSPARENT);
    TextOut(u.dc(), 5, 6, "Hx", 2);
    // The cell is width * 16 pixels; a filled background would ink them all, so less than half
    // shows that it was left alone.
    EXPECT_LT(u.countInked(), width * 16 / 2);
    EXPECT_FALSE(u.inked(5, 6));
}

TEST(Text, TextIsClippedToTheDc) {
    TestSurface t(60, 30, 0, 0, RECT{10, 0, 20, 30});
    // The text starts left of the clip's 10 and runs on past its 20, so both edges have something
    // to cut.
    TextOut(t.dc(), 0, 0, "WWWWWWW", 7);
    const RECT ink = t.inkBounds();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 20);
    // The unused top byte stays clear where cairo drew.
    for (int x = 0; x < 60; ++x) EXPECT_EQ(t.surface().pixels[5 * 60 + x] >> 24, 0u);
}

TEST(DrawText, CentresASingleLine) {
    TestSurface t(100, 40);
    RECT r{0, 0, 100, 40};
    SetBkMode(t.dc(), TRANSPARENT);
    const int width = LOWORD(GetTextExtent(t.dc(), "Map", 3));
    // The result is the text's height, 16, and not the offset of its bottom, 28, although the line
    // is centred in the rectangle.
    EXPECT_EQ(DrawText(t.dc(), "Map", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER), 16);
    const RECT ink = t.inkBounds();
    const int left = (100 - width) / 2;
    EXPECT_GE(ink.left, left - 1);
    EXPECT_LE(ink.right, left + width + 1);
    // This is the middle of the ink, not of the cell; the blank margins of the outer letters may
    // shift it a little.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 2);
    EXPECT_GE(ink.top, 12);  // cell from 12 to 28
    EXPECT_LE(ink.bottom, 28);
}

struct AlignCase {
    UINT format;
    int expectedLeft;  // for a 30-wide text in 0..100
};

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    TestSurface t(100, 60);
    RECT r{10, 10, 200, 20};
    const int width = LOWORD(GetTextExtent(t.dc(), "Hello", 5));
    // The left and top stay, the right shrinks from 200 to the text's end, and the bottom grows
    // from 20 to 10 + 16.
    EXPECT_EQ(DrawText(t.dc(), "Hello", 5, &r, DT_SINGLELINE | DT_CALCRECT), 16);
    EXPECT_EQ(r, (RECT{10, 10, static_cast<int16_t>(10 + width), 26}));
    EXPECT_EQ(t.countInked(), 0);
    // Several lines: one cell each.
    RECT m{0, 0, 300, 0};
    EXPECT_EQ(DrawText(t.dc(), "one\ntwo\r\nthree", -1, &m, DT_CALCRECT), 48);
    EXPECT_EQ(m.bottom, 48);
    EXPECT_EQ(m.right, LOWORD(GetTextExtent(t.dc(), "three", 5)));
}

TEST(DrawText, WordBreakWrapsAtSpaces) {
    TestSurface t(4, 4);
    // The rectangle is exactly as wide as two words, so a line that just fits must not break: two
    // lines, 32 rows.
    const int word = LOWORD(GetTextExtent(t.dc(), "aaaa bbbb", 9));
    RECT r{0, 0, static_cast<int16_t>(word), 0};
    EXPECT_EQ(DrawText(t.dc(), "aaaa bbbb cccc", -1, &r, DT_WORDBREAK | DT_CALCRECT), 32);
    // Narrower than any of the words: none is split, and each takes a line of its own, 3 * 16 =
    // 48.
    RECT narrow{0, 0, 5, 0};
    EXPECT_EQ(DrawText(t.dc(), "aaaa bbbb cccc", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 48);
}

TEST(DrawText, RightAndBottomAlignment) {
    TestSurface t(100, 50);
    SetBkColor(t.dc(), RGB(0, 0, 0));
    RECT r{0, 0, 100, 50};
    const int width = LOWORD(GetTextExtent(t.dc(), "abc", 3));
    DrawText(t.dc(), "abc", 3, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    // The opaque background inks the whole cell, so the bounds are the cell's and not the glyphs':
    // 50 - 16 = 34 is its top.
    EXPECT_EQ(t.inkBounds(), (RECT{static_cast<int16_t>(100 - width), 34, 100, 50}));
}

TEST(DrawText, PrefixUnderlinesAndDoubleAmpersandIsLiteral) {
    TestSurface t(100, 20), u(100, 20);
    SetBkMode(t.dc(), TRANSPARENT);
    SetBkMode(u.dc(), TRANSPARENT);
    RECT r{0, 0, 100, 20};
    DrawText(t.dc(), "&File &Edit", -1, &r, DT_SINGLELINE);
    DrawText(u.dc(), "File Edit", -1, &r, DT_SINGLELINE);
    // Same glyphs; the underlines add ink under the F and the E only.
    const int f = LOWORD(GetTextExtent(t.dc(), "F", 1));
    // The columns of the E lie between the widths of the text before it and the text including it.
    const int e0 = LOWORD(GetTextExtent(t.dc(), "File ", 5)),
              e1 = LOWORD(GetTextExtent(t.dc(), "File E", 6));
    int underF = 0, underE = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (t.inked(x, y) != u.inked(x, y)) {
                EXPECT_EQ(y, 14);
                EXPECT_TRUE(x < f || (x >= e0 && x < e1)) << x;
                (x < f ? underF : underE)++;
            }
    EXPECT_GT(underF, 0);
    EXPECT_GT(underE, 0);
    RECT a{0, 0, 100, 20}, b{0, 0, 100, 20};
    // With prefixes on, the doubled mark shrinks to one; with DT_NOPREFIX the single one is kept,
    // so both measure as the same three characters.
    DrawText(t.dc(), "a&&b", -1, &a, DT_SINGLELINE | DT_CALCRECT);
    DrawText(t.dc(), "a&b", -1, &b, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(a.right, b.right);
}

// A marked character beyond ASCII is underlined whole, and tabs count
// characters, not bytes.
TEST(DrawText, PrefixesAndTabsTakeWholeCharacters) {
    TestSurface t(100, 20), u(100, 20);
    SetBkMode(t.dc(), TRANSPARENT);
    SetBkMode(u.dc(), TRANSPARENT);
    RECT r{0, 0, 100, 20};
    // The literal is split because a hex escape takes every hex digit that follows, and b and e
    // are such digits.
    DrawText(t.dc(),
             "&\xC3\x9C"
             "ber",
             -1, &r, DT_SINGLELINE);
    DrawText(u.dc(),
             "\xC3\x9C"
             "ber",
             -1, &r, DT_SINGLELINE);
    const int wide = LOWORD(GetTextExtent(t.dc(), "\xC3\x9C", 2));
    int under = 0;
    for (int x = 0; x < 100; ++x)
        if (t.inked(x, 14) != u.inked(x, 14)) {
            EXPECT_LT(x, wide);
            ++under;
        }
    // Equality needs each column of the character's advance to differ, both of its bytes giving
    // one unbroken line.
    EXPECT_EQ(under, wide);

    const auto bytes = [](std::string_view s) { return static_cast<int>(s.size()); };
    const std::vector<TextLine> lines = layoutText("\xC3\xA9\tx", DT_EXPANDTABS, 100, bytes);
    // The accented letter takes one column, so seven spaces reach the stop at 8; counted as two
    // bytes it would get six.
    EXPECT_EQ(lines.at(0).text, "\xC3\xA9       x");
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    for (UINT extra : {0u, static_cast<UINT>(DT_NOCLIP)}) {
        TestSurface t(100, 20);
        RECT r{0, 0, 10, 20};
        DrawText(t.dc(), "WWWWWW", -1, &r, DT_SINGLELINE | extra);
        // One comparison serves both passes: ink beyond column 10 is required with DT_NOCLIP and
        // forbidden without it.
        EXPECT_EQ(t.inkBounds().right > 10, extra == DT_NOCLIP);
    }
}

}  // namespace
}  // namespace gdi::testing
