// Message boxes: buttons, keys, return values, modality.
#include "tests/support/case_name.h"
#include "user/hooks.h"
#include "user_fixture.h"

namespace user::test {
namespace {

// One message box and how it is answered. With a nonzero `vk` the key is pressed and `button` is
// not looked at; with 0 the button of that name is clicked and `text` goes unused.
struct BoxCase {
    const char* name;
    UINT type;
    int vk;            // 0: click the button named `button`
    const char* text;  // what the key types
    const char* button;
    int expected;
};

class MessageBoxes : public UserTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, AnswerByKeyOrClick) {
    const BoxCase& tc = GetParam();
    HWND main = mainWindow();
    int hookCalls = 0;
    bool ownerDisabled = false;
    std::vector<inspect::Button> buttons;
    // The hook sees the box before the first wait for input, so `buttons` is filled by the time
    // the step below needs it. It captures locals by reference and must be removed before the test
    // returns.
    setMessageBoxHook([&](HWND box) {
        ++hookCalls;
        // Modality is checked from both sides: the owner is disabled while the box is up, and
        // enabled and active again once MessageBox has returned.
        ownerDisabled = !IsWindowEnabled(main);
        EXPECT_TRUE(inspect::isMessageBox(box));
        EXPECT_EQ(inspect::activeWindow(), box);
        EXPECT_EQ(inspect::caption(box), "Drawing has changed");
        EXPECT_EQ(inspect::messageBoxText(box), "Do you want to save?");
        buttons = inspect::messageBoxButtons(box);
        const auto tops = inspect::topLevelWindows();
        EXPECT_NE(std::find(tops.begin(), tops.end(), box), tops.end());
        EXPECT_EQ(inspect::nativeBuffer(inspect::nativeWindow(box)), inspect::backBuffer(box));
    });
    // MessageBox does not return until it has an answer, so the answer must be queued beforehand.
    // The step runs when the box first waits for input.
    steps({[&] {
        if (tc.vk) {
            press(tc.vk, tc.text);
            return;
        }
        for (const auto& b : buttons)
            if (b.text == tc.button) {
                const int x = (b.rect.left + b.rect.right) / 2, y = (b.rect.top + b.rect.bottom) / 2;
                click(x, y);
                return;
            }
        // No answer was given and no step is left, so the next wait ends the input and with it the
        // box; the test fails rather than hangs.
        ADD_FAILURE() << "no button " << tc.button;
    }});
    const int result = MessageBox(main, "Do you want to save?", "Drawing has changed", tc.type);
    setMessageBoxHook(nullptr);
    EXPECT_EQ(result, tc.expected);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(inspect::activeWindow(), main);
    EXPECT_EQ(GetActiveWindow(), main);
}

// Escape gives IDCANCEL where there is a Cancel button and IDOK where OK stands alone. Enter takes
// the default button: the first unless MB_DEFBUTTON2 or MB_DEFBUTTON3 moves it, so the third of
// Abort, Retry, Ignore gives IDIGNORE.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxes,
    ::testing::Values(
        BoxCase{"yes_by_letter", MB_YESNO | MB_ICONQUESTION, 'Y', "y", "", IDYES},
        BoxCase{"no_by_letter", MB_YESNO, 'N', "n", "", IDNO},
        BoxCase{"escape_is_cancel", MB_YESNOCANCEL, VK_ESCAPE, "\x1b", "", IDCANCEL},
        BoxCase{"escape_is_ok_alone", MB_OK, VK_ESCAPE, "\x1b", "", IDOK},
        BoxCase{"enter_is_the_default", MB_OKCANCEL, VK_RETURN, "\r", "", IDOK},
        BoxCase{"second_default", MB_OKCANCEL | MB_DEFBUTTON2, VK_RETURN, "\r", "", IDCANCEL},
        BoxCase{"third_default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_ICONHAND, VK_RETURN, "\r",
                "", IDIGNORE},
        BoxCase{"retry_by_letter", MB_RETRYCANCEL | MB_ICONEXCLAMATION, 'R', "r", "", IDRETRY},
        BoxCase{"click_no", MB_YESNO, 0, "", "No", IDNO},
        BoxCase{"click_cancel", MB_YESNOCANCEL | MB_ICONASTERISK, 0, "", "Cancel", IDCANCEL}),
    testsupport::CaseName());

TEST_F(UserTest, MessageBoxButtonsAreLaidOutInARowInsideTheBox) {
    HWND main = mainWindow();
    std::vector<inspect::Button> buttons;
    inspect::ScreenRect client;
    // The layout is copied out here because the box no longer exists when MessageBox returns. It
    // is checked afterwards, against the client area in the same screen coordinates.
    setMessageBoxHook([&](HWND box) {
        buttons = inspect::messageBoxButtons(box);
        client = inspect::clientRect(box);
    });
    steps({[&] {
        press(VK_TAB);
        press(VK_RETURN);
    }});
    // A run of 400 letters without a space cannot be wrapped between words. The box must break
    // inside the run to stay within the screen's width of 1024.
    const std::string longText(400, 'x');
    const int result = MessageBox(main, (std::string("Long ") + "words " + longText).c_str(),
                                  "Gazmor", MB_YESNOCANCEL);
    setMessageBoxHook(nullptr);
    EXPECT_EQ(result, IDNO) << "Tab moves to the next button, Enter presses it";
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].text, "Yes");
    EXPECT_EQ(buttons[0].id, IDYES);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_GE(buttons[i].rect.left, client.left);
        EXPECT_LE(buttons[i].rect.right, client.right);
        EXPECT_LE(buttons[i].rect.bottom, client.bottom);
        if (i) {
            // The comparison is strict, so neighbouring buttons must have a gap between them and
            // not merely touch.
            EXPECT_GT(buttons[i].rect.left, buttons[i - 1].rect.right);
        }
    }
    EXPECT_LE(client.right - client.left, 1024) << "long text wraps";
}

// A Yes/No box has no Cancel button, so Escape has nothing to answer with and is ignored. The
// second step runs only after Escape has been handled, which makes its look at the active window
// meaningful; Y then ends the box.
TEST_F(UserTest, EscapeLeavesAYesNoBoxOpen) {
    HWND main = mainWindow();
    bool upAfterEscape = false;
    steps({[&] { press(VK_ESCAPE, "\x1b"); },
           [&] {
               upAfterEscape = inspect::isMessageBox(inspect::activeWindow());
               press('Y', "y");
           }});
    EXPECT_EQ(MessageBox(main, "Do you want to save?", "Drawing has changed", MB_YESNO), IDYES);
    EXPECT_TRUE(upAfterEscape);
}

// With no steps queued, the first wait already reports the end of input. The box must then answer
// by itself, with No and not the default Yes, and the end must still reach the program's own loop:
// the next GetMessage returns FALSE.
TEST_F(UserTest, MessageBoxEndsWithItsCautiousAnswerWhenInputEnds) {
    HWND main = mainWindow();
    EXPECT_EQ(MessageBox(main, "Stop drawing?", "Drawing Map", MB_YESNO), IDNO);
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
}

}  // namespace
}  // namespace user::test
