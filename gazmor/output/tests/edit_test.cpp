// Copy, Cut, Paste, Clear All, New and Undo on the main window.
#include <cstring>

#include "ui/tests/ui_test_support.h"

namespace {

// Starts and ends each test with an empty clipboard, since the clipboard is shared beyond the
// window and could carry a picture into the next test.
class EditTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        // Uses win->HWindow, so it runs after the base's set-up and, in TearDown, before the
        // base's tear-down.
        emptyClipboard();
    }
    void TearDown() override {
        emptyClipboard();
        uitest::MainWindowTest::TearDown();
    }
    void emptyClipboard() {
        ASSERT_TRUE(OpenClipboard(win->HWindow));
        EmptyClipboard();
        CloseClipboard();
    }
    // A drawn-looking map A in the window.
    HMETAFILE showMap() {
        win->Doc.MapMeta = newPicture(10);
        // Mode 8 is MM_ANISOTROPIC with extents in hundredths of a millimetre, so 180 x 120 mm.
        // The handle stays 0 here because the picture itself is in MapMeta.
        win->Doc.MapPict = METAFILEPICT{8, 18000, 12000, 0};
        win->DrawnOption = win->Params.MapOption;
        win->IsChanged = 1;
        return win->Doc.MapMeta;
    }
    // What the clipboard holds, read as another program would.
    METAFILEPICT clipboardRecord() {
        // Zeroed, so a clipboard without a picture gives hMF 0, which the tests can tell from a
        // real handle. The handle returned still belongs to the clipboard and must not be deleted.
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
    EXPECT_NE(record.hMF, map);
    // Copy changes nothing in the window.
    EXPECT_EQ(win->Doc.MapMeta, map);
    EXPECT_EQ(win->IsChanged, 1);
    // The clipboard's picture outlives the window's.
    command(204);
    command(100);
    ASSERT_EQ(win->Doc.UndoPict.hMF, 0);
    // Copying succeeds only on a live metafile, which shows that the clipboard's handle survived.
    const HMETAFILE check = CopyMetaFile(clipboardRecord().hMF, nullptr);
    EXPECT_NE(check, 0);
    DeleteMetaFile(check);
}

TEST_F(EditTest, CutCopiesThenClears) {
    const HMETAFILE map = showMap();
    command(201);
    EXPECT_NE(clipboardRecord().hMF, 0);
    EXPECT_EQ(win->Doc.MapMeta, 0);
    EXPECT_EQ(win->Doc.UndoPict.hMF, map);
    EXPECT_EQ(win->IsChanged, 0);
    EXPECT_EQ(win->DrawnOption, -1);
}

TEST_F(EditTest, PasteShowsItsOwnCopyOfAForeignPicture) {
    const HMETAFILE previous = showMap();
    // Another program's picture: stretched, no size of its own.
    const HMETAFILE foreign = newPicture(50);
    // SetClipboardData needs movable memory and takes over the block and the metafile in it, so
    // the test frees neither.
    HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    *static_cast<METAFILEPICT*>(GlobalLock(record)) = METAFILEPICT{8, 0, 0, foreign};
    GlobalUnlock(record);
    ASSERT_TRUE(OpenClipboard(win->HWindow));
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, record);
    CloseClipboard();
    const ParamBlockA params = win->Params.ParamBlockA;

    command(203);

    EXPECT_NE(win->Doc.MapMeta, 0);
    EXPECT_NE(win->Doc.MapMeta, clipboardRecord().hMF);
    EXPECT_EQ(win->Doc.MapPict.mm, 8);
    EXPECT_EQ(win->Doc.MapPict.xExt, 0);
    EXPECT_EQ(win->Doc.MapPict.yExt, 0);
    EXPECT_EQ(win->DrawnOption, -1);
    EXPECT_EQ(win->IsChanged, 1);
    EXPECT_EQ(win->Doc.UndoPict.hMF, previous);
    EXPECT_EQ(std::memcmp(&params, &win->Params.ParamBlockA, sizeof params), 0);

    // Undo brings the map back with the current projection; once more, the paste.
    const HMETAFILE pasted = win->Doc.MapMeta;
    command(200);
    EXPECT_EQ(win->Doc.MapMeta, previous);
    EXPECT_EQ(win->DrawnOption, win->Params.MapOption);
    command(200);
    EXPECT_EQ(win->Doc.MapMeta, pasted);
    // Undo sets DrawnOption from the current parameters for whatever picture comes back, so the
    // paste does not get its -1 again.
    EXPECT_EQ(win->DrawnOption, win->Params.MapOption);
}

TEST_F(EditTest, UndoSwapsPicturesAndParametersAndIsItsOwnRedo) {
    // Undo runs GetDlgPlt again, and the blocks are compared byte by byte at the end, so texts it
    // would rewrite must be settled before the copies are taken.
    win->GetDlgPlt();  // texts in their normalised form
    const HMETAFILE a = showMap();
    win->View.Drw.west = -180;
    const HMETAFILE b = newPicture(20);
    // The slot is filled by hand with values that differ from the window's in each block, so a
    // block left out of the swap shows up.
    win->Doc.UndoPict = UndoPicture{b, 8, 300, 400};
    win->Doc.UndoParams.ParamBlockA = win->Params.ParamBlockA;
    std::strcpy(win->Doc.UndoParams.ParamBlockA.WestText, "-20.00");
    std::strcpy(win->Doc.UndoParams.ParamBlockA.NorthText, "80.00");
    win->Doc.UndoParams.ParamBlockB = win->Params.ParamBlockB;
    win->Doc.UndoParams.ParamBlockB.optEquirect = 0;
    win->Doc.UndoParams.ParamBlockB.optMercator = 1;
    win->Doc.UndoParams.ParamBlockC = {};
    win->Doc.UndoParams.ParamBlockC.isKeepAspect = 1;
    win->Doc.UndoParams.Drw.west = -20;
    const ParamBlockA startA = win->Params.ParamBlockA;
    const ParamBlockB startB = win->Params.ParamBlockB;
    const ParamBlockC startC = win->Params.ParamBlockC;

    command(200);
    EXPECT_EQ(win->Doc.MapMeta, b);
    EXPECT_EQ(win->Doc.MapPict.xExt, 300);
    EXPECT_EQ(win->Doc.UndoPict.hMF, a);
    EXPECT_EQ(win->Doc.UndoPict.xExt, 18000);
    EXPECT_STREQ(win->Params.ParamBlockA.WestText, "-20.00");
    EXPECT_EQ(win->View.Drw.west, -20);
    // The test puts no MapOption in the slot: the 1 comes from the optMercator flag swapped in.
    EXPECT_EQ(win->Params.MapOption, 1);
    EXPECT_EQ(win->Params.KeepAspect, 1);
    EXPECT_EQ(win->DrawnOption, 1);
    EXPECT_EQ(win->IsChanged, 1);  // untouched

    command(200);
    EXPECT_EQ(win->Doc.MapMeta, a);
    EXPECT_EQ(win->Doc.MapPict.xExt, 18000);
    EXPECT_EQ(win->Doc.UndoPict.hMF, b);
    EXPECT_EQ(std::memcmp(&startA, &win->Params.ParamBlockA, sizeof startA), 0);
    EXPECT_EQ(std::memcmp(&startB, &win->Params.ParamBlockB, sizeof startB), 0);
    EXPECT_EQ(std::memcmp(&startC, &win->Params.ParamBlockC, sizeof startC), 0);
    EXPECT_EQ(win->View.Drw.west, -180);
    EXPECT_EQ(win->Params.MapOption, 0);
    EXPECT_EQ(win->Params.KeepAspect, 0);
    EXPECT_EQ(win->DrawnOption, 0);
}

TEST_F(EditTest, ClearAllCanBeUndoneOnce) {
    const HMETAFILE a = showMap();
    command(204);
    EXPECT_EQ(win->Doc.MapMeta, 0);
    EXPECT_EQ(win->Doc.UndoPict.hMF, a);
    EXPECT_EQ(win->IsChanged, 0);
    command(200);
    EXPECT_EQ(win->Doc.MapMeta, a);
    // The swap put the cleared window's 0 into the slot.
    EXPECT_EQ(win->Doc.UndoPict.hMF, 0);  // nothing left to undo
    EXPECT_EQ(win->IsChanged, 0);
}

TEST_F(EditTest, NewOnAnEmptyWindowDropsTheUndoPicture) {
    // With no map in the window, clearing has nothing to move into the slot, and the old picture
    // there goes.
    win->Doc.UndoPict.hMF = newPicture(5);
    command(100);
    EXPECT_EQ(win->Doc.MapMeta, 0);
    EXPECT_EQ(win->Doc.UndoPict.hMF, 0);
}

TEST_F(EditTest, UndoDropsTheSelectionWhoseOutlineItRepaints) {
    showMap();
    win->Doc.UndoPict.hMF = newPicture(5);
    // Set by hand, standing for a selection whose outline the repaint after Undo wipes off the
    // screen.
    win->HasZoomRect = 1;
    command(200);
    EXPECT_EQ(win->HasZoomRect, 0);
}

}  // namespace
