// Undo, Cut and Paste with maps made by the drawing pass.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/metafile.h"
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
    const HMETAFILE a = win->Doc.MapMeta;
    select(150, 100, 450, 300);
    command(501);  // B: its middle
    const HMETAFILE b = win->Doc.MapMeta;
    ASSERT_STREQ(win->Params.ParamBlockA.WestText, "-90.00");

    command(200);
    EXPECT_EQ(win->Doc.MapMeta, a);
    // The snapshot was taken when B's parameters were already in place.
    EXPECT_STREQ(win->Params.ParamBlockA.WestText, "-90.00");
    EXPECT_EQ(win->View.Drw.west, -90);
    EXPECT_EQ(win->DrawnOption, 0);
    EXPECT_EQ(win->CanZoomBack, 1);  // the zoom history stays

    command(200);
    EXPECT_EQ(win->Doc.MapMeta, b);

    // A third map C leaves only B to bring back.
    command(504);
    EXPECT_EQ(win->Doc.UndoPict.hMF, b);
    EXPECT_NE(win->Doc.MapMeta, a);
    EXPECT_NE(win->Doc.MapMeta, b);
}

TEST_F(DrawnUndoTest, CutClearsEvenWhenTheClipboardIsHeld) {
    command(500);
    const HMETAFILE map = win->Doc.MapMeta;
    const auto boxes = answerBoxes();
    // Another program holds the clipboard open.
    ASSERT_TRUE(OpenClipboard(0));
    command(201);
    CloseClipboard();

    EXPECT_EQ(*boxes, (std::vector<std::string>{"Gazmor: Cannot Open Clipboard"}));
    EXPECT_EQ(win->Doc.MapMeta, 0);
    EXPECT_EQ(win->Doc.UndoPict.hMF, map);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    command(200);
    EXPECT_EQ(win->Doc.MapMeta, map);
}

TEST_F(DrawnUndoTest, PasteFromAHeldClipboardKeepsTheMap) {
    command(500);
    const HMETAFILE map = win->Doc.MapMeta;
    command(202);
    const auto boxes = answerBoxes();
    ASSERT_TRUE(OpenClipboard(0));
    command(203);
    CloseClipboard();

    EXPECT_EQ(*boxes, (std::vector<std::string>{"Gazmor: Cannot Open Clipboard"}));
    EXPECT_EQ(win->Doc.MapMeta, map);
    EXPECT_EQ(win->Doc.UndoPict.hMF, 0);
    EXPECT_EQ(win->IsChanged, 1);
}

// What another program may leave on the clipboard that is no picture: the
// message says so, and the map and the undo slot stay as they were.
TEST_F(DrawnUndoTest, AnUnreadablePictureIsRefusedAndTheMapKept) {
    command(500);
    command(504);  // a second map, so that the undo slot holds the first
    const HMETAFILE map = win->Doc.MapMeta, undo = win->Doc.UndoPict.hMF;
    const METAFILEPICT pict = win->Doc.MapPict;
    ASSERT_NE(undo, 0);

    HDC dc = CreateMetaFile(nullptr);
    MoveTo(dc, 0, 0);
    LineTo(dc, 40, 30);
    const HMETAFILE good = CloseMetaFile(dc);
    const std::vector<uint8_t> whole = *gdi::metafileBytes(good);
    DeleteMetaFile(good);
    auto damaged = [&](size_t keep, std::vector<uint8_t> tail = {}) {
        std::vector<uint8_t> b(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    std::vector<uint8_t> claiming = whole;
    claiming[18] = 0xFF;  // the first record's size, far beyond the data
    std::vector<uint8_t> random(200);
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<uint8_t>(i * 37 + 11);
    const struct {
        const char* name;
        std::optional<std::vector<uint8_t>> bytes;  // nullopt: the picture is gone
        // clang-format off
    } cases[] = {
        {"gone", std::nullopt},
        {"truncated", damaged(whole.size() - 8)},
        {"random bytes", random},
        {"header only", damaged(18)},
        {"a record claiming more than the data", claiming},
    };
    // clang-format on
    const auto boxes = answerBoxes();
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenClipboard(win->HWindow));
        EmptyClipboard();
        CloseClipboard();
        if (c.bytes) display::backend().clipboardOffer({MM_ANISOTROPIC, 1000, 1000, *c.bytes});
        boxes->clear();
        command(203);
        EXPECT_EQ(
            *boxes,
            (std::vector<std::string>{"Gazmor: The picture on the clipboard cannot be read."}))
            << c.name;
        EXPECT_EQ(win->Doc.MapMeta, map) << c.name;
        EXPECT_EQ(win->Doc.UndoPict.hMF, undo) << c.name;
        EXPECT_EQ(win->Doc.MapPict.xExt, pict.xExt) << c.name;
    }
}

}  // namespace
