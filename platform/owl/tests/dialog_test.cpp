// TDialog: data transfer in construction order, OK and Cancel, ExecDialog.
#include <gtest/gtest.h>

#include <cstring>

#include "owl/owl.h"
#include "tests/support/null_display.h"
#include "user/resources.h"

namespace {

#pragma pack(push, 1)
// Must match the children's slices byte for byte: tick at offset 0, text at 2 and bar at 10, 16
// bytes in all.
struct Buffer {
    WORD tick;
    char text[8];
    TScrollBarData bar;
};
#pragma pack(pop)

// Changes its controls once it is set up, then ends as `ending` asks: a
// posted command, as the user's button press would be.
class TTestDialog : public TDialog {
public:
    TCheckBox* Tick;
    TEdit* Text;
    TScrollBar* Bar;
    int ending;
    bool* deleted;
    Buffer* seen;  // the controls right after the transfer in

    TTestDialog(Buffer& buffer, int endWith, bool* deletedFlag, Buffer* seenOut)
        : TDialog(nullptr, 5), ending(endWith), deleted(deletedFlag), seen(seenOut) {
        // Transfer follows construction order, so these three must be made in the order of
        // Buffer's fields. The dialog owns them.
        Tick = new TCheckBox(this, 10, nullptr);
        Text = new TEdit(this, 11, sizeof buffer.text);
        Bar = new TScrollBar(this, 12);
        SetTransferBuffer(&buffer);
    }
    ~TTestDialog() override {
        if (deleted) *deleted = true;
    }
    void SetupWindow() override {
        // Has to come first: it attaches the control objects to the template's items and fills
        // them, and the reads below need both.
        TDialog::SetupWindow();
        seen->tick = Tick->GetCheck();
        Text->GetText(seen->text, sizeof seen->text);
        seen->bar.Position = static_cast<int16_t>(Bar->GetPosition());
        Tick->Toggle();
        Text->SetText("changed");
        Bar->SetPosition(9);
        // Posted, not sent, so the dialog finishes its setup before the command ends it. The
        // lParam packs the button's handle low and BN_CLICKED high, as a real click does.
        PostMessage(HWindow, WM_COMMAND, ending, MAKELONG(GetItemHandle(ending), BN_CLICKED));
    }
};

class Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useNullDisplay();
        user::installResources(user::AppResources());
    }
    TModule module{"test", 1, nullptr};
};

TEST_F(Dialog, OkTransfersOutAndCancelLeavesTheBuffer) {
    struct Case {
        int button;
        int result;
        bool transfersOut;
    };
    for (const Case c : {Case{IDOK, IDOK, true}, Case{IDCANCEL, IDCANCEL, false}}) {
        // The text fills its slice without a NUL: only 7 characters go in.
        Buffer buffer{1, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, {0, 50, 42}};
        // A full copy, so the Cancel case can show that not one byte of the buffer changed.
        const Buffer before = buffer;
        bool deleted = false;
        Buffer seen{};
        EXPECT_EQ(module.ExecDialog(new TTestDialog(buffer, c.button, &deleted, &seen)), c.result);
        EXPECT_TRUE(deleted) << "ExecDialog deletes the dialog object";
        EXPECT_EQ(seen.tick, 1) << "transferred in when set up";
        EXPECT_STREQ(seen.text, "abcdefg");
        EXPECT_EQ(seen.bar.Position, 42);
        if (c.transfersOut) {
            // The box came in as 1 and Toggle made it 0, so a 0 here proves the transfer out.
            EXPECT_EQ(buffer.tick, 0);
            EXPECT_STREQ(buffer.text, "changed");
            EXPECT_EQ(buffer.bar.Position, 9);
            // The dialog moved only the position; the upper limit of 50 must survive the trip into
            // the scroll bar and back.
            EXPECT_EQ(buffer.bar.HighValue, 50);
        } else {
            EXPECT_EQ(std::memcmp(&buffer, &before, sizeof buffer), 0);
        }
    }
}

TEST_F(Dialog, ExecDialogOfAMissingTemplateFailsAndDeletes) {
    bool deleted = false;
    Buffer buffer{}, seen{};
    auto* dialog = new TTestDialog(buffer, IDOK, &deleted, &seen);
    // Attr.Name is an owned array, so the old name is released and its replacement must come from
    // new[] as well.
    delete[] dialog->Attr.Name;
    dialog->Attr.Name = new char[8]{"#404"};
    // The dialog never runs, yet ExecDialog still deletes it, so only the flag outside the object
    // may be read afterwards.
    EXPECT_EQ(module.ExecDialog(dialog), -1);
    EXPECT_TRUE(deleted);
}

}  // namespace
