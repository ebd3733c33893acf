// Input: capture, double clicks, keys, focus, disabled windows, the end of input.
#include "tests/support/case_name.h"
#include "user/escape_poll.h"
#include "user_fixture.h"

namespace user::test {
namespace {

using Input = UserTest;
using T = display::Event::Type;

// LOWORD gives the coordinate as an unsigned 16-bit value, so the cast is what brings back points
// left of the client. An x of -30 travels as 0xFFE2 and would read as 65506 without it.
int16_t xOf(LPARAM l) { return static_cast<int16_t>(LOWORD(l)); }
int16_t yOf(LPARAM l) { return static_cast<int16_t>(HIWORD(l)); }

TEST_F(Input, CaptureDeliversPointsOutsideTheClientAsSigned16Bit) {
    HWND main = mainWindow();
    HWND kid = child(main, 100, 100, 50, 50);
    const inspect::ScreenRect c = inspect::clientRect(main);
    // The capture is taken while the press is handled and given up while the release is, so the
    // two motions between them fall under it.
    react_ = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (wnd == main && msg == WM_LBUTTONDOWN) SetCapture(main);
        if (wnd == main && msg == WM_LBUTTONUP) ReleaseCapture();
        return false;
    };
    // All in one go: where a pointer event goes is decided as it happens.
    steps({[&] {
        display().pointer(T::ButtonDown, c.left + 10, c.top + 10, 1, 0);
        // Client (110, 110) lies inside the child, which spans 100 to 150 both ways. Without the
        // capture this motion would go to the child as (10, 10); the test wants it at main with x
        // still 110.
        display().pointer(T::Motion, c.left + 110, c.top + 110, 0, 0);  // over the child
        display().pointer(T::Motion, c.left - 30, c.top - 20, 0, 0);
        display().pointer(T::ButtonUp, c.right + 5, c.bottom + 7, 1, 0);
    }});
    runLoop();
    const auto moves = logged(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].wnd, main) << "the capture wins over the child under the pointer";
    EXPECT_EQ(xOf(moves[0].lParam), 110);
    EXPECT_EQ(xOf(moves[1].lParam), -30);
    EXPECT_EQ(yOf(moves[1].lParam), -20);
    // The motions themselves name no button, so the held left button has to be remembered from the
    // earlier press.
    EXPECT_TRUE(moves[1].wParam & MK_LBUTTON);
    const auto ups = logged(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    // The release lies 5 pixels beyond the right edge. Measured from the client's left edge that
    // is the client's width plus 5, not a value clipped to the client.
    EXPECT_EQ(xOf(ups[0].lParam), c.right - c.left + 5);
    EXPECT_EQ(yOf(ups[0].lParam), c.bottom - c.top + 7);
    // Both levels must let go: the window capture and the pointer grab on the display.
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(display().grabbed(), 0u);
    (void)kid;
}

TEST_F(Input, ClicksGoToTheTopmostChildUnderThePointer) {
    HWND main = mainWindow();
    HWND below = child(main, 10, 10, 100, 100);
    HWND above = child(main, 50, 50, 100, 100);
    // (60, 60) lies in both children, (20, 20) in the first one alone, and (200, 200) in neither,
    // so the last click falls to the parent.
    steps({[&] { clickClient(main, 60, 60); }, [&] { clickClient(main, 20, 20); },
           [&] { clickClient(main, 200, 200); }});
    runLoop();
    const auto downs = logged(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].wnd, above);
    // The point is told in the receiving window's own coordinates: 60 less the child's left edge
    // at 50.
    EXPECT_EQ(xOf(downs[0].lParam), 10);
    EXPECT_EQ(downs[1].wnd, below);
    EXPECT_EQ(downs[2].wnd, main);
}

// One pair of clicks. With sameStep both are queued together, so hardly any time passes between
// them; without it they fall in separate steps, which the "too_slow" case needs to lie further
// apart than the double-click time.
struct DoubleClickCase {
    const char* name;
    DWORD classStyle;
    // Pixels the second click lies to the right of the first. The limit is inclusive: 4 still
    // makes a double click, 5 does not.
    int secondDx;
    bool sameStep;
    bool expectDouble;
};

class DoubleClicks : public UserTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClicks, AreDetectedForTheClassWithinTimeAndDistance) {
    const DoubleClickCase& tc = GetParam();
    HWND main = mainWindow(tc.classStyle);
    auto first = [&] { clickClient(main, 40, 40); };
    auto second = [&] { clickClient(main, 40 + tc.secondDx, 40); };
    if (tc.sameStep)
        steps({[&] {
            first();
            second();
        }});
    else
        steps({first, second});
    runLoop();
    EXPECT_EQ(logged(WM_LBUTTONDBLCLK).size(), tc.expectDouble ? 1u : 0u);
    // A double click replaces the second button-down message instead of following it, so a
    // detected pair leaves one WM_LBUTTONDOWN and an undetected one leaves two.
    EXPECT_EQ(logged(WM_LBUTTONDOWN).size(), tc.expectDouble ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleClicks,
                         ::testing::Values(DoubleClickCase{"quick", CS_DBLCLKS, 0, true, true},
                                           DoubleClickCase{"nearby", CS_DBLCLKS, 4, true, true},
                                           DoubleClickCase{"too_far", CS_DBLCLKS, 5, true, false},
                                           DoubleClickCase{"too_slow", CS_DBLCLKS, 0, false, false},
                                           DoubleClickCase{"class_without_style", 0, 0, true, false}),
                         testsupport::CaseName());

TEST_F(Input, ThirdClickStartsAfresh) {
    HWND main = mainWindow(CS_DBLCLKS);
    steps({[&] {
        for (int i = 0; i < 3; ++i) clickClient(main, 40, 40);
    }});
    runLoop();
    // The double click uses up the click before it. Otherwise the third click, just as near and
    // quick, would pair with the second and give another WM_LBUTTONDBLCLK.
    EXPECT_EQ(sequence(main, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(Input, KeysBecomeKeyAndCharMessagesAltMakesThemSystemKeys) {
    HWND main = mainWindow(0, false);
    steps({[&] {
        press('A', "a");
        // F1 types no text, so its WM_KEYDOWN is followed directly by WM_KEYUP, with no WM_CHAR
        // between.
        press(VK_F1);
        // Alt is passed with the release as well as the press, and the release is expected as
        // WM_SYSKEYUP.
        display().key(true, 'Q', "q", display::kAlt);
        display().key(false, 'Q', "", display::kAlt);
    }});
    runLoop();
    EXPECT_EQ(
        sequence(main, {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}),
        (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN,
                           WM_SYSCHAR, WM_SYSKEYUP}));
    // Key messages carry the key's code, 'A', while character messages carry the text it typed,
    // 'a'.
    EXPECT_EQ(logged(WM_CHAR).at(0).wParam, 'a');
    EXPECT_EQ(logged(WM_KEYDOWN).at(1).wParam, VK_F1);
    EXPECT_EQ(logged(WM_SYSCHAR).at(0).wParam, 'q');
}

// A key's text comes as UTF-16 units (a pair beyond 0xFFFF); Ctrl+letter
// types its control character, Ctrl+Alt+letter its letter as a system key.
TEST_F(Input, CharMessagesCarryUnicodeAndCtrlLettersTheirControlCharacters) {
    mainWindow(0, false);
    steps({[&] {
        press(0xDF, "\xC3\xA9");
        // One key press can type several characters. The second one here lies beyond 0xFFFF and
        // arrives as two WM_CHAR messages, 0xD83D and then 0xDDFA.
        press(0xDF, "\xE2\x82\xAC\xF0\x9F\x97\xBA");
        // These presses bring no text, so the character must be worked out from the key: C is the
        // third letter and gives 3, A gives 1 even with Shift held.
        press('C', "", display::kControl);
        press('A', "", display::kControl | display::kShift);
        press('X', "", display::kControl | display::kAlt);
    }});
    runLoop();
    std::vector<WPARAM> chars;
    for (const Logged& l : logged(WM_CHAR)) chars.push_back(l.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xE9, 0x20AC, 0xD83D, 0xDDFA, 3, 1}));
    ASSERT_EQ(logged(WM_SYSCHAR).size(), 1u);
    EXPECT_EQ(logged(WM_SYSCHAR)[0].wParam, 'x');
}

TEST_F(Input, DisabledWindowsGetNoInput) {
    HWND main = mainWindow();
    HWND kid = child(main, 0, 0, 50, 50);
    EnableWindow(kid, FALSE);
    EXPECT_FALSE(IsWindowEnabled(kid));
    // The first click hits the disabled child and must not fall through to its enabled parent. The
    // second lies outside the child, so there it is the parent's own disabling that counts.
    steps({[&] { clickClient(main, 10, 10); },
           [&] {
               EnableWindow(main, FALSE);
               clickClient(main, 100, 100);
               press('A', "a");
           }});
    runLoop();
    EXPECT_TRUE(logged(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(logged(WM_KEYDOWN).empty());
    // One for the child and one for the parent: disabling the parent sends the child no second
    // message.
    EXPECT_EQ(logged(WM_ENABLE).size(), 2u);
}

TEST_F(Input, FocusMovesWithKillAndSetFocus) {
    HWND main = mainWindow();
    HWND a = child(main, 0, 0, 10, 10), b = child(main, 20, 0, 10, 10);
    SetFocus(a);
    // Drops what the first SetFocus logged, so the counts below belong to the move from a to b.
    clearLog();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    ASSERT_EQ(logged(WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(logged(WM_KILLFOCUS)[0].wnd, a);
    // WM_KILLFOCUS names the window that gains the focus.
    EXPECT_EQ(logged(WM_KILLFOCUS)[0].wParam, b);
    EXPECT_EQ(logged(WM_SETFOCUS).at(0).wnd, b);
    steps({[&] { press('Z', "z"); }});
    runLoop();
    EXPECT_EQ(logged(WM_KEYDOWN).at(0).wnd, b);
    // Destroying the focused window leaves no focus at all; it does not pass to the parent or to
    // the other child.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(Input, TheEndOfInputEndsTheMessageLoop) {
    mainWindow();
    MSG msg;
    // No steps were given, so no input will come. GetMessage must then report WM_QUIT instead of
    // waiting forever.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(Input, PostQuitEndsTheLoopAfterPostedMessages) {
    HWND main = mainWindow();
    PostMessage(main, WM_USER, 1, 2);
    // The quit request waits behind the message already posted, and its exit code comes back as
    // the wParam of WM_QUIT.
    PostQuitMessage(3);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(Input, EscapeIsPolledFromTheDisplay) {
    mainWindow();
    int polls = 0;
    // Answers yes at its second call, so the two polls below show that one GetAsyncKeyState asks
    // the provider once.
    display().setEscapeProvider([&] { return ++polls == 2; });
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE), 0);
    display().setEscapeProvider(nullptr);
    press(VK_ESCAPE, "\x1b");
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE), 0) << "a queued Escape press counts";
    // The queued press is used up by the poll that reported it.
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
}

// A script arms Escape between two passes, while the program takes
// messages: the next pass's first poll must already ask for it, though
// the last pass found the display unscripted and stopped asking.
TEST_F(Input, EscapeArmedBetweenPassesCountsFromTheFirstPoll) {
    mainWindow();
    // Enough polls without an Escape to bring on the state in which the display is no longer asked
    // each time.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    int polls = 0;
    display().setEscapeProvider([&] { return ++polls == 1; });
    MSG msg;
    // Stands for the program taking messages between passes; PM_NOREMOVE leaves the queue as it
    // is. This call must make the next poll ask the display again.
    PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE), 0);
    // The provider says yes to its first call alone, so a call wasted before the poll would lose
    // the Escape, and a skipped one would leave the count at 0.
    EXPECT_EQ(polls, 1);
    display().setEscapeProvider(nullptr);
}

// A drawing pass counts the quiet polls down itself, outside
// GetAsyncKeyState: a press queued meanwhile is found at the very poll
// that would have looked for it, and none before.
TEST_F(Input, QuietPollsCountedDownElsewhereKeepTheLookWhereItWas) {
    mainWindow();
    MSG msg;
    PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);  // the next poll looks
    ASSERT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    unsigned* quiet = user::escapeQuietPolls();
    // More than 2 leaves something for both ways of counting below: with 3, one poll is counted
    // off by hand and two go through GetAsyncKeyState.
    ASSERT_GT(*quiet, 2u);
    press(VK_ESCAPE, "\x1b");
    // Half is worked out once, before the counter moves. From 9, four are taken off here and the
    // next loop makes five polls, each of which must lower the counter too or the loop would not
    // end.
    for (unsigned half = *quiet / 2; half > 0; --half) --*quiet;
    while (*quiet != 0) ASSERT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE), 0) << "the look after the quiet polls";
    // Input queued: every poll asks from now on.
    EXPECT_EQ(*quiet, 0u);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
}

TEST_F(Input, ClassCursorIsSetAndSetCursorReachesTheDisplay) {
    HWND main = mainWindow();
    const HCURSOR wait = LoadCursor(0, IDC_WAIT);
    const HCURSOR previous = SetCursor(wait);
    EXPECT_EQ(display().cursor(inspect::nativeWindow(main)), display::Cursor::Wait);
    EXPECT_EQ(GetCursor(), wait);
    steps({[&] {
        const inspect::ScreenRect c = inspect::clientRect(main);
        // Moving over the client puts the arrow back in place of the wait cursor set by hand.
        display().pointer(T::Motion, c.left + 5, c.top + 5, 0, 0);
    }});
    runLoop();
    EXPECT_EQ(display().cursor(inspect::nativeWindow(main)), display::Cursor::Arrow);
    // Comparing handles works because LoadCursor gives the same handle for the same system cursor.
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    (void)previous;
}

}  // namespace
}  // namespace user::test
