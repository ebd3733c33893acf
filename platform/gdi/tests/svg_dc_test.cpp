// The SVG device: the page, strokes gathered into paths with the pen's
// look, shapes, text written as text in the face that stands in, bitmaps,
// clips, and the groups a played picture's layer comments begin.
#include "gdi/svg_dc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/device_context.h"
#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/metafile_writer.h"
#include "gdi/objects.h"
#include "win16/gdi.h"

namespace gdi {
namespace {

// The document `draw` makes on a 100 x 50 device over a 50 x 25 mm page
// (1.89 CSS pixels a device pixel).
std::string svgOf(void (*draw)(HDC)) {
    // DeleteDC has to come before the bytes are read, as the closing tag is expected only in the
    // finished document. `out` must outlive the DC, which holds a pointer to it. `draw` is a plain
    // function pointer, so the lambdas passed in cannot capture anything.
    std::vector<uint8_t> out;
    const HDC dc = createSvgDC(&out, {50, 25, 100, 50}, DeviceMetrics{});
    EXPECT_NE(dc, 0);
    draw(dc);
    DeleteDC(dc);
    return std::string(out.begin(), out.end());
}

// The search resumes one character after each match, so overlapping matches would count too.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SvgDC, ThePageIsInMillimetresOverCssPixelsAndTheDocumentEnds) {
    const std::string svg = svgOf([](HDC) {});
    // A CSS pixel is 1/96 inch, so 50 mm is 50 * 96 / 25.4 = 188.98 and 25 mm is 94.49. Over 100
    // device pixels that gives the factor 1.8898 behind the coordinates and widths expected in the
    // other tests.
    EXPECT_NE(svg.find("width=\"50mm\" height=\"25mm\" viewBox=\"0 0 188.98 94.49\""),
              std::string::npos)
        << svg;
    EXPECT_TRUE(svg.ends_with("</svg>\n")) << svg;
}

TEST(SvgDC, StrokesInOneStateShareAPathWithThePensLook) {
    const std::string svg = svgOf([](HDC dc) {
        SelectObject(dc, CreatePen(PS_DOT, 1, RGB(255, 0, 0)));
        // In transparent mode the dotted pen needs one element only. Opaque mode would add a
        // second one for the gaps and upset the count of paths below.
        SetBkMode(dc, TRANSPARENT);
        for (int i = 0; i < 10; ++i) {
            MoveTo(dc, 0, i);
            LineTo(dc, 50, i);
            LineTo(dc, 60, i + 1);
        }
        const POINT run[] = {{0, 20}, {10, 20}};
        Polyline(dc, run, 2);
        // A wide pen with flat ends and bevelled joins, on the same path
        // as nothing else.
        const LOGPEN wide{PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, {4, 0}, RGB(0, 0, 255)};
        // SelectObject returns the pen it replaces, so this selects the wide pen and deletes the
        // dotted one in one step. The lines already drawn must still come out with the dotted
        // look.
        DeleteObject(SelectObject(dc, CreatePenIndirect(&wide)));
        LineTo(dc, 90, 40);
        DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
    });
    EXPECT_EQ(count(svg, "<path "), 2u) << svg;
    // Ten runs from the loop, each a MoveTo with two joined LineTo calls, one from the Polyline
    // and one from the wide pen make twelve. A LineTo that continues a run must not start a new
    // sub-path.
    EXPECT_EQ(count(svg, "M "), 12u) << "one sub-path a run: " << svg;
    EXPECT_NE(svg.find("stroke:#ff0000;stroke-width:1.89;stroke-linecap:butt;"
                       "stroke-linejoin:round;stroke-dasharray:"),
              std::string::npos)
        << svg;
    // Four device pixels are 4 * 1.8898 = 7.56 wide. The quote right after the join shows that a
    // solid pen gets no dash array.
    EXPECT_NE(svg.find("stroke:#0000ff;stroke-width:7.56;stroke-linecap:butt;"
                       "stroke-linejoin:bevel\""),
              std::string::npos)
        << svg;
}

// Lines under a pen that draws nothing leave no trace, the next path
// whole; a run too long for one path element goes on in the next, each
// element complete.
TEST(SvgDC, LinesThatDrawNothingLeaveNoPathAndALongRunGoesOnInTheNext) {
    const std::string quiet = svgOf([](HDC dc) {
        // Two ways of drawing nothing are tried in turn: a null pen, then a visible pen under
        // R2_NOP. Only the last line, drawn after R2_COPYPEN is back, may reach the document.
        SelectObject(dc, GetStockObject(NULL_PEN));
        MoveTo(dc, 0, 0);
        LineTo(dc, 10, 10);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SetROP2(dc, R2_NOP);
        LineTo(dc, 20, 10);
        SetROP2(dc, R2_COPYPEN);
        MoveTo(dc, 1, 2);
        LineTo(dc, 3, 4);
    });
    EXPECT_EQ(count(quiet, "<path "), 1u) << quiet;
    // Line coordinates refer to pixel centres: x = 1 becomes 1.5 * 1.8898 = 2.83 and y = 2 becomes
    // 2.5 * 1.8898 = 4.72. The end point (3, 4) likewise becomes 6.61, 8.5.
    EXPECT_NE(quiet.find("<path d=\"M 2.83 4.72 6.61 8.5\" style=\"fill:none;stroke:#000000;"),
              std::string::npos)
        << quiet;

    const std::string svg = svgOf([](HDC dc) {
        SetBkMode(dc, OPAQUE);
        SelectObject(dc, CreatePen(PS_DOT, 1, RGB(255, 0, 0)));
        // The differing moduli vary the lines, and for i from 0 to 40 both ends fall on the same
        // point. Those zero-length lines are part of the total expected below.
        for (int i = 0; i < 40000; ++i) {
            MoveTo(dc, i % 97, i % 43);
            LineTo(dc, i % 89, i % 41);
        }
        DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
    });
    const size_t paths = count(svg, "<path d=\"M ");
    EXPECT_GE(paths, 4u) << "two elements (gaps, dots) a part, in two parts at least";
    EXPECT_EQ(paths % 2, 0u);
    EXPECT_EQ(count(svg, "\"/>\n"), paths);
    // The first sub-path of an element follows the quote of its d attribute, so " M " misses it
    // and adding `paths` makes up for it. The sum is 80000 only if no line is lost or repeated
    // where one element ends and the next begins.
    EXPECT_EQ(count(svg, " M ") + paths, 2 * 40000u) << "each line once in gaps and dots";
}

// Each path carries the look of the pen it was drawn in, when pens follow
// one another that differ in one thing, and when a pen comes back.
TEST(SvgDC, EachPathHasTheStyleOfItsOwnPen) {
    const std::string svg = svgOf([](HDC dc) {
        SetBkMode(dc, TRANSPARENT);
        // Neighbours differ in colour, then in pattern, then in width, and the last pen repeats
        // the first. The repeat must still get a path of its own in drawing order, not join the
        // earlier red one.
        const LOGPEN pens[] = {
            {PS_SOLID, {1, 0}, RGB(255, 0, 0)}, {PS_SOLID, {1, 0}, RGB(0, 0, 255)},
            {PS_DASH, {1, 0}, RGB(0, 0, 255)},  {PS_DASH, {3, 0}, RGB(0, 0, 255)},
            {PS_SOLID, {1, 0}, RGB(255, 0, 0)},
        };
        int y = 0;
        for (const LOGPEN& pen : pens) {
            DeleteObject(SelectObject(dc, CreatePenIndirect(&pen)));
            MoveTo(dc, 0, ++y);
            LineTo(dc, 50, y);
        }
        // The pen stays the same red one here and only the raster operation changes. That alone
        // must start a new path, in the inverse colour: ff0000 becomes 00ffff.
        SetROP2(dc, R2_NOTCOPYPEN);
        MoveTo(dc, 0, ++y);
        LineTo(dc, 50, y);
        DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
    });
    // Styles that end in a quote also rule out a dash array. The dashed pen of width 3 is expected
    // to be solid with round caps, 3 * 1.8898 = 5.67 wide, as GDI draws dashes only for thin pens.
    const char* styles[] = {
        "stroke:#ff0000;stroke-width:1.89;stroke-linecap:butt;stroke-linejoin:round\"",
        "stroke:#0000ff;stroke-width:1.89;stroke-linecap:butt;stroke-linejoin:round\"",
        "stroke:#0000ff;stroke-width:1.89;stroke-linecap:butt;stroke-linejoin:round;"
        "stroke-dasharray:",
        "stroke:#0000ff;stroke-width:5.67;stroke-linecap:round;stroke-linejoin:round\"",
        "stroke:#ff0000;stroke-width:1.89;stroke-linecap:butt;stroke-linejoin:round\"",
        "stroke:#00ffff;stroke-width:1.89;stroke-linecap:butt;stroke-linejoin:round\"",
    };
    // This has to stop the test on a mismatch: with too few paths the find below would return
    // npos, and adding 1 would wrap it round to 0, so the search would start over from the first
    // path.
    ASSERT_EQ(count(svg, "<path "), std::size(styles)) << svg;
    size_t at = 0;
    for (const char* style : styles) {
        // Stepping one character past the match makes the next pass find the following path.
        // Cutting at the newline keeps a style from being matched in a later element.
        at = svg.find("<path ", at) + 1;
        const size_t end = svg.find('\n', at);
        EXPECT_NE(svg.substr(at, end - at).find(style), std::string::npos)
            << style << " in " << svg.substr(at, end - at);
    }
}

TEST(SvgDC, ADottedPenInOpaqueModeShowsTheBackgroundInItsGaps) {
    const std::string svg = svgOf([](HDC dc) {
        // No SetBkMode call is made, so the test also relies on a new DC starting in opaque mode.
        SelectObject(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
        SetBkColor(dc, RGB(0, 255, 0));
        MoveTo(dc, 0, 5);
        LineTo(dc, 90, 5);
        DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
    });
    const size_t gaps = svg.find("stroke:#00ff00"), dots = svg.find("stroke:#000000");
    ASSERT_NE(gaps, std::string::npos) << svg;
    ASSERT_NE(dots, std::string::npos) << svg;
    // SVG paints elements in document order, so a gap colour written later would cover the dots.
    EXPECT_LT(gaps, dots) << "the background goes under the dots";
}

TEST(SvgDC, ShapesFillWithTheBrushAndOutlineWithThePen) {
    const std::string svg = svgOf([](HDC dc) {
        SelectObject(dc, CreateSolidBrush(RGB(0, 128, 0)));
        Rectangle(dc, 10, 10, 20, 20);
        // The counts {4, 3} split the seven points into a square of side 40 and a triangle lying
        // inside it. Under the ALTERNATE fill mode the triangle becomes a hole, which SVG
        // expresses as evenodd over both rings in one path.
        const POINT ring[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {10, 10}, {30, 10}, {30, 30}};
        const int counts[] = {4, 3};
        SetPolyFillMode(dc, ALTERNATE);
        PolyPolygon(dc, ring, counts, 2);
        DeleteObject(SelectObject(dc, GetStockObject(NULL_BRUSH)));
        SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, 0, 0, 10, 10);  // neither: nothing
        SelectObject(dc, GetStockObject(BLACK_PEN));
        Ellipse(dc, 50, 0, 70, 10);
        Arc(dc, 50, 20, 70, 40, 70, 30, 50, 30);
    });
    // Filled areas are measured from pixel edges, not centres: 10 * 1.8898 = 18.9, with no half
    // pixel added as there is for lines.
    EXPECT_NE(svg.find("<rect x=\"18.9\" y=\"18.9\" width=\"18.9\" height=\"18.9\" "
                       "style=\"fill:#008000;stroke:none\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("fill:#008000;stroke:#000000"), std::string::npos);
    EXPECT_NE(svg.find(" Z M "), std::string::npos) << "the hole is a second ring";
    EXPECT_NE(svg.find("fill-rule:evenodd"), std::string::npos);
    EXPECT_EQ(count(svg, "<ellipse "), 1u) << svg;
    EXPECT_NE(svg.find("style=\"fill:none;stroke:#000000"), std::string::npos);
    EXPECT_EQ(count(svg, " A "), 2u) << "the arc in two halves: " << svg;
}

TEST(SvgDC, TextIsWrittenAsTextInTheStandInFaceWhereThePictureSetsIt) {
    const std::string svg = svgOf([](HDC dc) {
        LOGFONT f{};
        f.lfHeight = -20;
        f.lfWeight = FW_BOLD;
        f.lfItalic = 1;
        f.lfEscapement = 900;  // straight up
        std::strcpy(f.lfFaceName, "Arial");
        SelectObject(dc, CreateFontIndirect(&f));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(128, 0, 0));
        SetTextAlign(dc, TA_BASELINE);
        const int dx[] = {10, 10, 10, 10};
        ExtTextOut(dc, 40, 30, 0, nullptr, "A&<b", 4, dx);
        DeleteObject(SelectObject(dc, GetStockObject(SYSTEM_FONT)));
    });
    // The group moves the origin to the text's reference point, 40 * 1.8898 = 75.59 and 30 *
    // 1.8898 = 56.69, and scales by 1.89, so the sizes inside it remain in device pixels.
    // Escapement counts tenths of a degree anticlockwise while SVG turns clockwise, hence 900
    // becomes -90.
    EXPECT_NE(svg.find("<g transform=\"translate(75.59 56.69) scale(1.89 1.89) rotate(-90)\">"),
              std::string::npos)
        << svg;
    // Each x is the sum of the advances before it, so the fourth advance places no character. The
    // negative lfHeight of -20 gives the font size directly as 20px.
    EXPECT_NE(svg.find("<text xml:space=\"preserve\" x=\"0 10 20 30\" y=\"0\" "
                       "style=\"font-family:'Liberation Sans';font-size:20px;font-weight:700;"
                       "font-style:italic;fill:#800000\">A&amp;&lt;b</text>"),
              std::string::npos)
        << svg;
}

TEST(SvgDC, ABitmapIsAnImageOfTheSourcesPart) {
    std::vector<uint8_t> out;
    const HDC dc = createSvgDC(&out, {50, 25, 100, 50}, DeviceMetrics{});
    DeviceContext* target = lookupDC(dc);
    Bitmap bitmap{4, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0, 0, 0}};
    // The bitmap's top row, less its first pixel, over 30 x 10 at (10, 5).
    ASSERT_TRUE(target->stretchBitmap(bitmap, {10, 5, 30, 10, 1, 0, 3, 1}));
    DeleteDC(dc);
    const std::string svg(out.begin(), out.end());
    EXPECT_NE(svg.find("<image x=\"0\" y=\"0\" width=\"3\" height=\"1\""), std::string::npos) << svg;
    // The matrix maps source pixels to the page: 30 / 3 * 1.8898 = 18.9 across and 10 / 1 * 1.8898
    // = 18.9 down. The offset is the target corner (10, 5), giving 18.9 and 9.45.
    EXPECT_NE(svg.find("transform=\"matrix(18.9 0 0 18.9 18.9 9.45)\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("xlink:href=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
}

// A metafile of two layers, the second clipped, played on the device.
TEST(SvgDC, LayerCommentsBeginSiblingGroupsAndAClipGoesOnInTheNext) {
    const HDC rec = CreateMetaFile(nullptr);
    SetWindowExt(rec, 100, 50);
    IntersectClipRect(rec, 0, 0, 50, 50);
    MoveTo(rec, 0, 10);
    LineTo(rec, 90, 10);
    const HMETAFILE drawn = CloseMetaFile(rec);
    // The bytes are copied because the pointer belongs to the metafile, which is deleted on the
    // next line.
    std::vector<uint8_t> bytes = *metafileBytes(drawn);
    DeleteMetaFile(drawn);
    // The layer records after the window extent and after the clip.
    auto layerRecord = [](std::string_view name) {
        MetafileWriter writer;
        writer.comment(svgLayerComment(name));
        // The writer can only finish a whole metafile, so the header in front and the end record
        // of three words, 6 bytes, are cut off to leave the bare comment record.
        const std::vector<uint8_t> alone = writer.finish(0);
        return std::vector<uint8_t>(alone.begin() + wmf::kHeaderBytes, alone.end() - 6);
    };
    const std::vector<uint8_t> first = layerRecord("grid");
    // A control character a foreign comment may hold is left out.
    const std::vector<uint8_t> second = layerRecord(
        "co\x01"
        "ast");
    // The window extent record is 5 words, 10 bytes, and the clip record 7 words, 14 bytes. The
    // later position is filled first, so that the insertion does not shift the earlier one.
    const size_t afterClip = wmf::kHeaderBytes + 10 + 14;
    bytes.insert(bytes.begin() + afterClip, second.begin(), second.end());
    bytes.insert(bytes.begin() + wmf::kHeaderBytes + 10, first.begin(), first.end());
    // The header holds the file's length in 16-bit words, which the two insertions have changed.
    wmf::putDword(bytes.data() + wmf::kSizeAt, static_cast<uint32_t>(bytes.size() / 2));
    const HMETAFILE mf = metafileFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(mf, 0);

    std::vector<uint8_t> out;
    const HDC dc = createSvgDC(&out, {50, 25, 100, 50}, DeviceMetrics{});
    // The picture's own SetWindowExt takes effect only in a scalable map mode. With window and
    // viewport both 100 x 50, one logical unit is one device pixel.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 100, 50);
    SetViewportExt(dc, 100, 50);
    PlayMetaFile(dc, mf);
    DeleteDC(dc);
    DeleteMetaFile(mf);
    const std::string svg(out.begin(), out.end());
    const size_t grid = svg.find("<g id=\"grid\" inkscape:groupmode=\"layer\"");
    const size_t coast = svg.find("<g id=\"coast\" inkscape:groupmode=\"layer\"");
    ASSERT_NE(grid, std::string::npos) << svg;
    ASSERT_NE(coast, std::string::npos) << svg;
    // The clip set in the first layer is closed with it and opened again.
    EXPECT_EQ(svg.substr(coast - 10, 10), "</g>\n</g>\n") << svg;
    EXPECT_NE(svg.find("<g clip-path=\"url(#clip2)\">", coast), std::string::npos) << svg;
    EXPECT_NE(svg.find("<path", coast), std::string::npos) << "the line is the coast's";
    EXPECT_EQ(count(svg, "<g"), count(svg, "</g>"));
}

}  // namespace
}  // namespace gdi
