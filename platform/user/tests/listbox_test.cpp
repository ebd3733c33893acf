// The "ListBox" control in a window: messages, mouse, keys, scroll bar,
// directory filling and what it tells its parent.
#include <filesystem>
#include <fstream>

#include "user/controls.h"
#include "user/draw.h"
#include "user/lparam.h"
#include "user_fixture.h"

namespace user::test {
namespace {

using ListBoxTest = UserTest;

constexpr int kId = 41;

// Rows are measured with the system font, so the tests hold for whatever height it has.
int row() { return draw::systemFont().height; }

// 120 pixels across, 5 rows of the system font tall inside a 1-pixel frame,
// at (10, 10) in the parent.
HWND listBox(HWND parent, DWORD style = LBS_STANDARD) {
    const int rows = 5 * row() + 2;
    return CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, rows, parent,
                        static_cast<HMENU>(kId), 0, nullptr);
}

LRESULT add(HWND list, const char* text) {
    const PointerParam p(text);
    // SendMessage returns only after the list has handled the text, so the local PointerParam
    // lives long enough.
    return SendMessage(list, LB_ADDSTRING, 0, p.token());
}

std::string textOf(HWND list, int index) {
    const LRESULT n = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // A bad index gives a negative length. It must be caught before the cast to size_t below,
    // which would turn it into a huge size.
    if (n < 0) return "(none)";
    // One byte more than the length, for the terminating NUL that LB_GETTEXT writes. The resize
    // below takes it off again.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    const PointerParam p(text.data());
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), p.token());
    text.resize(static_cast<size_t>(n));
    return text;
}

// The notifications the parent got from the list, in order.
std::vector<WORD> notes(const std::vector<Logged>& commands) {
    // In WM_COMMAND the control's id is in wParam and the notification code in the high word of
    // lParam. Messages from other controls are skipped.
    std::vector<WORD> codes;
    for (const Logged& l : commands)
        if (l.wParam == kId) codes.push_back(HIWORD(static_cast<DWORD>(l.lParam)));
    return codes;
}

TEST_F(ListBoxTest, MessagesKeepTheItemsSortedAndAnswerForThem) {
    HWND list = listBox(mainWindow());
    EXPECT_EQ(add(list, "world.gmp"), 0);
    // Both this and the first item land at 0, so the capital A sorts before the w and pushes
    // "world.gmp" down.
    EXPECT_EQ(add(list, "Asia.gmp"), 0);
    EXPECT_EQ(add(list, "europe.gmp"), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(textOf(list, 2), "world.gmp");
    EXPECT_EQ(textOf(list, 3), "(none)");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    const PointerParam prefix("EU");
    // The start index -1 searches from the first item. The prefix matches without regard to case,
    // and the message also selects what it finds.
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), prefix.token()), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
    // The refused index 7 left the earlier selection alone.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // The answer is the number of items left.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);  // europe.gmp moved up
    EXPECT_EQ(SendMessage(list, LB_RESETCONTENT, 0, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, MouseAndKeysSelectAndTellTheParent) {
    HWND main = mainWindow();
    HWND list = listBox(main);
    // Ten items for five visible rows, so that the keys below have to scroll the list.
    for (const char* t : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) add(list, t);
    // The y of 11 is the list's offset of 10 plus its 1-pixel frame. One row and a half further
    // down is the middle of the second row, "b".
    steps({[&] { clickClient(main, 30, 11 + row() + row() / 2); },  // the second row
           [&] {
               press(VK_DOWN);
               press(VK_END);
               press(VK_END);  // already there: nothing to tell
               press(VK_PRIOR);
           },
           [&] {
               // Typing "d" selects index 3, which lies above the top row "f", so the list scrolls
               // up until "d" is the first row.
               press('D', "d");
               const inspect::ScreenRect c = inspect::clientRect(main);
               const int x = c.left + 30, y = c.top + 11 + 2 * row() + row() / 2;
               display().pointer(display::Event::Type::Motion, x, y, 0, 0);
               // Both clicks happen in one step at one point and so form a double click. The first
               // sends the selection change, the second LBN_DBLCLK.
               for (int i = 0; i < 2; ++i) {
                   display().pointer(display::Event::Type::ButtonDown, x, y, 1, 0);
                   display().pointer(display::Event::Type::ButtonUp, x, y, 1, 0);
               }
           }});
    runLoop();
    EXPECT_EQ(GetFocus(), list);
    // b; c, j, f (a page of 5 rows back moves 4); d; the row clicked twice.
    const std::vector<WORD> want{LBN_SETFOCUS,  LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE,
                                 LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK};
    EXPECT_EQ(notes(logged(WM_COMMAND)), want);
    // The third row shown, with "f" scrolled to the top by End.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);
    // The rows shown run from "d" to "h", so the click on the third one selected "f", at index 5.
    EXPECT_EQ(textOf(list, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0))), "f");
}

TEST_F(ListBoxTest, ScrollBarFollowsTheRowsAndMovesThem) {
    HWND main = mainWindow();
    HWND list = listBox(main);
    // The scroll bar is a child window of the list, and it exists from the start even while
    // hidden.
    std::vector<HWND> kids = inspect::children(list);
    ASSERT_EQ(kids.size(), 1u);
    const HWND bar = kids[0];
    // Five items fill the five rows exactly, the most that fit without a scroll bar. Two-digit
    // numbers keep the sorted order the same as the order of adding.
    for (int i = 0; i < 5; ++i) add(list, ("item" + std::to_string(10 + i)).c_str());
    EXPECT_FALSE(IsWindowVisible(bar)) << "nothing to scroll yet";
    for (int i = 5; i < 12; ++i) add(list, ("item" + std::to_string(10 + i)).c_str());
    EXPECT_TRUE(IsWindowVisible(bar));
    int low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    // The range is the highest possible top index, 12 - 5.
    EXPECT_EQ(high, 7);  // 12 items, 5 rows shown
    // A page is the visible rows less one, so the top goes from 0 to 4. The bar's handle travels
    // in the high word of lParam.
    SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, MAKELONG(0, bar));
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 4);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4);
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, MAKELONG(0, bar));
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 7);
    // For a thumb move, the low word of lParam holds the wanted top index.
    SendMessage(list, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(2, bar));
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    // A click on the bar's lower arrow scrolls a line.
    const inspect::ScreenRect r = inspect::clientRect(bar);
    // Three pixels above the bottom edge is within the lower arrow, so the top goes on from 2 to
    // 3.
    steps({[&] { click((r.left + r.right) / 2, r.bottom - 3); }});
    runLoop();
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);
    // Without WS_VSCROLL there is no bar.
    EXPECT_TRUE(inspect::children(listBox(main, LBS_NOTIFY | LBS_SORT)).empty());
}

// As in a dialog filled before it shows: the bar is wanted while no
// ancestor is visible yet, and comes with them.
TEST_F(ListBoxTest, ABarWantedWhileItsParentIsHiddenShowsWithIt) {
    HWND main = mainWindow();
    HWND hidden = child(main, 0, 0, 200, 200, WS_CHILD);
    HWND list = listBox(hidden);
    const HWND bar = inspect::children(list).at(0);
    for (int i = 0; i < 12; ++i) add(list, ("item" + std::to_string(10 + i)).c_str());
    EXPECT_FALSE(IsWindowVisible(bar));
    ShowWindow(hidden, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(bar));
    // The rows end where the bar begins: a click on it scrolls, selecting nothing.
    const inspect::ScreenRect r = inspect::clientRect(bar);
    steps({[&] { click((r.left + r.right) / 2, r.bottom - 3); }});
    runLoop();
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // Emptied while hidden again, it goes, and comes back with rows to scroll.
    ShowWindow(hidden, SW_HIDE);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    ShowWindow(hidden, SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(bar));
    for (int i = 0; i < 6; ++i) add(list, "again");
    EXPECT_TRUE(IsWindowVisible(bar));
}

// The wheel scrolls three rows a notch, over the rows and over the bar,
// and selects nothing; typed characters beyond ASCII find their items.
TEST_F(ListBoxTest, TheWheelScrollsAndTypingFindsAnyCharacter) {
    HWND main = mainWindow();
    HWND list = listBox(main);
    for (int i = 0; i < 12; ++i) add(list, ("item" + std::to_string(10 + i)).c_str());
    add(list, "\xC3\xBCn\xC3\xAF.gmp");  // sorted after the ASCII names
    const HWND bar = inspect::children(list).at(0);
    const inspect::ScreenRect rows = inspect::clientRect(list), r = inspect::clientRect(bar);
    std::vector<LRESULT> tops;
    auto wheel = [&](int x, int y, int button) {
        display().pointer(display::Event::Type::Motion, x, y, 0, 0);
        display().pointer(display::Event::Type::ButtonDown, x, y, button, 0);
        display().pointer(display::Event::Type::ButtonUp, x, y, button, 0);
    };
    auto top = [&] { tops.push_back(SendMessage(list, LB_GETTOPINDEX, 0, 0)); };
    steps({[&] {
               wheel(rows.left + 20, rows.top + 10, 5);
               wheel(rows.left + 20, rows.top + 10, 5);
           },
           [&] {
               top();
               wheel((r.left + r.right) / 2, (r.top + r.bottom) / 2, 5);  // as far as it goes
           },
           [&] {
               top();
               wheel(rows.left + 20, rows.top + 10, 4);
           },
           [&] {
               top();
               EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
               SetFocus(list);
               press(0xDF, "\xC3\xBC");
           }});
    runLoop();
    EXPECT_EQ(tops, (std::vector<LRESULT>{6, 8, 5}));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 12);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 8);
}

TEST_F(ListBoxTest, DirFillsFilesOrDirectories) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "gazmor-lbdir-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    for (const char* f : {"b.gmp", "a.gmp", "c.txt"}) std::ofstream(dir / f) << "x";
    fs::create_directory(dir / "sub");
    HWND files = listBox(mainWindow());
    // The full pattern is held in a named string because the PointerParam is made from its
    // character pointer, and the message is sent afterwards.
    const std::string spec = (dir / "*.gmp").string();
    const PointerParam p(spec.c_str());
    EXPECT_GE(SendMessage(files, LB_DIR, DDL_READWRITE, p.token()), 0);
    // "c.txt" does not match the pattern, and "sub" is left out because DDL_DIRECTORY is not
    // given.
    EXPECT_EQ(SendMessage(files, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(textOf(files, 0), "a.gmp");
    HWND dirs = listBox(mainWindow());
    const std::string all = (dir / "*").string();
    const PointerParam q(all.c_str());
    // DDL_EXCLUSIVE keeps the ordinary files out, although the pattern * matches all three. Only
    // the parent entry and "sub" remain.
    SendMessage(dirs, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, q.token());
    EXPECT_EQ(SendMessage(dirs, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(textOf(dirs, 0), "[..]");
    EXPECT_EQ(textOf(dirs, 1), "[sub]");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace user::test
