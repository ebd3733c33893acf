// The clipboard: ownership of metafile pictures, and pictures from elsewhere.
#include <cstring>

#include "gdi/metafile.h"
#include "user/hooks.h"
#include "user_fixture.h"

namespace user::test {
namespace {

using Clipboard = UserTest;

// Checks who owns a metafile at each stage of its way through the clipboard. The helpers build a
// small metafile, wrap it in a METAFILEPICT record in global memory and read such a record back.
// The tests then copy, delete and empty in a set order and ask gdi::metafileBytes whether a handle
// is still alive, a null result meaning it is gone.
HMETAFILE lineMetafile(int x) {
    HDC dc = CreateMetaFile(nullptr);
    MoveTo(dc, 0, 0);
    LineTo(dc, x, 10);
    return CloseMetaFile(dc);
}

// The pointer is good only between lock and unlock, so the record is filled in there and the
// handle is returned. Once SetClipboardData takes it, the test no longer frees it.
HGLOBAL record(HMETAFILE mf, LONG mm, LONG x, LONG y) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    auto* p = static_cast<METAFILEPICT*>(GlobalLock(h));
    *p = {mm, x, y, mf};
    GlobalUnlock(h);
    return h;
}

// The record is copied out while locked, but the metafile is not duplicated: hMF is still the
// handle the record's owner holds.
METAFILEPICT readRecord(HANDLE h) {
    METAFILEPICT mp;
    std::memcpy(&mp, GlobalLock(h), sizeof mp);
    GlobalUnlock(h);
    return mp;
}

TEST_F(Clipboard, TheClipboardOwnsWhatItIsGivenAndItOutlivesTheProgramsCopy) {
    HWND main = mainWindow();
    const HMETAFILE map = lineMetafile(20);
    const HMETAFILE copy = CopyMetaFile(map, nullptr);
    // The bytes are copied into a vector because map is deleted before they are compared.
    const std::vector<uint8_t> bytes = *gdi::metafileBytes(map);
    // An extent of 101600 cut to 16 bits would come back as 36064, so the later check would notice
    // the loss.
    const HGLOBAL rec = record(copy, MM_ANISOTROPIC, 101600, 500);

    ASSERT_TRUE(OpenClipboard(main));
    EXPECT_FALSE(OpenClipboard(main)) << "already open";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, rec), rec);
    EXPECT_TRUE(CloseClipboard());
    // Only the copy went to the clipboard, so deleting the original must not touch the offered
    // picture.
    DeleteMetaFile(map);

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    const auto offered = display().clipboardContent();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->metafile, bytes);
    EXPECT_EQ(offered->mm, MM_ANISOTROPIC);
    EXPECT_EQ(offered->xExt, 101600) << "wider than 16 bits";

    ASSERT_TRUE(OpenClipboard(main));
    const HANDLE got = GetClipboardData(CF_METAFILEPICT);
    EXPECT_EQ(got, rec) << "our own record while we own the clipboard";
    EXPECT_EQ(readRecord(got).hMF, copy);
    ASSERT_TRUE(gdi::metafileBytes(copy));
    CloseClipboard();

    DestroyWindow(main);
    EXPECT_TRUE(display().clipboardContent()) << "the picture stays after the window goes";

    // The window is destroyed by now, so the clipboard is opened without one.
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(gdi::metafileBytes(copy), nullptr) << "emptying frees what the clipboard owned";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
}

TEST_F(Clipboard, APictureFromAnotherProgramBecomesAClipboardOwnedMetafile) {
    HWND main = mainWindow();
    const HMETAFILE theirs = lineMetafile(33);
    display::ClipboardPicture pic;
    pic.mm = MM_ISOTROPIC;
    pic.xExt = pic.yExt = -1000;
    pic.metafile = *gdi::metafileBytes(theirs);
    // With the source metafile gone, the handle pasted below must stand for a new metafile built
    // from the bytes in pic.
    DeleteMetaFile(theirs);
    display().clipboardSetForeign(pic);

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    // The format is reported as available, yet the data can be fetched only between opening and
    // closing.
    EXPECT_EQ(GetClipboardData(CF_METAFILEPICT), 0) << "closed";
    ASSERT_TRUE(OpenClipboard(main));
    const HANDLE got = GetClipboardData(CF_METAFILEPICT);
    ASSERT_TRUE(got);
    const METAFILEPICT read = readRecord(got);
    EXPECT_EQ(read.mm, MM_ISOTROPIC);
    EXPECT_EQ(read.xExt, -1000);
    ASSERT_TRUE(gdi::metafileBytes(read.hMF));
    EXPECT_EQ(*gdi::metafileBytes(read.hMF), pic.metafile);

    // The program copies what it pastes; the clipboard keeps and frees its own.
    const HMETAFILE pasted = CopyMetaFile(read.hMF, nullptr);
    // Emptying must free the clipboard's metafile and leave the program's copy alive, which the
    // test then deletes itself.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(gdi::metafileBytes(read.hMF), nullptr);
    EXPECT_TRUE(gdi::metafileBytes(pasted));
    DeleteMetaFile(pasted);
}

TEST_F(Clipboard, OpeningFailsWhileAnotherProgramHoldsIt) {
    HWND main = mainWindow();
    holdClipboardElsewhere(true);
    EXPECT_FALSE(OpenClipboard(main));
    holdClipboardElsewhere(false);
    EXPECT_TRUE(OpenClipboard(main));
    EXPECT_EQ(GetClipboardData(CF_METAFILEPICT), 0) << "empty";
    CloseClipboard();
}

}  // namespace
}  // namespace user::test
