#include "display/picture_formats.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/wmf_records.h"
#include "win16.h"

namespace display {
namespace {

// A green line across the middle of a `width` x `height` logical window,
// with or without the window records.
Bytes lineMetafile(int width, int height, bool window = true) {
    const HDC dc = CreateMetaFile(nullptr);
    if (window) {
        SetWindowOrg(dc, 0, 0);
        SetWindowExt(dc, width, height);
    }
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, 0, height / 2);
    LineTo(dc, width, height / 2);
    SelectObject(dc, old);
    DeleteObject(pen);
    const HMETAFILE mf = CloseMetaFile(dc);
    Bytes bytes = *gdi::metafileBytes(mf);
    DeleteMetaFile(mf);
    return bytes;
}

int16_t word(const Bytes& b, size_t at) {
    return static_cast<int16_t>(gdi::wmf::readWord(b.data() + at));
}

TEST(PictureFormats, PrivateFormCarriesRecordAndMetafileExactly) {
    const ClipboardPicture picture{MM_ANISOTROPIC, 19500, 14100, lineMetafile(768, 555)};
    const Bytes form = privateForm(picture);
    ASSERT_EQ(form.size(), 12 + picture.metafile.size());
    const auto back = fromPrivateForm(form);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, picture);

    EXPECT_FALSE(fromPrivateForm(Bytes(7, 0)));
    EXPECT_FALSE(fromPrivateForm(Bytes(40, 0xAB)));  // a record, then no metafile
}

TEST(PictureFormats, WmfFileHasAPlaceableHeaderFromWindowAndPhysicalSize) {
    const ClipboardPicture picture{MM_ANISOTROPIC, 19500, 14100, lineMetafile(768, 555)};
    const Bytes file = wmfFile(picture, 96);
    ASSERT_EQ(file.size(), gdi::wmf::kPlaceableBytes + picture.metafile.size());
    EXPECT_EQ(gdi::wmf::readDword(file.data()), gdi::wmf::kPlaceableKey);
    EXPECT_EQ(word(file, 6), 0);
    EXPECT_EQ(word(file, 8), 0);
    EXPECT_EQ(word(file, 10), 768);
    EXPECT_EQ(word(file, 12), 555);
    EXPECT_EQ(word(file, 14), 100);  // 768 units over 195 mm
    uint16_t sum = 0;
    for (size_t at = 0; at < 22; at += 2) sum ^= gdi::wmf::readWord(file.data() + at);
    EXPECT_EQ(sum, 0) << "checksum";
    EXPECT_TRUE(std::equal(picture.metafile.begin(), picture.metafile.end(),
                           file.begin() + gdi::wmf::kPlaceableBytes));

    // Read back as another program's picture: the size survives to within
    // the header's whole units per inch.
    const auto back = fromWmfFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mm, MM_ANISOTROPIC);
    EXPECT_NEAR(back->xExt, 19500, 20);
    EXPECT_NEAR(back->yExt, 14100, 20);
    EXPECT_EQ(back->metafile, picture.metafile);
}

TEST(PictureFormats, WmfFileWithoutWindowOrWithoutSize) {
    // No window records: the box is the physical size in 0.01 mm.
    const ClipboardPicture noWindow{MM_ANISOTROPIC, 5000, 2500, lineMetafile(50, 25, false)};
    const Bytes file = wmfFile(noWindow, 96);
    EXPECT_EQ(word(file, 10), 5000);
    EXPECT_EQ(word(file, 12), 2500);
    EXPECT_EQ(word(file, 14), 2540);
    const auto back = fromWmfFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->xExt, 5000);
    EXPECT_EQ(back->yExt, 2500);

    // No size either: the plain metafile, read back without a size.
    const ClipboardPicture bare{MM_TEXT, 0, 0, lineMetafile(50, 25, false)};
    EXPECT_EQ(wmfFile(bare, 96), bare.metafile);
    const auto plain = fromWmfFile(bare.metafile);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->mm, MM_ANISOTROPIC);
    EXPECT_EQ(plain->xExt, 0);
    EXPECT_EQ(plain->yExt, 0);

    EXPECT_FALSE(fromWmfFile(Bytes{1, 2, 3}));
}

// A map on a 3840-pixel screen at 96 dpi is 1016 mm wide, beyond 16 bits
// of 0.01 mm: every form keeps its true size.
TEST(PictureFormats, WidePicturesKeepTheirSizeInEveryForm) {
    const ClipboardPicture wide{MM_ANISOTROPIC, 101600, 57150, lineMetafile(3840, 2160)};
    EXPECT_EQ(fromPrivateForm(privateForm(wide)), wide);

    const Bytes file = wmfFile(wide, 96);
    EXPECT_EQ(word(file, 10), 3840);
    EXPECT_EQ(word(file, 14), 96);
    auto back = fromWmfFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->xExt, 101600);
    EXPECT_EQ(back->yExt, 57150);

    // Without window records the box is in coarser units that fit.
    const ClipboardPicture bare{MM_ANISOTROPIC, 101600, 57150, lineMetafile(50, 25, false)};
    const Bytes bareFile = wmfFile(bare, 96);
    EXPECT_EQ(word(bareFile, 10), 10160);
    EXPECT_EQ(word(bareFile, 14), 254);
    back = fromWmfFile(bareFile);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->xExt, 101600);
    EXPECT_EQ(back->yExt, 57150);
}

TEST(PictureFormats, PixelSizeAsTheWindowShowsIt) {
    gdi::DeviceMetrics screen;
    screen.horzRes = 1024;
    screen.horzSize = 260;
    screen.vertRes = 768;
    screen.vertSize = 195;
    const Bytes metafile = lineMetafile(300, 200);

    auto size = pixelSize({MM_ANISOTROPIC, 19500, 14100, metafile}, screen);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 768);
    EXPECT_EQ(size->height, 555);

    // No physical size: the logical window, one unit a pixel.
    size = pixelSize({MM_ANISOTROPIC, -4, -3, metafile}, screen);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300);
    EXPECT_EQ(size->height, 200);

    EXPECT_FALSE(pixelSize({MM_TEXT, 0, 0, lineMetafile(3, 3, false)}, screen));

    // Huge pictures are scaled down whole.
    gdi::DeviceMetrics dense;
    dense.horzRes = dense.vertRes = 20000;
    dense.horzSize = dense.vertSize = 10;
    size = pixelSize({MM_ANISOTROPIC, 32000, 16000, metafile}, dense);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 8192);
    EXPECT_EQ(size->height, 4096);
}

struct Png {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

Png decode(const Bytes& png) {
    struct Reader {
        const Bytes* bytes;
        size_t at = 0;
    } reader{&png};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
    Png out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        out.width = cairo_image_surface_get_width(s);
        out.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s) / 4;
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.pixels.push_back(data[static_cast<size_t>(y) * stride + x] & 0xFFFFFF);
    }
    cairo_surface_destroy(s);
    return out;
}

TEST(PictureFormats, PngPlaysThePictureStretchedOverTheImage) {
    // A 100 x 10 window shown at 200 x 20: the line at y 5 lies on row 10,
    // its pen two pixels wide.
    const ClipboardPicture picture{MM_ANISOTROPIC, 0, 0, lineMetafile(100, 10)};
    const Png png = decode(renderPng(picture, {200, 20}));
    ASSERT_EQ(png.width, 200);
    ASSERT_EQ(png.height, 20);
    int green = 0, other = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const uint32_t p = png.pixels[static_cast<size_t>(y) * png.width + x];
            if (p == 0x008000) {
                ++green;
                EXPECT_TRUE(y >= 9 && y <= 11) << y;
            } else if (p != 0xFFFFFF) {
                ++other;
            }
        }
    EXPECT_GE(green, 190);
    EXPECT_EQ(other, 0);

    EXPECT_TRUE(renderPng({MM_ANISOTROPIC, 0, 0, Bytes(30, 0)}, {10, 10}).empty());
}

}  // namespace
}  // namespace display

namespace display {
namespace {

TEST(PictureFormats, SvgPageIsInMillimetresOverAViewBoxOfCssPixels) {
    gdi::DeviceMetrics screen;
    // 50 mm by 5 mm, the 100 x 10 window shown at 200 x 20 pixels: 188.98
    // by 18.9 CSS pixels, so a reader that takes user units as CSS pixels
    // (a paste) gets the same size as one that reads the millimetres.
    const ClipboardPicture picture{MM_ANISOTROPIC, 5000, 500, lineMetafile(100, 10)};
    const Bytes bytes = renderSvg(picture, {200, 20}, screen);
    const std::string svg(bytes.begin(), bytes.end());
    EXPECT_NE(svg.find("width=\"50mm\" height=\"5mm\" viewBox=\"0 0 188.98 18.9\""), std::string::npos)
        << svg;
    // The line at y 5 of 10 lies on the logical pixel of device rows 10 and 11
    // of 20, centred at 11, at 96 / 25.4 * 50 / 200 CSS pixels a device pixel.
    EXPECT_NE(svg.find("<path d=\"M 0.94 10.39 "), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke:#008000"), std::string::npos) << svg;

    // Without a physical size the page is the pixels at the screen's resolution.
    const ClipboardPicture bare{MM_ANISOTROPIC, 0, 0, lineMetafile(100, 10)};
    const Bytes bareBytes = renderSvg(bare, {192, 48}, screen);
    EXPECT_NE(std::string(bareBytes.begin(), bareBytes.end())
                  .find("width=\"50.8mm\" height=\"12.7mm\" viewBox=\"0 0 192 48\""),
              std::string::npos);

    EXPECT_TRUE(renderSvg({MM_ANISOTROPIC, 0, 0, Bytes(30, 0)}, {10, 10}, screen).empty());
}

// A picture recorded in three marked layers, the middle one empty.
ClipboardPicture layeredPicture() {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 100, 100);
    gdi::beginMetafileLayer(dc, "grid");
    const HPEN red = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    MoveTo(dc, 0, 10);
    LineTo(dc, 100, 10);
    gdi::beginMetafileLayer(dc, "coast");
    gdi::beginMetafileLayer(dc, "frame & border");
    const HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    SelectObject(dc, blue);
    MoveTo(dc, 0, 90);
    LineTo(dc, 100, 90);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(red);
    DeleteObject(blue);
    const HMETAFILE mf = CloseMetaFile(dc);
    ClipboardPicture picture{MM_ANISOTROPIC, 2000, 2000, *gdi::metafileBytes(mf),
                             gdi::metafileLayers(mf)};
    const HMETAFILE copy = CopyMetaFile(mf, nullptr);
    EXPECT_EQ(gdi::metafileLayers(copy), picture.layers) << "a copy keeps the layers";
    DeleteMetaFile(copy);
    DeleteMetaFile(mf);
    return picture;
}

TEST(PictureFormats, SvgPutsEachMarkedLayerInAGroupOfItsOwnInDrawingOrder) {
    const ClipboardPicture picture = layeredPicture();
    ASSERT_EQ(picture.layers.size(), 3u);
    const Bytes bytes = renderSvg(picture, {100, 100}, gdi::DeviceMetrics{});
    const std::string svg(bytes.begin(), bytes.end());
    const size_t grid =
        svg.find("<g id=\"grid\" inkscape:groupmode=\"layer\" inkscape:label=\"grid\">");
    const size_t coast = svg.find("<g id=\"coast\"");
    const size_t frame = svg.find(
        "<g id=\"frame &amp; border\" inkscape:groupmode=\"layer\" "
        "inkscape:label=\"frame &amp; border\">");
    ASSERT_NE(grid, std::string::npos) << svg;
    ASSERT_NE(coast, std::string::npos) << svg;
    ASSERT_NE(frame, std::string::npos) << svg;
    EXPECT_LT(grid, coast);
    EXPECT_LT(coast, frame);
    // Each layer's strokes inside its own group.
    const size_t red = svg.find("stroke:#ff0000"), blue = svg.find("stroke:#0000ff");
    EXPECT_GT(red, grid);
    EXPECT_LT(red, coast);
    EXPECT_GT(blue, frame);
    // Groups are closed where the next begins: they are siblings.
    EXPECT_EQ(svg.substr(coast - 5, 5), "</g>\n");
    EXPECT_NE(svg.find("</g>\n</svg>"), std::string::npos);

    // Marks that do not fall on records leave the picture without groups.
    ClipboardPicture stray = picture;
    stray.layers = {{picture.layers[0].offset + 2, "grid"}};
    const Bytes strayBytes = renderSvg(stray, {100, 100}, gdi::DeviceMetrics{});
    const std::string straySvg(strayBytes.begin(), strayBytes.end());
    EXPECT_EQ(straySvg.find("<g "), std::string::npos);
    EXPECT_NE(straySvg.find("stroke:#0000ff"), std::string::npos);
    // The other forms do not carry them.
    EXPECT_EQ(fromPrivateForm(privateForm(picture))->metafile, picture.metafile);
}

}  // namespace
}  // namespace display

namespace display {
namespace {

// The records of a metafile (after its header) as function numbers.
std::vector<uint16_t> functions(const Bytes& file) {
    auto records = gdi::wmf::recordsOf(file);
    std::vector<uint16_t> out;
    if (!records) return out;
    while (const auto r = records->next()) out.push_back(r->function);
    return out;
}

// Pixels of the picture played over 60 x 40.
std::vector<uint32_t> pixels(const ClipboardPicture& picture) {
    const Bytes png = renderPng(picture, {60, 40});
    return decode(png).pixels;
}

TEST(PictureFormats, WmfForOtherProgramsJoinsRunsOfLinesIntoPolylines) {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 60, 40);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    SelectObject(dc, pen);
    MoveTo(dc, 5, 5);  // a run of three lines, then a pen change
    LineTo(dc, 50, 5);
    LineTo(dc, 50, 30);
    LineTo(dc, 10, 30);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    LineTo(dc, 10, 10);  // goes on from the run's end
    MoveTo(dc, 0, 0);    // overridden at once: left out
    MoveTo(dc, 20, 20);  // a dot stays a MoveTo and a LineTo
    LineTo(dc, 20, 20);
    MoveTo(dc, 30, 15);  // a run, its end kept for what may follow
    LineTo(dc, 40, 15);
    LineTo(dc, 40, 20);
    DeleteObject(pen);
    const HMETAFILE mf = CloseMetaFile(dc);
    const ClipboardPicture picture{MM_ANISOTROPIC, 6000, 4000, *gdi::metafileBytes(mf)};
    DeleteMetaFile(mf);

    const Bytes file = wmfFile(picture, 96);
    using namespace gdi::wmf;
    EXPECT_EQ(functions(file),
              (std::vector<uint16_t>{META_SETWINDOWEXT, META_CREATEPENINDIRECT, META_SELECTOBJECT,
                                     META_POLYLINE, META_MOVETO, META_CREATEPENINDIRECT,
                                     META_SELECTOBJECT, META_LINETO, META_MOVETO, META_LINETO,
                                     META_POLYLINE, META_MOVETO, META_DELETEOBJECT, META_EOF}));
    // Read back, it draws the same pixels, and its header is true.
    const auto back = fromWmfFile(file);
    ASSERT_TRUE(back);
    EXPECT_TRUE(isWhole(*findMetafile(back->metafile.data(), back->metafile.size())));
    EXPECT_EQ(readDword(back->metafile.data() + kSizeAt) * 2, back->metafile.size());
    EXPECT_EQ(pixels(*back), pixels(picture));
    // The private form keeps the picture exactly as recorded.
    EXPECT_EQ(fromPrivateForm(privateForm(picture))->metafile, picture.metafile);
}

}  // namespace
}  // namespace display

namespace display {
namespace {

// The default screen, 1024 x 768 pixels over 271 x 203 mm: a pixel is
// 0.2646 mm across.
gdi::DeviceMetrics testScreen() { return gdi::DeviceMetrics{}; }

TEST(PictureFormats, ForeignPicturesWithoutASizeGetOneThatKeepsTheirShape) {
    const gdi::DeviceMetrics screen = testScreen();
    // A 400 x 100 window: 105.8 x 26.4 mm of the screen's pixels.
    const ClipboardPicture wide{MM_ANISOTROPIC, 0, 0, lineMetafile(400, 100)};
    const Bytes placeable = wmfFile({MM_ANISOTROPIC, 5000, 1250, lineMetafile(400, 100)}, 96);
    struct Case {
        const char* name;
        ClipboardPicture picture;
        std::optional<PixelSize> fit;
        int xExt, yExt;
    } cases[] = {
        {"its window at the screen's pixels", wide, std::nullopt, 10585, 2643},
        {"room enough", wide, PixelSize{800, 600}, 10585, 2643},
        {"shrunk into a narrow window, its shape kept", wide, PixelSize{200, 600}, 5292, 1321},
        {"shrunk into a low window", wide, PixelSize{800, 50}, 5290, 1321},
        // 50 mm by 12.5 mm, through the header's whole units an inch.
        {"the size its placeable header tells",
         {MM_ANISOTROPIC, 0, 0, placeable},
         std::nullopt,
         5004,
         1251},
        {"isotropic alike", {MM_ISOTROPIC, 0, 0, lineMetafile(100, 100)}, std::nullopt, 2646, 2643},
        // Others keep what they have.
        {"a physical size",
         {MM_ANISOTROPIC, 3000, 2000, lineMetafile(400, 100)},
         PixelSize{10, 10},
         3000,
         2000},
        {"proportions only", {MM_ANISOTROPIC, -4, -1, lineMetafile(400, 100)}, std::nullopt, -4, -1},
        {"a fixed mapping mode", {MM_TEXT, 0, 0, lineMetafile(400, 100)}, std::nullopt, 0, 0},
        {"no window and nothing drawn",
         {MM_ANISOTROPIC, 0, 0, Bytes(gdi::wmf::kHeaderBytes, 0)},
         std::nullopt,
         0,
         0},
    };
    for (const Case& c : cases) {
        const ClipboardPicture sized = withForeignSize(c.picture, screen, c.fit);
        EXPECT_EQ(sized.mm, c.picture.mm) << c.name;
        EXPECT_EQ(sized.xExt, c.xExt) << c.name;
        EXPECT_EQ(sized.yExt, c.yExt) << c.name;
        EXPECT_EQ(sized.metafile, c.picture.metafile) << c.name;
    }
}

TEST(PictureFormats, AForeignPictureInDeviceUnitsIsSizedAndPlacedByWhatItDraws) {
    // Lines from (50, 20) to (149, 59) in device units, no window records.
    const HDC dc = CreateMetaFile(nullptr);
    MoveTo(dc, 50, 20);
    LineTo(dc, 149, 20);
    LineTo(dc, 149, 59);
    const HMETAFILE mf = CloseMetaFile(dc);
    const ClipboardPicture picture{MM_ANISOTROPIC, 0, 0, *gdi::metafileBytes(mf)};
    DeleteMetaFile(mf);
    const ClipboardPicture sized = withForeignSize(picture, testScreen(), PixelSize{800, 600});
    // 100 x 40 pixels of 0.2646 mm; window records for that box come first.
    EXPECT_EQ(sized.xExt, 2646);
    EXPECT_EQ(sized.yExt, 1057);
    using namespace gdi::wmf;
    EXPECT_EQ(functions(sized.metafile),
              (std::vector<uint16_t>{META_SETWINDOWORG, META_SETWINDOWEXT, META_MOVETO, META_LINETO,
                                     META_LINETO, META_EOF}));
    EXPECT_TRUE(isWhole(*findMetafile(sized.metafile.data(), sized.metafile.size())));
    // Played over its size it fills it from the top left corner.
    const Png png = decode(renderPng(sized, {100, 40}));
    ASSERT_EQ(png.width, 100);
    EXPECT_NE(png.pixels[0], 0xFFFFFFu) << "the line's start at the corner";
    EXPECT_NE(png.pixels[38 * 100 + 99], 0xFFFFFFu) << "its end (LineTo's last pixel left out)";
}

}  // namespace
}  // namespace display

namespace display {
namespace {

// A row of a 60 x 40 picture played over 60 x 40: 'x'
// where it is drawn.
std::string row(const ClipboardPicture& picture, int y) {
    const auto all = pixels(picture);
    std::string out;
    for (int x = 0; x < 60; ++x)
        out += all[static_cast<size_t>(y) * 60 + x] == 0xFFFFFF ? '.' : 'x';
    return out;
}

TEST(PictureFormats, WmfForOtherProgramsDrawsAThinStyledPensLinesAsTheirPieces) {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 60, 40);
    const HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    const HPEN wide = CreatePen(PS_DOT, 3, RGB(0, 0, 200));
    SelectObject(dc, dotted);
    MoveTo(dc, 0, 5);  // one line: dots of 3 from the pattern's start
    LineTo(dc, 20, 5);
    MoveTo(dc, 0, 10);  // a run: the pattern goes on round the corners
    LineTo(dc, 10, 10);
    LineTo(dc, 10, 20);
    LineTo(dc, 40, 20);
    SelectObject(dc, wide);  // wide styled pens draw solid: left as they are
    MoveTo(dc, 0, 30);
    LineTo(dc, 50, 30);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(dotted);
    DeleteObject(wide);
    const HMETAFILE mf = CloseMetaFile(dc);
    const ClipboardPicture picture{MM_ANISOTROPIC, 6000, 4000, *gdi::metafileBytes(mf)};
    DeleteMetaFile(mf);

    const auto back = fromWmfFile(wmfFile(picture, 96));
    ASSERT_TRUE(back);
    using namespace gdi::wmf;
    const std::vector<uint16_t> records = functions(back->metafile);
    EXPECT_EQ(std::count(records.begin(), records.end(), META_POLYLINE), 0);
    EXPECT_EQ(std::count(records.begin(), records.end(), META_LINETO), 4 + 2 + 2 + 6 + 1);
    // The pieces draw what the pen drew, in every reader.
    EXPECT_EQ(row(*back, 5), row(picture, 5));
    EXPECT_EQ(row(*back, 5).substr(0, 21), "xxx...xxx...xxx...xx.");
    EXPECT_EQ(row(*back, 20), row(picture, 20));
    EXPECT_EQ(pixels(*back), pixels(picture));
}

}  // namespace
}  // namespace display
