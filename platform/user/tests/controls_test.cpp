// The predefined controls: buttons tell their parent, check boxes keep state.
#include "user/controls.h"
#include "user_fixture.h"

namespace user::test {
namespace {

using Controls = UserTest;
using T = display::Event::Type;

// Creates button children of several kinds, plays pointer and key input to them and compares the
// WM_COMMAND messages logged by the parent with the expected ones. The input is handed to steps
// before runLoop, and the results are read after the loop ends. The control id travels in the menu
// argument of CreateWindow and comes back as wParam.
HWND button(HWND parent, DWORD kind, int id, int y) {
    return CreateWindow("BUTTON", "&Show", WS_CHILD | WS_VISIBLE | kind, 10, y, 80, 24, parent,
                        static_cast<HMENU>(id), 0, nullptr);
}

TEST_F(Controls, ButtonsNotifyTheParentAndAutoCheckBoxesToggle) {
    HWND main = mainWindow();
    HWND push = button(main, BS_PUSHBUTTON, 11, 10);
    HWND check = button(main, BS_AUTOCHECKBOX, 12, 50);
    HWND radio = button(main, BS_AUTORADIOBUTTON, 13, 90);
    char name[16];
    GetClassName(push, name, sizeof name);
    // Created as "BUTTON", reported as "Button": the lookup ignores case and the registered
    // spelling is returned.
    EXPECT_STREQ(name, "Button");
    const inspect::ScreenRect c = inspect::clientRect(main);
    // The buttons are 24 pixels high at y 10, 50 and 90, so y 20, 60 and 100 hit one each.
    steps({[&] {
               clickClient(main, 20, 20);
               clickClient(main, 20, 60);
               clickClient(main, 20, 100);
           },
           [&] {
               // Pressed on the button, released off it: no click.
               display().pointer(T::ButtonDown, c.left + 20, c.top + 20, 1, 0);
               display().pointer(T::ButtonUp, c.left + 300, c.top + 300, 1, 0);
               clickClient(main, 20, 60);
           }});
    runLoop();
    std::vector<std::pair<WPARAM, LPARAM>> notes;
    for (const Logged& l : logged(WM_COMMAND)) notes.emplace_back(l.wParam, l.lParam);
    // Five presses give four notes, because the one released outside sends none. The low word of
    // lParam is the button's handle, the high word the notification code.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{11, MAKELONG(push, BN_CLICKED)},
                                                          {12, MAKELONG(check, BN_CLICKED)},
                                                          {13, MAKELONG(radio, BN_CLICKED)},
                                                          {12, MAKELONG(check, BN_CLICKED)}};
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 0) << "checked, then unchecked";
    EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(GetFocus(), check) << "a click focuses the button";
    // A button holds the mouse while pressed and must let it go even when the release falls
    // outside.
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Controls, SpaceClicksTheFocusedButtonAndCheckStateIsSettable) {
    HWND main = mainWindow();
    HWND check = button(main, BS_CHECKBOX, 12, 50);
    SendMessage(check, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    SetFocus(check);
    steps({[&] { press(VK_SPACE, " "); }});
    runLoop();
    // Pressing and releasing the space bar together make one click.
    EXPECT_EQ(logged(WM_COMMAND).size(), 1u);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1)
        << "a plain check box leaves its state to the parent";
}

}  // namespace
}  // namespace user::test
