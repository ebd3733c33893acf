// Copy, Cut, Paste, Clear All, New and Undo on the main window.
#include <cstring>

#include "ui/tests/ui_test_support.h"

namespace {

// Gives each test a window with an empty clipboard. The base SetUp runs first and the base
// TearDown last, because emptyClipboard needs win->HWindow.
class EditTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        emptyClipboard();
    }
    void TearDown() override {
        emptyClipboard();
        uitest::MainWindowTest::TearDown();
    }
    void emptyClipboard() {
        // A failed ASSERT leaves only this helper, before it can empty or close a clipboard it did
        // not open.
        ASSERT_TRUE(OpenClipboard(win->HWindow));
        EmptyClipboard();
        CloseClipboard();
    }
    // A drawn-looking map A in the window.
    HMETAFILE showMap() {
        // The window takes over this metafile; the returned handle is only for comparing later.
        // MapPict's own handle stays 0 because the picture is held in MapMeta.
        win->MapMeta = newPicture(10);
        win->MapPict = METAFILEPICT{8, 18000, 12000, 0};
        win->DrawnOption = win->MapOption;
        win->IsChanged = 1;
        return win->MapMeta;
    }
    // What the clipboard holds, read as another program would.
    METAFILEPICT clipboardRecord() {
        // Zeroed first, so a clipboard without a picture reads as hMF 0. The clipboard keeps
        // owning the metafile: callers may compare or copy the handle but must not delete it.
        METAFILEPICT copy{};
        EXPECT_TRUE(OpenClipboard(win->HWindow));
        if (HGLOBAL record = GetClipboardData(CF_METAFILEPICT)) {
            std::memcpy(&copy, GlobalLock(record), sizeof copy);
            GlobalUnlock(record);
        }
        CloseClipboard();
        return copy;
    }
};

TEST_F(EditTest, CopyGivesTheClipboardAPictureOfItsOwn) {
    const HMETAFILE map = showMap();
    command(202);
    const METAFILEPICT record = clipboardRecord();
    EXPECT_EQ(record.mm, 8);
    EXPECT_EQ(record.xExt, 18000);
    EXPECT_EQ(record.yExt, 12000);
    EXPECT_NE(record.hMF, 0);
    // A different handle shows that Copy duplicated the metafile instead of handing over the
    // window's own.
    EXPECT_NE(record.hMF, map);
    // Copy changes nothing in the window.
    EXPECT_EQ(win->MapMeta, map);
    EXPECT_EQ(win->IsChanged, 1);
    // The clipboard's picture outlives the window's.
    command(204);
    // Clear All has just moved the map into the undo slot, and New on the now empty window drops
    // it. The window then holds no picture that could keep the clipboard's alive.
    command(100);
    ASSERT_EQ(win->UndoPict.hMF, 0);
    // Copying succeeds only from a metafile that still exists. The copy belongs to the test, which
    // deletes it.
    const HMETAFILE check = CopyMetaFile(clipboardRecord().hMF, nullptr);
    EXPECT_NE(check, 0);
    DeleteMetaFile(check);
}

TEST_F(EditTest, CutCopiesThenClears) {
    const HMETAFILE map = showMap();
    command(201);
    EXPECT_NE(clipboardRecord().hMF, 0);
    EXPECT_EQ(win->MapMeta, 0);
    // Cut moves the very same handle into the undo slot, while the clipboard gets a copy.
    EXPECT_EQ(win->UndoPict.hMF, map);
    EXPECT_EQ(win->IsChanged, 0);
    EXPECT_EQ(win->DrawnOption, -1);
}

TEST_F(EditTest, PasteShowsItsOwnCopyOfAForeignPicture) {
    const HMETAFILE previous = showMap();
    // Another program's picture: stretched, no size of its own.
    const HMETAFILE foreign = newPicture(50);
    // Clipboard data must be in a moveable global block.
    HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    *static_cast<METAFILEPICT*>(GlobalLock(record)) = METAFILEPICT{8, 0, 0, foreign};
    GlobalUnlock(record);
    ASSERT_TRUE(OpenClipboard(win->HWindow));
    EmptyClipboard();
    // From here the system owns the record and the metafile in it, so the test frees neither.
    SetClipboardData(CF_METAFILEPICT, record);
    CloseClipboard();
    // Taken before the paste, to show below that it leaves every byte of the parameters alone.
    const ParamBlockA params = win->ParamBlockA;

    command(203);

    EXPECT_NE(win->MapMeta, 0);
    EXPECT_NE(win->MapMeta, clipboardRecord().hMF);
    EXPECT_EQ(win->MapPict.mm, 8);
    EXPECT_EQ(win->MapPict.xExt, 0);
    EXPECT_EQ(win->MapPict.yExt, 0);
    // -1 is none of the projection values 0 to 2, so a pasted picture counts as drawn in no
    // projection.
    EXPECT_EQ(win->DrawnOption, -1);
    EXPECT_EQ(win->IsChanged, 1);
    EXPECT_EQ(win->UndoPict.hMF, previous);
    EXPECT_EQ(std::memcmp(&params, &win->ParamBlockA, sizeof params), 0);

    // Undo brings the map back with the current projection; once more, the paste.
    const HMETAFILE pasted = win->MapMeta;
    command(200);
    EXPECT_EQ(win->MapMeta, previous);
    EXPECT_EQ(win->DrawnOption, win->MapOption);
    // Undo sets DrawnOption from MapOption whichever picture comes back, so the paste returns with
    // the current projection and not with its earlier -1.
    command(200);
    EXPECT_EQ(win->MapMeta, pasted);
    EXPECT_EQ(win->DrawnOption, win->MapOption);
}

TEST_F(EditTest, UndoSwapsPicturesAndParametersAndIsItsOwnRedo) {
    win->GetDlgPlt();  // texts in their normalised form
    const HMETAFILE a = showMap();
    win->DrwWest = -180;
    const HMETAFILE b = newPicture(20);
    // The slot is filled by hand with extents unlike showMap's 18000 by 12000, so that a field
    // left out of the swap would show.
    win->UndoPict = UndoPicture{b, 8, 300, 400};
    win->UndoParams.ParamBlockA = win->ParamBlockA;
    // Already in the two-decimal form GetDlgPlt writes, so the text can be compared exactly after
    // Undo.
    std::strcpy(win->UndoParams.ParamBlockA.WestText, "-20.00");
    std::strcpy(win->UndoParams.ParamBlockA.NorthText, "80.00");
    win->UndoParams.ParamBlockB = win->ParamBlockB;
    win->UndoParams.ParamBlockB.optEquirect = 0;
    // MapOption itself is not swapped. GetDlgPlt derives it from these buttons, which is why it
    // reads 1 after the first Undo and 0 after the second.
    win->UndoParams.ParamBlockB.optMercator = 1;
    win->UndoParams.DrwWest = -20;
    const ParamBlockA startA = win->ParamBlockA;
    const ParamBlockB startB = win->ParamBlockB;

    command(200);
    EXPECT_EQ(win->MapMeta, b);
    EXPECT_EQ(win->MapPict.xExt, 300);
    EXPECT_EQ(win->UndoPict.hMF, a);
    EXPECT_EQ(win->UndoPict.xExt, 18000);
    EXPECT_STREQ(win->ParamBlockA.WestText, "-20.00");
    EXPECT_EQ(win->DrwWest, -20);
    EXPECT_EQ(win->MapOption, 1);
    EXPECT_EQ(win->DrawnOption, 1);
    EXPECT_EQ(win->IsChanged, 1);  // untouched

    command(200);
    EXPECT_EQ(win->MapMeta, a);
    EXPECT_EQ(win->MapPict.xExt, 18000);
    EXPECT_EQ(win->UndoPict.hMF, b);
    // Whole blocks match only because their texts were normalised at the start: Undo runs
    // GetDlgPlt, which would turn a bound of "80" into "80.00".
    EXPECT_EQ(std::memcmp(&startA, &win->ParamBlockA, sizeof startA), 0);
    EXPECT_EQ(std::memcmp(&startB, &win->ParamBlockB, sizeof startB), 0);
    EXPECT_EQ(win->DrwWest, -180);
    EXPECT_EQ(win->MapOption, 0);
    EXPECT_EQ(win->DrawnOption, 0);
}

TEST_F(EditTest, ClearAllCanBeUndoneOnce) {
    const HMETAFILE a = showMap();
    command(204);
    EXPECT_EQ(win->MapMeta, 0);
    EXPECT_EQ(win->UndoPict.hMF, a);
    EXPECT_EQ(win->IsChanged, 0);
    command(200);
    EXPECT_EQ(win->MapMeta, a);
    // The swap put the cleared window's 0 into the slot.
    EXPECT_EQ(win->UndoPict.hMF, 0);  // nothing left to undo
    // Undo leaves IsChanged alone, so this is still the 0 that Clear All set.
    EXPECT_EQ(win->IsChanged, 0);
}

TEST_F(EditTest, NewOnAnEmptyWindowDropsTheUndoPicture) {
    win->UndoPict.hMF = newPicture(5);
    // With no map to move into the slot, clearing discards what the slot held.
    command(100);
    EXPECT_EQ(win->MapMeta, 0);
    EXPECT_EQ(win->UndoPict.hMF, 0);
}

TEST_F(EditTest, UndoDropsTheSelectionWhoseOutlineItRepaints) {
    showMap();
    win->UndoPict.hMF = newPicture(5);
    // The flag alone is enough here, since Undo resets it without looking at a rectangle.
    win->HasZoomRect = 1;
    command(200);
    EXPECT_EQ(win->HasZoomRect, 0);
}

}  // namespace
