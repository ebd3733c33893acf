// Undo, Cut and Paste with maps made by the drawing pass.
#include <memory>
#include <string>
#include <vector>

#include "ui/tests/ui_test_support.h"
#include "user/hooks.h"
#include "user/observe.h"

namespace {

class DrawnUndoTest : public uitest::BlankMapTest {
protected:
    void TearDown() override {
        user::setMessageBoxHook(nullptr);
        uitest::BlankMapTest::TearDown();
    }
    // Every message box is answered OK at once; the list says which came.
    std::shared_ptr<std::vector<std::string>> answerBoxes() {
        auto boxes = std::make_shared<std::vector<std::string>>();
        user::setMessageBoxHook([boxes](HWND box) {
            boxes->push_back(user::inspect::caption(box) + ": " +
                             user::inspect::messageBoxText(box));
            PostMessage(box, WM_COMMAND, IDOK, 0);
        });
        return boxes;
    }
};

TEST_F(DrawnUndoTest, UndoShowsThePreviousMapWithTheNewParameters) {
    command(500);  // A: the world
    const HMETAFILE a = win->MapMeta;
    select(150, 100, 450, 300);
    command(501);  // B: its middle
    const HMETAFILE b = win->MapMeta;
    ASSERT_STREQ(win->ParamBlockA.WestText, "-90.00");

    command(200);
    EXPECT_EQ(win->MapMeta, a);
    // The snapshot was taken when B's parameters were already in place.
    EXPECT_STREQ(win->ParamBlockA.WestText, "-90.00");
    EXPECT_EQ(win->DrwWest, -90);
    EXPECT_EQ(win->DrawnOption, 0);
    EXPECT_EQ(win->CanZoomBack, 1);  // the zoom history stays

    command(200);
    EXPECT_EQ(win->MapMeta, b);

    // A third map C leaves only B to bring back.
    command(504);
    EXPECT_EQ(win->UndoPict.hMF, b);
    EXPECT_NE(win->MapMeta, a);
    EXPECT_NE(win->MapMeta, b);
}

TEST_F(DrawnUndoTest, CutClearsEvenWhenTheClipboardIsHeld) {
    command(500);
    const HMETAFILE map = win->MapMeta;
    const auto boxes = answerBoxes();
    // Another program holds the clipboard open.
    ASSERT_TRUE(OpenClipboard(0));
    command(201);
    CloseClipboard();

    EXPECT_EQ(*boxes, (std::vector<std::string>{"Gazmor: Cannot Open Clipboard"}));
    EXPECT_EQ(win->MapMeta, 0);
    EXPECT_EQ(win->UndoPict.hMF, map);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    command(200);
    EXPECT_EQ(win->MapMeta, map);
}

TEST_F(DrawnUndoTest, PasteFromAHeldClipboardLeavesTheWindowEmpty) {
    command(500);
    const HMETAFILE map = win->MapMeta;
    command(202);
    const auto boxes = answerBoxes();
    ASSERT_TRUE(OpenClipboard(0));
    command(203);
    CloseClipboard();

    EXPECT_EQ(*boxes, (std::vector<std::string>{"Gazmor: Cannot Open Clipboard"}));
    EXPECT_EQ(win->MapMeta, 0);
    EXPECT_EQ(win->UndoPict.hMF, map);
    EXPECT_EQ(win->IsChanged, 0);
}

}  // namespace
