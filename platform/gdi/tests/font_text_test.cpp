// Text in fonts other programs' pictures describe, on the raster device and
// the cairo DC alike: size from the mapping, alignment, background, the
// ExtTextOut rectangle and advances, the current position.
#include <cstring>
#include <functional>

#include "cairo_image.h"
#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/objects.h"
#include "metafile_test_support.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

namespace wmf = gdi::wmf;

// Either device, 200 x 120, white, seen as the colour of each pixel.
struct Device {
    HDC dc;
    std::function<uint32_t(int, int)> at;
};

// Pixels darker than mid grey (the text), right/bottom exclusive.
RECT darkBounds(const Device& d, int w = 200, int h = 120) {
    RECT r{32767, 32767, -32768, -32768};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (((d.at(x, y) >> 8) & 0xFF) < 0x80) {
                r.left = std::min<int16_t>(r.left, int16_t(x));
                r.top = std::min<int16_t>(r.top, int16_t(y));
                r.right = std::max<int16_t>(r.right, int16_t(x + 1));
                r.bottom = std::max<int16_t>(r.bottom, int16_t(y + 1));
            }
    return r;
}

LOGFONT font(int height, const char* face = "DejaVu Sans") {
    LOGFONT f{};
    f.lfHeight = static_cast<int16_t>(height);
    f.lfWeight = FW_NORMAL;
    std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

// Runs `draw` on a raster and on a cairo device with a 40-pixel font
// selected, handing each to `check`.
void onBothDevices(const std::function<void(HDC)>& draw,
                   const std::function<void(const Device&, const char*)>& check) {
    const LOGFONT f = font(-40);
    {
        TestSurface t(200, 120);
        const HFONT hf = CreateFontIndirect(&f);
        SelectObject(t.dc(), hf);
        draw(t.dc());
        check(Device{t.dc(), [&t](int x, int y) { return t.at(x, y); }}, "raster");
        SelectObject(t.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(hf);
    }
    {
        CairoImage c(200, 120);
        const HFONT hf = CreateFontIndirect(&f);
        SelectObject(c.dc(), hf);
        draw(c.dc());
        flushCairoDC(c.dc());
        check(Device{c.dc(), [&c](int x, int y) { return c.pixel(x, y); }}, "cairo");
        SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(hf);
    }
}

TEST(FontText, TheReferencePointFollowsTheAlignment) {
    struct Case {
        UINT align;
        // Where the ink of "HH" lies around the reference point (100, 60).
        bool leftOfPoint, rightOfPoint, abovePoint, belowPoint;
        // clang-format off
    } cases[] = {
        {TA_LEFT | TA_TOP, false, true, false, true},
        {TA_RIGHT | TA_TOP, true, false, false, true},
        {TA_CENTER | TA_TOP, true, true, false, true},
        {TA_LEFT | TA_BASELINE, false, true, true, false},
        {TA_LEFT | TA_BOTTOM, false, true, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        onBothDevices(
            [&](HDC dc) {
                SetBkMode(dc, TRANSPARENT);
                SetTextAlign(dc, c.align);
                TextOut(dc, 100, 60, "HH", 2);
            },
            [&](const Device& d, const char* device) {
                const RECT ink = darkBounds(d);
                SCOPED_TRACE(std::string(device) + " align " + std::to_string(c.align));
                EXPECT_EQ(ink.left < 99, c.leftOfPoint);
                EXPECT_EQ(ink.right > 101, c.rightOfPoint);
                EXPECT_EQ(ink.top < 59, c.abovePoint);
                EXPECT_EQ(ink.bottom > 61, c.belowPoint);
                // A capital of a 40-pixel em stands about 29 pixels high.
                EXPECT_NEAR(ink.bottom - ink.top, 29, 2);
            });
    }
}

TEST(FontText, SizeFollowsTheMappingAndAPositiveHeightIsTheCell) {
    TestSurface small(200, 120), stretched(200, 120), cell(200, 120);
    const LOGFONT em = font(-20), whole = font(40);
    const HFONT a = CreateFontIndirect(&em), b = CreateFontIndirect(&whole);
    for (TestSurface* t : {&small, &stretched, &cell}) SetBkMode(t->dc(), TRANSPARENT);
    SelectObject(small.dc(), a);
    TextOut(small.dc(), 10, 10, "HH", 2);
    // Twice as tall and three times as wide in device units.
    SetMapMode(stretched.dc(), MM_ANISOTROPIC);
    SetWindowExt(stretched.dc(), 100, 100);
    SetViewportExt(stretched.dc(), 300, 200);
    SelectObject(stretched.dc(), a);
    TextOut(stretched.dc(), 3, 5, "HH", 2);
    SelectObject(cell.dc(), b);
    TextOut(cell.dc(), 10, 10, "HH", 2);
    const RECT s = small.inkBounds(), w = stretched.inkBounds(), c = cell.inkBounds();
    EXPECT_NEAR(w.bottom - w.top, 2 * (s.bottom - s.top), 2);
    EXPECT_NEAR(w.right - w.left, 3 * (s.right - s.left), 6);  // hinting rounds each size
    // A 40-pixel cell holds an em of about 34 pixels (ascent plus descent of the face).
    EXPECT_NEAR(c.bottom - c.top, (s.bottom - s.top) * 34 / 20, 2);
    for (TestSurface* t : {&small, &stretched, &cell})
        SelectObject(t->dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(a);
    DeleteObject(b);
}

TEST(FontText, BackgroundRectangleClipAndAdvances) {
    onBothDevices(
        [](HDC dc) {
            SetBkColor(dc, RGB(0, 0, 255));
            SetBkMode(dc, TRANSPARENT);
            const RECT box{10, 10, 60, 50};
            // The opaque rectangle fills; the text is cut at its right edge.
            ExtTextOut(dc, 20, 10, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWW", 4, nullptr);
            // Advances of 40 spread the letters over 160 pixels.
            const int dx[] = {40, 40, 40};
            ExtTextOut(dc, 20, 60, 0, nullptr, "I.I", 3, dx);
        },
        [](const Device& d, const char* device) {
            SCOPED_TRACE(device);
            EXPECT_EQ(d.at(12, 12), 0x0000FFu);  // the rectangle, left of the text
            EXPECT_EQ(d.at(58, 48), 0x0000FFu);
            EXPECT_EQ(d.at(62, 20), 0xFFFFFFu);  // clipped: nothing beyond it
            for (int y = 10; y < 50; ++y) EXPECT_EQ(d.at(61, y), 0xFFFFFFu) << y;
            // The second I begins near 20 + 80.
            bool inkNear100 = false, inkBetween = false;
            for (int y = 62; y < 100; ++y) {
                for (int x = 98; x < 108; ++x) inkNear100 |= ((d.at(x, y) >> 8) & 0xFF) < 0x80;
                for (int x = 35; x < 55; ++x) inkBetween |= ((d.at(x, y) >> 8) & 0xFF) < 0x80;
            }
            EXPECT_TRUE(inkNear100);
            EXPECT_FALSE(inkBetween);
        });
}

TEST(FontText, OpaqueBackgroundFillsTheCellAndUpdateCpMoves) {
    onBothDevices(
        [](HDC dc) {
            SetBkColor(dc, RGB(0, 0, 255));
            SetBkMode(dc, OPAQUE);
            SetTextAlign(dc, TA_UPDATECP);
            MoveTo(dc, 10, 10);
            TextOut(dc, 0, 0, "Hi", 2);  // at the current position, not (0, 0)
            TextOut(dc, 0, 0, "Hi", 2);  // after the first
        },
        [](const Device& d, const char* device) {
            SCOPED_TRACE(device);
            EXPECT_EQ(d.at(5, 5), 0xFFFFFFu);
            EXPECT_EQ(d.at(11, 11), 0x0000FFu);  // the cell's top left, background
            int cellRight = 10;
            while (cellRight < 200 && d.at(cellRight, 12) != 0xFFFFFFu) ++cellRight;
            const DWORD position = MoveTo(d.dc, 0, 0);
            // Two runs side by side, the position after the second.
            EXPECT_NEAR(LOWORD(position), cellRight, 1);
            EXPECT_GT(cellRight, 10 + 2 * 30);
        });
}

TEST(FontText, EscapementTurnsTheRunAndAHiddenRunStillMoves) {
    TestSurface t(200, 200);
    LOGFONT f = font(-30);
    f.lfEscapement = 900;  // a quarter turn, counter-clockwise
    const HFONT hf = CreateFontIndirect(&f);
    SelectObject(t.dc(), hf);
    SetBkMode(t.dc(), TRANSPARENT);
    TextOut(t.dc(), 100, 150, "HHHH", 4);
    const RECT ink = t.inkBounds();
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 151);  // upwards from the reference point
    EXPECT_GE(ink.left, 99);     // the cell, below the run before, lies right of it
    SelectObject(t.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);

    TestSurface hidden(40, 40);
    const LOGFONT g = font(-30);
    const HFONT hg = CreateFontIndirect(&g);
    SelectObject(hidden.dc(), hg);
    IntersectClipRect(hidden.dc(), 0, 0, 0, 0);
    SetTextAlign(hidden.dc(), TA_UPDATECP);
    MoveTo(hidden.dc(), 5, 5);
    TextOut(hidden.dc(), 0, 0, "HH", 2);
    EXPECT_GT(LOWORD(MoveTo(hidden.dc(), 0, 0)), 5 + 30);
    EXPECT_EQ(hidden.countInked(), 0);
    SelectObject(hidden.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(hg);
}

TEST(FontText, TheSystemFontStaysAsItWas) {
    TestSurface plain(120, 40), through(120, 40);
    TextOut(plain.dc(), 5, 5, "Map", 3);
    // Selecting a font and the system font back gives the same pixels.
    const LOGFONT f = font(-30);
    const HFONT hf = CreateFontIndirect(&f);
    SelectObject(through.dc(), hf);
    SelectObject(through.dc(), GetStockObject(SYSTEM_FONT));
    TextOut(through.dc(), 5, 5, "Map", 3);
    EXPECT_EQ(plain.snapshot(), through.snapshot());
    DeleteObject(hf);
}

// A picture's font, alignment and colour draw its text, and end with it:
// the program's own text afterwards is as before.
TEST(FontText, APicturesFontEndsWithThePicture) {
    std::vector<uint16_t> record = {uint16_t(-30), 0, 0, 0, 700, 0, 0, 0, 0};
    while (record.size() < 25) record.push_back(0);
    const auto bytes = metafile_test::WmfBuilder()
                           .record(wmf::META_CREATEFONTINDIRECT, record)
                           .record(wmf::META_SELECTOBJECT, {0})
                           .record(wmf::META_SETTEXTALIGN, {TA_BASELINE})
                           .record(wmf::META_SETTEXTCOLOR, {0x00FF, 0})
                           .record(wmf::META_TEXTOUT, {2, 'H' | 'H' << 8, 60, 10})
                           .bytes();
    const HMETAFILE mf = metafileFromBytes(bytes.data(), bytes.size());
    TestSurface played(200, 120), plain(200, 120);
    SetBkMode(played.dc(), TRANSPARENT);
    const size_t objects = liveObjectCount();
    ASSERT_TRUE(PlayMetaFile(played.dc(), mf));
    EXPECT_EQ(liveObjectCount(), objects);
    const RECT ink = played.inkBounds();
    EXPECT_NEAR(ink.bottom, 60, 1);  // on the baseline
    EXPECT_NEAR(ink.bottom - ink.top, 22, 2);
    EXPECT_EQ(played.at(ink.left + 2, ink.top + 5), 0xFF0000u);  // red (COLORREF 0x0000FF)
    for (TestSurface* t : {&played, &plain}) {
        RECT clear{0, 0, 200, 120};
        FillRect(t->dc(), &clear, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOut(t->dc(), 5, 5, "Map", 3);
    }
    EXPECT_EQ(GetTextAlign(played.dc()), TA_LEFT | TA_TOP);
    EXPECT_EQ(played.inkBounds(), plain.inkBounds());
    DeleteMetaFile(mf);
}

TEST(FontText, OddFontsAreDrawnOrSkippedSafely) {
    struct Case {
        const char* name;
        LOGFONT font;
        bool inks;
        // clang-format off
    } cases[] = {
        {"a face nobody has falls back", font(-30, "No Such Face 123"), true},
        {"a face name without its end", [] {
             LOGFONT f = font(-30);
             std::memset(f.lfFaceName, 'A', LF_FACESIZE);
             return f;
         }(), true},
        {"height zero takes a default", font(0), true},
        {"too large to draw", font(-32000), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        TestSurface t(200, 120);
        const HFONT hf = CreateFontIndirect(&c.font);
        ASSERT_NE(hf, 0) << c.name;
        SelectObject(t.dc(), hf);
        SetBkMode(t.dc(), TRANSPARENT);
        EXPECT_TRUE(TextOut(t.dc(), 10, 10, "Hg", 2)) << c.name;
        EXPECT_EQ(t.countInked() > 0, c.inks) << c.name;
        for (int x = 0; x < 200; ++x) EXPECT_EQ(t.surface().pixels[30 * 200 + x] >> 24, 0u);
        SelectObject(t.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(hf);
    }
}

}  // namespace
}  // namespace gdi::testing
