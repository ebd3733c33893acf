/*
 * Checks the state a DC carries and the objects it refers to: saving and restoring, deletion of
 * pens and brushes in use, unknown handles, device metrics, memory DCs with their bitmaps, and PNG
 * output. Tests mostly draw on a small white surface and read pixels back, so a wrong pen, brush
 * or mapping shows as a wrong colour or place. Handles and screen metrics outlive a single
 * surface, which is why tests delete what they create and put changed settings back.
 */
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "gdi/objects.h"
#include "gdi/png.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

TEST(SaveDC, RestoresTheWholeState) {
    TestSurface t(20, 20);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(t.dc(), red);
    // SaveDC returns the new depth of the stack, which RestoreDC later accepts as an absolute
    // level.
    const int level = SaveDC(t.dc());
    EXPECT_EQ(level, 1);
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    SelectObject(t.dc(), blue);
    SetROP2(t.dc(), R2_XORPEN);
    SetMapMode(t.dc(), MM_ANISOTROPIC);
    SetViewportExt(t.dc(), 3, 3);
    SetBkMode(t.dc(), TRANSPARENT);
    EXPECT_EQ(SaveDC(t.dc()), 2);
    // This change comes after the second save, so restoring -1 must bring back R2_XORPEN and not
    // R2_COPYPEN.
    SetROP2(t.dc(), R2_NOT);
    EXPECT_TRUE(RestoreDC(t.dc(), -1));
    EXPECT_EQ(GetROP2(t.dc()), R2_XORPEN);
    EXPECT_TRUE(RestoreDC(t.dc(), level));
    EXPECT_EQ(GetROP2(t.dc()), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(t.dc()), MM_TEXT);
    // SetBkMode returns the mode it replaces, so this call reads the restored mode while setting
    // the same one.
    EXPECT_EQ(SetBkMode(t.dc(), OPAQUE), OPAQUE);
    // A leftover threefold scale would move this line to row 15 and stretch it to x = 30, so the
    // pixels at row 5 check the mapping as well as the pen.
    MoveTo(t.dc(), 0, 5);
    LineTo(t.dc(), 10, 5);
    EXPECT_EQ(t.at(3, 5), 0xFF0000u);  // the red pen is back, unscaled
    EXPECT_FALSE(t.inked(12, 5));
    // Restoring level 1 emptied the stack, so neither an absolute nor a relative restore finds
    // anything.
    EXPECT_FALSE(RestoreDC(t.dc(), 1));  // popped already
    EXPECT_FALSE(RestoreDC(t.dc(), -1));
    // Takes the red pen out of the DC before it is deleted.
    SelectObject(t.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(Objects, DeletingASelectedObjectFallsBackToTheDefault) {
    TestSurface t(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(t.dc(), pen);
    SelectObject(t.dc(), brush);
    // From here both the current and the saved state refer to the pen and brush, and deletion has
    // to clear them from both.
    SaveDC(t.dc());
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(lookupObject(pen), nullptr);
    // The default black pen and white brush draw this one. With the deleted objects the corner
    // would be green and the inside blue.
    Rectangle(t.dc(), 2, 2, 10, 10);
    EXPECT_EQ(t.at(2, 2), kBlack);
    EXPECT_EQ(t.at(5, 5), kWhite);
    // The saved state forgot them too.
    RestoreDC(t.dc(), -1);
    // Drawn at a different place, so that the first rectangle's pixels cannot satisfy the checks
    // after the restore.
    Rectangle(t.dc(), 10, 10, 18, 18);
    EXPECT_EQ(t.at(10, 10), kBlack);
    EXPECT_EQ(t.at(12, 12), kWhite);
    EXPECT_FALSE(DeleteObject(pen));  // already gone
}

// A pen only a saved state holds goes from that state, and the pen in use
// draws on until the restore.
TEST(Objects, DeletingAPenOnlyASavedStateHoldsLeavesTheCurrentOne) {
    TestSurface t(20, 20);
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(t.dc(), green);
    SaveDC(t.dc());
    SelectObject(t.dc(), red);
    EXPECT_TRUE(DeleteObject(green));
    MoveTo(t.dc(), 0, 2);
    LineTo(t.dc(), 10, 2);
    EXPECT_EQ(t.at(5, 2), 0xFF0000u);
    // The restored state lost its green pen, so the next line comes out in the default black.
    RestoreDC(t.dc(), -1);
    MoveTo(t.dc(), 0, 4);
    LineTo(t.dc(), 10, 4);
    EXPECT_EQ(t.at(5, 4), kBlack);
    DeleteObject(red);
}

TEST(Objects, StockObjectsSurviveDeleteObject) {
    // DCs fall back on stock objects when a selected one is deleted, so these handles must stay
    // valid: DeleteObject refuses and the lookup still succeeds.
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                      WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, 0) << index;
        EXPECT_FALSE(DeleteObject(stock));
        EXPECT_NE(lookupObject(stock), nullptr);
    }
    EXPECT_EQ(GetStockObject(9), 0);  // no such stock object
    EXPECT_EQ(lookupObject(GetStockObject(GRAY_BRUSH))->brush.lbColor, RGB(128, 128, 128));
    EXPECT_EQ(lookupObject(GetStockObject(NULL_PEN))->pen.lopnStyle, static_cast<UINT>(PS_NULL));
}

TEST(Objects, SelectObjectReturnsThePreviousOfItsKind) {
    TestSurface t(4, 4);
    HPEN pen = CreatePen(PS_DASH, 1, 0);
    LOGBRUSH lb{BS_HOLLOW, 0, 0};
    HBRUSH brush = CreateBrushIndirect(&lb);
    // The kind of the object decides which selection it replaces: the pen returns the old pen, and
    // the brush after it still finds the default brush.
    EXPECT_EQ(SelectObject(t.dc(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(t.dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(t.dc(), GetStockObject(BLACK_PEN)), pen);
    // An unknown handle selects nothing and returns 0.
    EXPECT_EQ(SelectObject(t.dc(), 0xFFF0), 0);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Objects, HandlesAreNotReusedUntilFreedAndCycled) {
    HPEN a = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(a);
    HPEN b = CreatePen(PS_SOLID, 1, 0);
    EXPECT_NE(a, b);  // a freed handle does not come straight back
    const LOGPEN lp{PS_DOT, {3, 0}, RGB(1, 2, 3)};
    HPEN c = CreatePenIndirect(&lp);
    EXPECT_EQ(lookupObject(c)->pen.lopnWidth.x, 3);
    EXPECT_EQ(lookupObject(c)->kind, ObjectKind::Pen);
    // An unknown pen style yields no handle.
    EXPECT_EQ(CreatePen(99, 1, 0), 0);
    DeleteObject(b);
    DeleteObject(c);
}

TEST(Handles, UnknownHandlesAreHarmless) {
    // A handle that no DC has. Each call must report its own failure value and touch nothing.
    const HDC bogus = 0xFEED;
    POINT p{1, 1};
    RECT r{0, 0, 5, 5};
    TEXTMETRIC tm;
    EXPECT_EQ(LineTo(bogus, 1, 1), FALSE);
    EXPECT_EQ(MoveTo(bogus, 1, 1), 0u);
    EXPECT_EQ(Rectangle(bogus, 0, 0, 5, 5), FALSE);
    EXPECT_EQ(SetMapMode(bogus, MM_TEXT), 0);
    EXPECT_EQ(LPtoDP(bogus, &p, 1), FALSE);
    EXPECT_EQ(DrawText(bogus, "x", 1, &r, 0), 0);
    EXPECT_EQ(GetTextMetrics(bogus, &tm), FALSE);
    EXPECT_EQ(GetDeviceCaps(bogus, HORZRES), 0);
    EXPECT_EQ(SaveDC(bogus), 0);
    EXPECT_EQ(SelectObject(bogus, GetStockObject(BLACK_PEN)), 0);
    EXPECT_EQ(BitBlt(bogus, 0, 0, 1, 1, bogus, 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(DeleteDC(bogus), FALSE);
    EXPECT_EQ(CreateCompatibleDC(bogus), 0);
    EXPECT_EQ(CreateCompatibleBitmap(bogus, 4, 4), 0);
    // Failure cannot be 0 here, since 0 is the colour black.
    EXPECT_EQ(GetPixel(0, 0, 0), 0xFFFFFFFFu);
    // No result is checked; returning at all is the test.
    DrawFocusRect(bogus, &r);
}

TEST(DeviceCaps, ComeFromTheScreenMetrics) {
    // The screen metrics are global, so they are put back at the end for the tests that follow.
    const DeviceMetrics saved = screenMetrics();
    DeviceMetrics m;
    m.horzRes = 1280;
    m.vertRes = 1024;
    m.horzSize = 340;
    m.vertSize = 272;
    m.logPixelsX = m.logPixelsY = 96;
    setScreenMetrics(m);
    TestSurface t(4, 4);
    HDC mem = CreateCompatibleDC(t.dc());
    for (HDC dc : {t.dc(), mem}) {
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1024);
        EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 340);
        EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 272);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        // A 24-bit device has more colours than a 16-bit int can count, hence -1.
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
        EXPECT_EQ(GetDeviceCaps(dc, ASPECTX), 36);
        EXPECT_EQ(GetDeviceCaps(dc, ASPECTY), 36);
        // The diagonal of the two aspects: 36 * sqrt(2) = 50.9, rounded to 51.
        EXPECT_EQ(GetDeviceCaps(dc, ASPECTXY), 51);
        EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & 1, 0);  // can BitBlt
        // The top byte of the colour is dropped and the 24 colour bits stay as they are.
        EXPECT_EQ(GetNearestColor(dc, 0x12345678), 0x00345678u);
    }
    DeleteDC(mem);
    setScreenMetrics(saved);
}

TEST(MemoryDC, DrawsOnTheSelectedBitmapAndBlitsIt) {
    TestSurface screen(20, 20);
    HDC mem = CreateCompatibleDC(screen.dc());
    // The default bitmap is a single pixel.
    EXPECT_EQ(SetPixel(mem, 0, 0, RGB(9, 9, 9)), RGB(9, 9, 9));
    // Outside the 1 x 1 bitmap, so SetPixel reports failure.
    EXPECT_EQ(SetPixel(mem, 1, 0, 0), 0xFFFFFFFFu);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.dc(), 8, 6);
    // Kept to show later that a DC on a screen surface refuses a bitmap.
    const HGDIOBJ defaultBitmap = SelectObject(mem, bitmap);
    EXPECT_NE(defaultBitmap, 0);
    const RECT all{0, 0, 8, 6};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    MoveTo(mem, 0, 2);
    LineTo(mem, 8, 2);
    EXPECT_TRUE(BitBlt(screen.dc(), 5, 5, 8, 6, mem, 0, 0, SRCCOPY));
    // Row 2 of the bitmap lands on row 5 + 2 = 7, and its 8 columns on 5 .. 12; right and bottom
    // are exclusive.
    EXPECT_EQ(screen.inkBounds(), (RECT{5, 7, 13, 8}));
    // Source rectangle offset and clipped at the destination's edge.
    EXPECT_TRUE(BitBlt(screen.dc(), 15, 0, 8, 6, mem, 0, 0, SRCCOPY));
    // Only 5 of the 8 columns fit on the 20-pixel surface, so x = 19 shows source column 4, part
    // of the line.
    EXPECT_TRUE(screen.inked(19, 2));
    // Deleting the selected bitmap returns the DC to its default one.
    EXPECT_TRUE(DeleteObject(bitmap));
    // The colour set at the start is still there, which shows that the original one-pixel bitmap
    // is back.
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(9, 9, 9));
    EXPECT_EQ(SelectObject(screen.dc(), defaultBitmap), 0);  // not a memory DC
    EXPECT_TRUE(DeleteDC(mem));
}

TEST(MemoryDC, BlitWithinOneSurfaceHandlesOverlap) {
    TestSurface t(10, 10);
    // Each row gets its own blue, 0 to 180, so a row copied from the wrong place is noticed.
    for (int y = 0; y < 10; ++y) SetPixel(t.dc(), 2, y, RGB(0, 0, y * 20));
    // Shift down by 3, overlapping itself.
    BitBlt(t.dc(), 0, 3, 10, 7, t.dc(), 0, 0, SRCCOPY);
    // Copying top-down in place would overwrite row 3 before row 6 reads it, giving row 6 blue 0
    // instead of 60.
    for (int y = 3; y < 10; ++y) EXPECT_EQ(GetPixel(t.dc(), 2, y), RGB(0, 0, (y - 3) * 20)) << y;
    // Invert through a ternary operation (DSTINVERT).
    BitBlt(t.dc(), 0, 0, 1, 1, t.dc(), 0, 0, 0x00550009);
    // Only column 2 was painted, so this pixel was white before the inversion.
    EXPECT_EQ(t.at(0, 0), kBlack);
}

TEST(Png, WritesTheAreaAtomically) {
    TestSurface t(16, 8);
    MoveTo(t.dc(), 0, 0);
    LineTo(t.dc(), 16, 8);
    const std::string path = ::testing::TempDir() + "gdi_png_test.png";
    ASSERT_TRUE(writePng(t.surface(), RECT{2, 1, 12, 7}, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size fields end at byte 24: an 8-byte signature, 8 bytes of chunk length and type, then
    // width and height of 4 bytes each.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // PNG stores numbers high byte first. The casts keep a signed char of 0x80 or more from
    // spreading its sign over the other bytes.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 10);  // width
    EXPECT_EQ(be32(20), 6);   // height
    // The area lies wholly outside the 16 x 8 surface, so there is nothing to write.
    EXPECT_FALSE(writePng(t.surface(), RECT{20, 20, 30, 30}, path.c_str()));
    EXPECT_FALSE(writePng(t.surface(), RECT{0, 0, 4, 4}, "/nonexistent-dir/x.png"));
    std::remove(path.c_str());
}

// A picture is an ordinary file: a new one is readable as the umask allows,
// a replaced one keeps its mode.
TEST(Png, FileModeFollowsTheUmaskOrTheReplacedFile) {
    TestSurface t(4, 4);
    const std::string path = ::testing::TempDir() + "gdi_png_mode_test.png";
    // A file left by an earlier run would pass its mode on to the first picture.
    std::remove(path.c_str());
    // Fixes the umask so the expected mode is known: 0666 without 022 is 0644.
    const mode_t mask = umask(022);
    ASSERT_TRUE(writePng(t.surface(), RECT{0, 0, 4, 4}, path.c_str()));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // A mode the umask would not produce, so keeping it differs from creating the file anew.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(writePng(t.surface(), RECT{0, 0, 2, 2}, path.c_str()));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    umask(mask);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace gdi::testing
