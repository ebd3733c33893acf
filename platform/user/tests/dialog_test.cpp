// The dialog manager: modal and modeless runs, the dialog keyboard, and the
// Edit, ScrollBar and owner-drawn controls inside a dialog.
#include "user/controls.h"
#include "user/lparam.h"
#include "user_fixture.h"

namespace user::test {
namespace {

using T = display::Event::Type;

// Drives real dialogs with simulated keys and pointer events and checks what their procedure was
// told. A test hands a list of steps to the fixture and then runs the dialog; the steps act while
// its loop runs, and a later step looks at what an earlier one's input did. The shared procedure
// records messages as notes, which outlive the dialog and are compared after the run. Tests that
// need their own answer to a command set onCommand before the loop starts.
struct Note {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class Dialogs : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        notes.clear();
        onCommand = nullptr;
        // A dialog procedure is a plain function with no object, so proc reaches the running test
        // through this static pointer. It must be set before a dialog is created.
        current = this;
    }
    // Records the message first and then decides what to do with it, so a command is noted even
    // when onCommand handles it. For WM_DRAWITEM the note's wParam and lParam hold the item's
    // action and state in place of the message's own values.
    static BOOL proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
        Dialogs& t = *current;
        switch (msg) {
            // TRUE leaves the first focus to the dialog manager; with FALSE the procedure would
            // have to set it itself.
            case WM_INITDIALOG: t.notes.push_back({msg, wParam, lParam}); return TRUE;
            case WM_COMMAND:
            case WM_HSCROLL:
            case WM_DRAWITEM:
                if (msg == WM_DRAWITEM) {
                    // The structure belongs to the sender and is good just during the message, so
                    // the two values are copied out and the pointer is not kept.
                    auto* item = static_cast<DRAWITEMSTRUCT*>(paramPointer(lParam));
                    t.notes.push_back({msg, static_cast<WPARAM>(item->itemAction),
                                       static_cast<LPARAM>(item->itemState)});
                } else {
                    t.notes.push_back({msg, wParam, lParam});
                }
                // A handler that returns true has dealt with the command, and the dialog is not
                // ended here. On false, or without a handler, OK and Cancel end it with their own
                // id as the result.
                if (msg == WM_COMMAND && t.onCommand && t.onCommand(dialog, wParam)) return TRUE;
                if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
                    EndDialog(dialog, wParam);
                return TRUE;
            default: return FALSE;
        }
    }
    // Blocks until the dialog ends and returns the value given to EndDialog, or -1 when it could
    // not be created. Steps must therefore be queued before this call.
    int run(HWND owner) { return DialogBox(1, MAKEINTRESOURCE(10), owner, proc); }
    // Takes the active window for the dialog, so item and noteEdit work just while the dialog is
    // the active one.
    HWND dialogNow() { return inspect::activeWindow(); }
    HWND item(int id) { return GetDlgItem(dialogNow(), id); }
    // Notes the edit's text, as the dialog's data transfer would read it.
    void noteEdit() {
        char text[32];
        GetWindowText(item(kEdit), text, sizeof text);
        edits.push_back(text);
    }
    // The ids in order of arrival. Here wParam is the bare id, so it can be compared with IDOK or
    // a control's id directly.
    std::vector<WPARAM> commands() const {
        std::vector<WPARAM> out;
        for (const Note& n : notes)
            if (n.msg == WM_COMMAND) out.push_back(n.wParam);
        return out;
    }

    std::vector<Note> notes;
    std::vector<std::string> edits;
    std::function<bool(HWND, WPARAM)> onCommand;
    static Dialogs* current;
};
Dialogs* Dialogs::current = nullptr;

TEST_F(Dialogs, ModalRunDisablesTheOwnerAndEndsWithTheResult) {
    HWND main = mainWindow();
    bool ownerDisabled = false, focusOnFirst = false, isDialog = false;
    std::string caption;
    // The state is read inside the run and checked after it, because the dialog is gone and its
    // owner enabled again once run returns.
    steps({[&] {
        HWND dialog = dialogNow();
        isDialog = inspect::isDialog(dialog);
        caption = inspect::caption(dialog);
        ownerDisabled = !IsWindowEnabled(main);
        focusOnFirst = GetFocus() == GetDlgItem(dialog, IDOK);
        press(VK_RETURN, "\r");
    }});
    EXPECT_EQ(run(main), IDOK) << "Enter presses the default button";
    EXPECT_TRUE(isDialog);
    EXPECT_EQ(caption, "Test Dialog");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(focusOnFirst) << "the focus starts on the first tab stop";
    // Stops the test here if nothing was noted, since the next line reads the first element.
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].msg, static_cast<UINT>(WM_INITDIALOG));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(Dialogs, EndDialogInAHandlerGivesTheOwnerBackAtOnce) {
    HWND main = mainWindow();
    bool enabled = false, active = false, hidden = false;
    onCommand = [&](HWND dialog, WPARAM id) {
        if (id != IDOK) return false;
        // 77 is not the id of a pressed button, so getting it from run proves that the handler's
        // value is the result and not the default ending in proc.
        EndDialog(dialog, 77);
        // What the handler does next (Draw Map draws) sees the owner back.
        enabled = IsWindowEnabled(main);
        // These flags are taken in the handler, before DialogBox has returned. Reading them after
        // run would pass even if the owner came back late.
        active = GetActiveWindow() == main;
        hidden = !IsWindowVisible(dialog);
        return true;
    };
    steps({[&] { press(VK_RETURN, "\r"); }});
    EXPECT_EQ(run(main), 77);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(active);
    EXPECT_TRUE(hidden);
}

TEST_F(Dialogs, EscapeAndClosingAreCancel) {
    HWND main = mainWindow();
    steps({[&] { press(VK_ESCAPE, "\x1b"); }});
    EXPECT_EQ(run(main), IDCANCEL);
    // The request goes to the native window, as from the desktop. The list of commands below shows
    // that it reaches the procedure as IDCANCEL, just as Escape does.
    steps({[&] { display().requestClose(inspect::nativeWindow(dialogNow())); }});
    EXPECT_EQ(run(main), IDCANCEL) << "the window manager's close button";
    EXPECT_EQ(commands(), (std::vector<WPARAM>{IDCANCEL, IDCANCEL}));
    EXPECT_TRUE(IsWindow(main)) << "closing the dialog leaves its owner";
}

TEST_F(Dialogs, TabArrowsAndMnemonicsMoveTheFocus) {
    HWND main = mainWindow();
    struct Step {
        int vk;
        const char* text;
        unsigned modifiers;
        int focusId;  // the control focused afterwards
    };
    // clang-format off
    const Step table[] = {
        {VK_TAB, "\t", 0, IDCANCEL},
        {VK_TAB, "\t", 0, kEdit},                  // the label is no tab stop
        {VK_TAB, "\t", 0, kRadio},
        {VK_DOWN, "", 0, kRadio + 1},              // an arrow checks the radio button
        {VK_DOWN, "", 0, kRadio + 2},
        {VK_DOWN, "", 0, kRadio},                  // round the group
        {VK_UP, "", 0, kRadio + 2},
        {VK_TAB, "\t", display::kShift, kRadio + 1},
        {'N', "n", display::kAlt, kEdit},          // a label's letter: the control after it
        {'C', "c", display::kAlt, kCheck},         // a check box's letter clicks it
        {'O', "o", display::kAlt, kRadio},
    };
    // clang-format on
    // Each step notes where the previous key left the focus, then presses the next.
    std::vector<int> focused, twoChecked;
    auto note = [&] {
        // Reads both the focus and the second radio button's state, so that each index in the two
        // lists belongs to the same row of the table.
        focused.push_back(GetDlgCtrlID(GetFocus()));
        twoChecked.push_back(static_cast<int>(IsDlgButtonChecked(dialogNow(), kRadio + 1)));
    };
    std::vector<std::function<void()>> withChecks;
    for (size_t i = 0; i < std::size(table); ++i)
        withChecks.push_back([&, i] {
            // The first step has no earlier key to look at. With 11 rows there are 11 pressing
            // steps and one closing step, which notes the last row, so 11 notes face 11 expected
            // ids.
            if (i) note();
            press(table[i].vk, table[i].text, table[i].modifiers);
        });
    withChecks.push_back([&] {
        note();
        press(VK_ESCAPE, "\x1b");
    });
    steps(withChecks);
    run(main);
    std::vector<int> expected;
    for (const Step& s : table) expected.push_back(s.focusId);
    EXPECT_EQ(focused, expected);
    // "Two" is checked by the first Down and cleared by the second.
    EXPECT_EQ(twoChecked[3], 1);
    // Index 4 is the fifth row, the second Down: checking the third radio button has to clear the
    // second one.
    EXPECT_EQ(twoChecked[4], 0);
    const std::vector<WPARAM> ids = commands();
    // One command for the check box shows that its letter clicked it once, and that moving the
    // focus about did not click it.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), static_cast<WPARAM>(kCheck)), 1);
}

TEST_F(Dialogs, TheFocusedPushButtonIsTheDefault) {
    HWND main = mainWindow();
    // The styles are looked at in a later step than the Tab, when the key has been handled.
    steps({[&] { press(VK_TAB, "\t"); },  // to Cancel: Enter now cancels
           [&] {
               // The low four bits of the style are the button's kind. Both buttons are checked
               // because the default must move: Cancel gains it and OK has to lose it.
               EXPECT_EQ(GetWindowLong(item(IDCANCEL), GWL_STYLE) & 0x0F,
                         static_cast<LONG>(BS_DEFPUSHBUTTON));
               EXPECT_EQ(GetWindowLong(item(IDOK), GWL_STYLE) & 0x0F,
                         static_cast<LONG>(BS_PUSHBUTTON));
               press(VK_RETURN, "\r");
           }});
    EXPECT_EQ(run(main), IDCANCEL);
    // On a control that is no push button, Enter is the dialog's default again.
    steps({[&] { SetFocus(item(kEdit)); }, [&] { press(VK_RETURN, "\r"); }});
    // The focus went to the edit, which cannot be a default button, so Enter falls back to OK
    // although the same key gave Cancel in the run before.
    EXPECT_EQ(run(main), IDOK);
}

TEST_F(Dialogs, EditTypesWithinItsLimitAndUsesTheClipboard) {
    HWND main = mainWindow();
    auto note = [&] { noteEdit(); };
    auto typeText = [&](const std::string& s) {
        // The character doubles as the key code, which works because digits have the same value in
        // both. Letters in lower case would not.
        for (char c : s) press(c, std::string(1, c));
    };
    steps({[&] {
               SendMessage(item(kEdit), EM_LIMITTEXT, 7, 0);
               SetFocus(item(kEdit));
               typeText("12345");
           },
           [&] {
               // Each group of keys is checked at the start of the next step, because the edit has
               // handled them by then.
               note();
               // Select "34", copy it and paste it at the start.
               press(VK_HOME);
               // Two steps right put the caret after "12"; two more with Shift select positions 2
               // to 4, the "34". Pasted at the start it makes "3412345", seven characters and so
               // exactly the limit.
               press(VK_RIGHT);
               press(VK_RIGHT);
               press(VK_RIGHT, "", display::kShift);
               press(VK_RIGHT, "", display::kShift);
               press(VK_INSERT, "", display::kControl);
               press(VK_HOME);
               press(VK_INSERT, "", display::kShift);
           },
           [&] {
               note();
               typeText("9");                          // full: refused
               press(VK_INSERT, "", display::kShift);  // full: nothing pasted
           },
           [&] {
               note();
               // Taking two characters off the end leaves "34123", and the pasted "34" makes
               // "3412334", seven again.
               press(VK_END);
               press(VK_BACK, "\b");
               press(VK_BACK, "\b");
               press(VK_INSERT, "", display::kShift);  // room for two: "34" fits
           },
           [&] {
               note();
               press(VK_HOME);
               press(VK_END, "", display::kShift);
               press(VK_DELETE, "", display::kShift);  // cut everything
           },
           [&] {
               note();
               press(VK_ESCAPE, "\x1b");
           }});
    run(main);
    const std::vector<std::string> expected{"12345", "3412345", "3412345", "3412334", ""};
    EXPECT_EQ(edits, expected);
    // The cut replaced the copied "34" on the clipboard, so this shows that Shift+Delete copies
    // the text before removing it.
    EXPECT_EQ(display().clipboardFetchText(), std::optional<std::string>("3412334"));
}

// UTF-8 text is edited a character at a time: a, e acute (2 bytes), the
// euro sign (3) and a map (4, two WM_CHARs); the limit counts characters,
// positions too, and no character is ever cut in two.
TEST_F(Dialogs, EditWorksByCharacterAndTakesTheDesktopKeys) {
    HWND main = mainWindow();
    auto note = [&] { noteEdit(); };
    const unsigned ctrl = display::kControl, shift = display::kShift;
    LRESULT selection = 0;
    // Three bytes and the terminator. The text is then "a" and the three-byte euro sign, so a copy
    // by bytes would end in the middle of the euro sign.
    char cut[4] = {};
    steps({[&] {
               SendMessage(item(kEdit), EM_LIMITTEXT, 4, 0);
               SetFocus(item(kEdit));
               // Ten bytes in four characters, 1 + 2 + 3 + 4, fill the limit of 4 when counted by
               // character. A limit counted in bytes would have stopped the text much earlier.
               for (const char* c : {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x97\xBA", "x"})
                   press(0xDF, c);
           },
           [&] {
               note();  // the limit refused "x"
               // Backspace must take the whole four-byte character, and Delete after the "a" the
               // whole two-byte one, which leaves "a" and the euro sign.
               press(VK_BACK, "\b");
               press(VK_HOME);
               press(VK_RIGHT);
               press(VK_DELETE);
           },
           [&] {
               note();
               press(VK_HOME);
               press(VK_RIGHT, "", shift);
               press(VK_RIGHT, "", shift);
           },
           [&] {
               // Two characters are selected, so the end is 2; counted in bytes it would be 4.
               selection = SendMessage(item(kEdit), EM_GETSEL, 0, 0);
               GetWindowText(item(kEdit), cut, sizeof cut);  // room for 3 bytes: "a" only
               press('C', "", ctrl);
               // The first paste makes 2 + 2 characters, which is the limit, so the second one
               // leaves the text as it is.
               press(VK_END);
               press('V', "", ctrl);
               press('V', "", ctrl);  // room for one of the two characters
           },
           [&] {
               note();
               // Start and end travel together in lParam. Characters 1 and 2, the first euro sign
               // and the second "a", are cut, which joins the outer "a" and euro sign to the same
               // two-character text as before.
               SendMessage(item(kEdit), EM_SETSEL, 0, MAKELPARAM(1, 3));
               press('X', "", ctrl);
           },
           [&] {
               note();
               press('A', "", ctrl);
               // This copy replaces what Ctrl+X put on the clipboard, so the final check sees "a"
               // before the euro sign and not the other way round.
               press(VK_INSERT, "", ctrl);
               press(VK_DELETE, "", shift);
           },
           [&] {
               note();
               press(VK_ESCAPE, "\x1b");
           }});
    run(main);
    const std::vector<std::string> expected{"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x97\xBA", "a\xE2\x82\xAC",
                                            "a\xE2\x82\xAC"
                                            "a\xE2\x82\xAC",
                                            "a\xE2\x82\xAC", ""};
    EXPECT_EQ(edits, expected);
    EXPECT_EQ(selection, MAKELONG(0, 2));
    EXPECT_STREQ(cut, "a");
    EXPECT_EQ(display().clipboardFetchText(), std::optional<std::string>("a\xE2\x82\xAC"));
}

TEST_F(Dialogs, ScrollBarReportsLinesPagesAndTheThumb) {
    HWND main = mainWindow();
    std::vector<std::pair<WPARAM, int>> scrolls;
    steps({[&] {
               HWND bar = item(kBar);
               SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
               // The procedure just notes the scroll messages and does not move the bar, so the
               // thumb still stands at 50 after the three clicks. The drag below relies on that to
               // find it.
               SetScrollPos(bar, SB_CTL, 50, TRUE);
               const inspect::ScreenRect r = inspect::clientRect(bar);
               const int y = (r.top + r.bottom) / 2;
               click(r.left + 2, y);   // left arrow
               click(r.right - 3, y);  // right arrow
               click(r.left + 30, y);  // trough left of the thumb
               const int thumb = r.left + inspect::scrollThumbAt(bar, 50);
               display().pointer(T::ButtonDown, thumb, y, 1, 0);
               // The last pixel of the bar lies past the end of the thumb's travel, so the
               // position must stop at the range's maximum, 100.
               display().pointer(T::Motion, r.right - 1, y, 0, 0);
               display().pointer(T::ButtonUp, r.right - 1, y, 1, 0);
           },
           [&] { press(VK_ESCAPE, "\x1b"); }});
    run(main);
    for (const Note& n : notes)
        if (n.msg == WM_HSCROLL)
            scrolls.emplace_back(n.wParam, static_cast<int16_t>(LOWORD(n.lParam)));
    // Each action ends with SB_ENDSCROLL: three clicks give two notes each and the drag three,
    // nine in all. The position is 0 except in the two thumb codes.
    const std::vector<std::pair<WPARAM, int>> expected{
        {SB_LINEUP, 0},       {SB_ENDSCROLL, 0},       {SB_LINEDOWN, 0},
        {SB_ENDSCROLL, 0},    {SB_PAGEUP, 0},          {SB_ENDSCROLL, 0},
        {SB_THUMBTRACK, 100}, {SB_THUMBPOSITION, 100}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(scrolls, expected);
}

TEST_F(Dialogs, OwnerDrawnButtonAsksItsParentToDraw) {
    HWND main = mainWindow();
    steps({[&] {
               // Drops what was noted before, including earlier drawing, so that the expected list
               // can begin with the focus change.
               notes.clear();
               SetFocus(item(kOwnerDrawn));
               const inspect::ScreenRect r = inspect::clientRect(item(kOwnerDrawn));
               // Pressed in this step and released in the next, so the pressed look is drawn in
               // between and gets its own note.
               display().pointer(T::ButtonDown, r.left + 3, r.top + 3, 1, 0);
           },
           [&] {
               const inspect::ScreenRect r = inspect::clientRect(item(kOwnerDrawn));
               display().pointer(T::ButtonUp, r.left + 3, r.top + 3, 1, 0);
           },
           [&] { press(VK_ESCAPE, "\x1b"); }});
    run(main);
    std::vector<std::pair<WPARAM, LPARAM>> draws;
    for (const Note& n : notes)
        if (n.msg == WM_DRAWITEM) draws.emplace_back(n.wParam, n.lParam);
    const std::vector<std::pair<WPARAM, LPARAM>> expected{
        {ODA_FOCUS, ODS_FOCUS},                  // the focus arrives
        {ODA_SELECT, ODS_SELECTED | ODS_FOCUS},  // pressed
        {ODA_SELECT, ODS_FOCUS},                 // released
    };
    EXPECT_EQ(draws, expected);
    const std::vector<WPARAM> ids = commands();
    // Searched for and not compared as a whole list, since the closing Escape adds a command of
    // its own.
    EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<WPARAM>(kOwnerDrawn)), ids.end());
}

TEST_F(Dialogs, ADialogGoesWhereItsTemplateSaysOrCentredOnItsOwner) {
    HWND main = mainWindow();
    // A place away from the screen's corner, so that a mix-up of client, window and screen
    // coordinates changes the numbers.
    MoveWindow(main, 100, 80, 600, 400, TRUE);
    RECT owner, placed, centred;
    GetWindowRect(main, &owner);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    // A modeless dialog returns at once, so its place can be read here without steps.
    HWND dialog = CreateDialog(1, MAKEINTRESOURCE(10), main, proc);
    GetWindowRect(dialog, &placed);
    RECT units{10, 10, 0, 0};
    // Turns 10 by 10 dialog units into pixels in place; the result depends on the dialog, so no
    // pixel numbers are written into the test.
    MapDialogRect(dialog, &units);
    EXPECT_EQ(placed.left, origin.x + units.left) << "dialog units from the owner's client area";
    EXPECT_EQ(placed.top, origin.y + units.top);
    HWND middle = CreateDialog(1, MAKEINTRESOURCE(12), main, proc);
    GetWindowRect(middle, &centred);
    // Left plus right is twice the middle, which compares the centres without halving. An owner
    // from 100 to 700 gives 800, and a centred dialog 200 wide, from 300 to 500, gives 800 too.
    EXPECT_EQ(centred.left + centred.right, owner.left + owner.right);
    EXPECT_EQ(centred.top + centred.bottom, owner.top + owner.bottom);
    DestroyWindow(dialog);
    DestroyWindow(middle);
}

TEST_F(Dialogs, MissingTemplateOrControlClassFails) {
    HWND main = mainWindow();
    // -1 marks failure and cannot be mistaken for a button's id.
    EXPECT_EQ(DialogBox(1, MAKEINTRESOURCE(99), main, proc), -1);
    EXPECT_EQ(DialogBox(1, MAKEINTRESOURCE(11), main, proc), -1);
    EXPECT_TRUE(IsWindowEnabled(main));
    // A dialog that fails while its controls are being made must not leave a window behind, nor a
    // disabled owner.
    EXPECT_EQ(inspect::topLevelWindows().size(), 1u);
}

TEST_F(Dialogs, ModelessDialogTakesTheKeyboardThroughIsDialogMessage) {
    HWND main = mainWindow();
    HWND dialog = CreateDialog(1, MAKEINTRESOURCE(10), main, proc);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_TRUE(IsWindowEnabled(main)) << "a modeless dialog leaves its owner enabled";
    steps({[&] { press(VK_TAB, "\t"); }, [&] { press(VK_RETURN, "\r"); }});
    // A modeless dialog is ended with DestroyWindow. Returning true keeps proc from calling
    // EndDialog on the window just destroyed.
    onCommand = [&](HWND d, WPARAM) {
        DestroyWindow(d);
        return true;
    };
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // The dialog is destroyed in the middle of this loop, so the handle is tested first. A
        // message that IsDialogMessage took is already handled, and dispatching it again would act
        // on the key twice.
        if (IsWindow(dialog) && IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(commands(), (std::vector<WPARAM>{IDCANCEL}))
        << "Tab went to Cancel, Enter pressed it";
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
}  // namespace user::test
