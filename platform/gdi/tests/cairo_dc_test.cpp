#include "gdi/cairo_dc.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cairo_image.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

TEST(CairoDC, ThinLineCoversItsFirstPixelAndStopsBeforeItsLast) {
    CairoImage img(40, 20);
    MoveTo(img.dc(), 5, 10);
    LineTo(img.dc(), 30, 10);
    EXPECT_GT(img.ink(5, 10), 200);
    EXPECT_GT(img.ink(29, 10), 200);
    EXPECT_LT(img.ink(30, 10), 40);
    EXPECT_LT(img.ink(4, 10), 40);
    EXPECT_LT(img.ink(15, 9), 40);
    EXPECT_LT(img.ink(15, 11), 40);
}

// Repeated points draw nothing with a thin pen, a dot with a wide one, and
// leave the ends of a thin run where its real segments put them.
TEST(CairoDC, RepeatedPointsInARun) {
    struct Case {
        const char* name;
        int width;
        std::vector<int> xs;  // MoveTo the first, LineTo the rest, all on y = 10
        std::string ink;      // pixels 3..12 of the row
    };
    // clang-format off
    const Case cases[] = {
        {"thin, one point", 1, {6, 6, 6}, ".........."},
        {"thin, repeats at both ends", 1, {5, 5, 8, 8, 10, 10}, "..#####..."},
        {"wide, one point", 5, {6, 6}, ".#####...."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CairoImage img(20, 20);
        HPEN pen = CreatePen(PS_SOLID, c.width, RGB(0, 0, 0));
        SelectObject(img.dc(), pen);
        MoveTo(img.dc(), c.xs[0], 10);
        for (size_t i = 1; i < c.xs.size(); ++i) LineTo(img.dc(), c.xs[i], 10);
        EXPECT_EQ(img.row(10, 3, 13), c.ink);
        SelectObject(img.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(CairoDC, ShapesStayInsideTheirBoxAndFill) {
    CairoImage img(40, 40);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    SelectObject(img.dc(), brush);
    Rectangle(img.dc(), 2, 2, 12, 12);
    Ellipse(img.dc(), 15, 15, 35, 35);
    EXPECT_GT(img.ink(2, 2), 200);
    EXPECT_GT(img.ink(11, 11), 200);
    EXPECT_LT(img.ink(12, 12), 40);
    EXPECT_GT(img.ink(25, 25), 200);
    EXPECT_GT(img.ink(15, 25), 100);
    EXPECT_LT(img.ink(35, 25), 40);
    EXPECT_LT(img.ink(16, 16), 40);
    DeleteObject(brush);
}

// Drawn four times larger, as on a printer, a one-pixel pen covers the
// logical pixels it covers at its own size: a frame stays inside its box,
// a line on its row.
TEST(CairoDC, ALargerPictureKeepsLinesOnTheirPixels) {
    CairoImage img(60, 40);
    SetMapMode(img.dc(), MM_ANISOTROPIC);
    SetWindowExt(img.dc(), 10, 5);
    SetViewportExt(img.dc(), 40, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectObject(img.dc(), pen);
    SelectObject(img.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(img.dc(), 0, 0, 10, 5);
    EXPECT_EQ(img.row(10, 0, 42), "####" + std::string(32, '.') + "####..");
    EXPECT_EQ(img.row(1, 38, 42), "##..");
    EXPECT_LT(img.ink(20, 4), 40);
    EXPECT_GT(img.ink(20, 19), 200);
    EXPECT_LT(img.ink(20, 20), 40);

    MoveTo(img.dc(), 2, 2);
    LineTo(img.dc(), 8, 2);
    std::string column;
    for (int y = 6; y < 14; ++y) column += img.ink(20, y) > 128 ? '#' : '.';
    EXPECT_EQ(column, "..####..");
    SelectObject(img.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(CairoDC, ReportsItsMetricsAndDrawsText) {
    CairoImage img(80, 20);
    EXPECT_EQ(GetDeviceCaps(img.dc(), TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(img.dc(), HORZRES), DeviceMetrics{}.horzRes);
    SetBkMode(img.dc(), TRANSPARENT);
    TextOut(img.dc(), 2, 2, "Gazmor", 6);
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) inked += img.ink(x, y) > 100;
    EXPECT_GT(inked, 20);
}

TEST(CairoDC, DrawTextClipsToItsRectangle) {
    CairoImage img(100, 20);
    SetBkMode(img.dc(), TRANSPARENT);
    RECT r{0, 0, 20, 20};
    DrawText(img.dc(), "WWWWWWWW", -1, &r, DT_SINGLELINE);
    int inside = 0, outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) (x < 20 ? inside : outside) += img.ink(x, y) > 100;
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

// An SVG page with a cairo DC on it; text() ends the DC and the page.
class SvgPage {
public:
    SvgPage()
        : surface_(cairo_svg_surface_create_for_stream(
              [](void* closure, const unsigned char* data, unsigned int length) {
                  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data),
                                                             length);
                  return CAIRO_STATUS_SUCCESS;
              },
              &svg_, 100, 100)),
          cr_(cairo_create(surface_)),
          dc_(createCairoDC(cr_, DeviceMetrics{})) {}
    ~SvgPage() { text(); }
    SvgPage(const SvgPage&) = delete;
    SvgPage& operator=(const SvgPage&) = delete;

    HDC dc() const { return dc_; }
    const std::string& text() {
        if (dc_) {
            DeleteDC(dc_);
            dc_ = 0;
            cairo_destroy(cr_);
            cairo_surface_finish(surface_);
            cairo_surface_destroy(surface_);
        }
        return svg_;
    }
    size_t paths() {
        size_t n = 0;
        for (size_t at = text().find("<path"); at != std::string::npos;
             at = svg_.find("<path", at + 1))
            ++n;
        return n;
    }

private:
    std::string svg_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    HDC dc_;
};

TEST(CairoDC, DrawsIntoAVectorSurface) {
    SvgPage page;
    HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    SelectObject(page.dc(), pen);
    MoveTo(page.dc(), 0, 0);
    LineTo(page.dc(), 90, 50);
    Arc(page.dc(), 10, 10, 90, 90, 90, 50, 50, 10);
    const std::string& svg = page.text();
    DeleteObject(pen);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
}

// A map is hundreds of thousands of LineTo calls: a vector file must hold
// them as a few long paths, not one element per segment.
TEST(CairoDC, ConsecutiveLinesBecomeOnePathElement) {
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves ? "runs from MoveTo calls" : "one connected run");
        SvgPage page;
        MoveTo(page.dc(), 0, 0);
        for (int i = 1; i <= 1000; ++i) {
            if (moves && i % 10 == 0) MoveTo(page.dc(), i % 97, i % 89);
            LineTo(page.dc(), (i * 7) % 100, (i * 13) % 100);
        }
        EXPECT_EQ(page.paths(), 1u);
    }
}

// Each case draws a segment, changes something, draws on from where it
// ended; the first segment keeps the state it was drawn with.
TEST(CairoDC, AChangeBetweenLinesStrokesTheEarlierOnesFirst) {
    struct Case {
        const char* name;
        void (*change)(HDC dc, HPEN& red);
        uint32_t second;  // colour of the second segment
    };
    // clang-format off
    const Case cases[] = {
        {"another pen", [](HDC dc, HPEN&) { SelectObject(dc, GetStockObject(BLACK_PEN)); }, 0x000000},
        {"the pen deleted",
         [](HDC, HPEN& red) {
             DeleteObject(red);
             red = 0;
         },
         0x000000},
        {"a raster operation", [](HDC dc, HPEN&) { SetROP2(dc, R2_NOP); }, 0xFFFFFF},
        {"a restore",  // which takes the current position back too
         [](HDC dc, HPEN&) {
             RestoreDC(dc, -1);
             MoveTo(dc, 20, 5);
         },
         0x000000},
        {"the viewport moved", [](HDC dc, HPEN&) { SetViewportOrg(dc, 0, 2); }, 0xFF0000},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CairoImage img(40, 20);
        SaveDC(img.dc());
        HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        SelectObject(img.dc(), red);
        MoveTo(img.dc(), 2, 5);
        LineTo(img.dc(), 20, 5);
        c.change(img.dc(), red);
        LineTo(img.dc(), 38, 5);
        const int secondY = c.second == 0xFF0000 ? 7 : 5;
        EXPECT_EQ(img.pixel(10, 5), 0xFF0000u);
        EXPECT_EQ(img.pixel(30, secondY), c.second);
        SelectObject(img.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(red);
    }
}

// A line that doubles back inverts its pixels twice, as a raster XOR does.
TEST(CairoDC, AnInvertingLineThatDoublesBackRestoresThePixels) {
    CairoImage img(30, 20);
    SetROP2(img.dc(), R2_NOT);
    MoveTo(img.dc(), 2, 10);
    LineTo(img.dc(), 20, 10);
    LineTo(img.dc(), 10, 10);
    EXPECT_EQ(img.row(10, 0, 24), "..#########.........#...");
}

TEST(CairoDC, ShapesAndTextDrawOverTheLinesBeforeThem) {
    CairoImage img(60, 20);
    MoveTo(img.dc(), 0, 10);
    LineTo(img.dc(), 60, 10);
    RECT r{10, 5, 20, 15};
    FillRect(img.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(img.dc(), GetStockObject(NULL_PEN));
    Rectangle(img.dc(), 25, 5, 35, 15);
    EXPECT_GT(img.ink(5, 10), 200);
    EXPECT_EQ(img.ink(15, 10), 0);
    TextOut(img.dc(), 40, 2, "    ", 4);  // an opaque white box
    EXPECT_EQ(img.ink(30, 10), 0);
    EXPECT_EQ(img.ink(45, 10), 0);
}

// The dash pattern runs on from one LineTo to the next and starts over at
// a MoveTo, even one to the current position.
TEST(CairoDC, DottedLinesKeepTheirPatternAcrossSegments) {
    auto dottedRow = [](bool pixelSteps, int restartAt) {
        CairoImage img(40, 5);
        HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        SelectObject(img.dc(), dot);
        SetBkMode(img.dc(), TRANSPARENT);
        MoveTo(img.dc(), 0, 2);
        for (int x = 1; x <= 30; ++x) {
            if (!pixelSteps && x != 30 && x != restartAt) continue;
            LineTo(img.dc(), x, 2);
            if (x == restartAt) MoveTo(img.dc(), x, 2);
        }
        const std::string ink = img.row(2, 0, 32);
        SelectObject(img.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(dot);
        return ink;
    };
    const std::string whole = dottedRow(false, 0);
    EXPECT_EQ(whole, "###...###...###...###...###.....");
    EXPECT_EQ(dottedRow(true, 0), whole);
    EXPECT_EQ(dottedRow(true, 4).substr(0, 10), "###.###...");
}

// Gathering the lines into one path changes no pixel beyond antialiasing:
// the same scene stroked a segment at a time (as before) and in one go.
TEST(CairoDC, GatheredLinesDrawTheSamePixelsAsSingleSegments) {
    auto scene = [](bool strokeEach) {
        auto img = std::make_unique<CairoImage>(60, 60);
        HPEN pens[] = {CreatePen(PS_SOLID, 1, RGB(0, 0, 160)),
                       CreatePen(PS_SOLID, 5, RGB(160, 0, 0))};
        const POINT zigzag[] = {{5, 5}, {50, 8}, {10, 20}, {52, 30}, {30, 55}, {30, 40}, {8, 50}};
        for (int p = 0; p < 2; ++p) {
            SelectObject(img->dc(), pens[p]);
            MoveTo(img->dc(), zigzag[0].x + p * 3, zigzag[0].y);
            for (const POINT& z : zigzag) {
                LineTo(img->dc(), z.x + p * 3, z.y);
                if (strokeEach) flushCairoDC(img->dc());
            }
        }
        SelectObject(img->dc(), GetStockObject(BLACK_PEN));
        for (HPEN pen : pens) DeleteObject(pen);
        return img;
    };
    auto each = scene(true), gathered = scene(false);
    int changed = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const uint32_t a = each->pixel(x, y), b = gathered->pixel(x, y);
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((b >> shift) & 0xFF)));
            EXPECT_LE(most, 96) << "at " << x << "," << y;
            changed += most > 0;
        }
    EXPECT_LT(changed, 120);
}

}  // namespace
}  // namespace gdi::testing

namespace gdi::testing {
namespace {

// A square with a square hole, the inner ring drawn the same way round as
// the outer one or the other way: as GDI fills it on both devices.
TEST(PolyPolygonFill, HolesFollowTheFillMode) {
    const POINT same[] = {{2, 2},   {38, 2},  {38, 38}, {2, 38},
                          {12, 12}, {28, 12}, {28, 28}, {12, 28}};
    const POINT reversed[] = {{2, 2},   {38, 2},  {38, 38}, {2, 38},
                              {12, 12}, {12, 28}, {28, 28}, {28, 12}};
    const int counts[] = {4, 4};
    const struct {
        const char* name;
        int mode;
        const POINT* points;
        bool holeFilled;
        // clang-format off
    } cases[] = {
        {"alternate", ALTERNATE, same, false},
        {"alternate, inner ring reversed", ALTERNATE, reversed, false},
        {"winding", WINDING, same, true},
        {"winding, inner ring reversed", WINDING, reversed, false},
    };
    // clang-format on
    auto draw = [&counts](HDC dc, const auto& c) {
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        SelectObject(dc, GetStockObject(NULL_PEN));
        SetPolyFillMode(dc, c.mode);
        EXPECT_TRUE(PolyPolygon(dc, c.points, counts, 2)) << c.name;
    };
    for (const auto& c : cases) {
        TestSurface raster(40, 40);
        draw(raster.dc(), c);
        EXPECT_TRUE(raster.inked(6, 20)) << "raster, " << c.name;
        EXPECT_EQ(raster.inked(20, 20), c.holeFilled) << "raster, " << c.name;
        CairoImage vector(40, 40);
        draw(vector.dc(), c);
        EXPECT_GT(vector.ink(6, 20), 128) << "cairo, " << c.name;
        EXPECT_EQ(vector.ink(20, 20) > 128, c.holeFilled) << "cairo, " << c.name;
    }
}

}  // namespace
}  // namespace gdi::testing

namespace gdi::testing {
namespace {

// A picture that clips its fill to its own frame, as the office suite
// writes them: the clip holds while it plays and is gone after it.
TEST(IntersectClip, APicturesClipEndsWithIt) {
    const HDC rec = CreateMetaFile(nullptr);
    EXPECT_EQ(IntersectClipRect(rec, 0, 0, 20, 10), SIMPLEREGION);
    SelectObject(rec, GetStockObject(BLACK_BRUSH));
    Rectangle(rec, 5, 2, 40, 30);  // reaches beyond the clip
    const HMETAFILE picture = CloseMetaFile(rec);

    auto check = [&](HDC dc, auto inked, const char* device) {
        PlayMetaFile(dc, picture);
        EXPECT_TRUE(inked(10, 5)) << device;
        EXPECT_FALSE(inked(25, 5)) << device << ": right of the clip";
        EXPECT_FALSE(inked(10, 15)) << device << ": below the clip";
        SelectObject(dc, GetStockObject(BLACK_PEN));
        MoveTo(dc, 30, 20);
        LineTo(dc, 38, 20);
        EXPECT_TRUE(inked(33, 20)) << device << ": drawing after the picture is not clipped";
    };
    TestSurface raster(40, 40);
    check(
        raster.dc(), [&](int x, int y) { return raster.inked(x, y); }, "raster");
    CairoImage vector(40, 40);
    check(
        vector.dc(), [&](int x, int y) { return vector.ink(x, y) > 128; }, "cairo");
    DeleteMetaFile(picture);
}

TEST(IntersectClip, NarrowsAndIsSavedWithTheState) {
    TestSurface t(40, 40);
    const HDC dc = t.dc();
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 30, 30), SIMPLEREGION);
    SaveDC(dc);
    EXPECT_EQ(IntersectClipRect(dc, 20, 20, 40, 40), SIMPLEREGION);  // 20..30 left
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 10, 10), NULLREGION);
    RestoreDC(dc, -1);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, 40, 40);
    EXPECT_TRUE(t.inked(25, 25));
    EXPECT_TRUE(t.inked(5, 5)) << "the restore brings the wider clip back";
    EXPECT_FALSE(t.inked(35, 35));
}

}  // namespace
}  // namespace gdi::testing
