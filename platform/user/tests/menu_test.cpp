// Menus: the bar, tracking by mouse and keyboard, menu state, accelerators.
#include "user_fixture.h"

namespace user::test {
namespace {

using Menus = UserTest;

// Finds an entry by its text. The reference points into the list passed in, so with a temporary
// list it may be used within the same statement only.
const inspect::MenuEntry& entry(const std::vector<inspect::MenuEntry>& list,
                                const std::string& text) {
    for (const auto& e : list)
        if (e.text == text) return e;
    // Records the failure without stopping the test, so a value must still be returned; the static
    // empty entry outlives the call.
    ADD_FAILURE() << "no menu entry " << text;
    static inspect::MenuEntry none;
    return none;
}

// Presses and releases at the middle of the entry, in screen coordinates. Both events are queued
// together, so their effect has to be checked in a later step.
void clickEntry(display::HeadlessBackend& d, const inspect::MenuEntry& e) {
    const int x = (e.rect.left + e.rect.right) / 2, y = (e.rect.top + e.rect.bottom) / 2;
    d.pointer(display::Event::Type::ButtonDown, x, y, 1, 0);
    d.pointer(display::Event::Type::ButtonUp, x, y, 1, 0);
}

TEST_F(Menus, LoadMenuFindsTheResourceByNumberOrName) {
    // "#1" is the string form of the resource number 1, so both calls name the same menu.
    const HMENU a = LoadMenu(1, MAKEINTRESOURCE(1)), b = LoadMenu(1, "#1");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Each load makes a menu of its own, which is why both are destroyed below.
    EXPECT_NE(a, b);
    EXPECT_EQ(GetMenuItemCount(a), 4);
    const HMENU file = GetSubMenu(a, 0);
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetMenuItemID(file, 1), kSave);
    EXPECT_EQ(GetMenuItemID(file, 2), 0u) << "separator";
    EXPECT_EQ(GetMenuItemID(a, 0), static_cast<UINT>(-1)) << "popup";
    // An ID tells the three kinds of item apart: a command gives its own, a separator 0 and a
    // popup -1.
    EXPECT_EQ(GetMenuItemID(a, 2), kOptions);
    EXPECT_EQ(LoadMenu(1, "nothing"), 0);
    DestroyMenu(a);
    DestroyMenu(b);
    // The handle is no longer valid once the menu is destroyed, which the count reports as -1.
    EXPECT_EQ(GetMenuItemCount(a), -1);
}

TEST_F(Menus, StateByCommandSearchesPopupsAndReturnsThePreviousState) {
    const HMENU bar = LoadMenu(1, "#1");
    // Copy sits in the Edit popup, yet it is found from the bar by its command. The result is the
    // state before the call, here MF_ENABLED, and -1 is kept for a command that is not found.
    EXPECT_EQ(EnableMenuItem(bar, kCopy, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(bar, kCopy, MF_BYCOMMAND), MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(bar, kCopy, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_BYCOMMAND), -1);
    EXPECT_EQ(CheckMenuItem(bar, kNew, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(bar, kNew, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 0), 2, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_POPUP, MF_POPUP);
    // For a popup the flags fill the low byte and the item count the byte above it, so File with
    // its 4 items gives 4 once shifted down by 8.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) >> 8, 4u) << "a popup tells its item count";
    DestroyMenu(bar);
}

TEST_F(Menus, TheBarIsDrawnAtTheTopWithItsItems) {
    HWND main = mainWindow();
    const auto bar = inspect::menuBar(main);
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_EQ(bar[0].text, "File");
    EXPECT_TRUE(bar[0].popup);
    EXPECT_EQ(bar[2].text, "Options...");
    EXPECT_EQ(bar[2].id, kOptions);
    const inspect::ScreenRect client = inspect::clientRect(main);
    for (size_t i = 0; i < bar.size(); ++i) {
        EXPECT_LE(bar[i].rect.bottom, client.top);
        // The items lie side by side without a gap; the first has no neighbour to its left to
        // compare with.
        if (i) {
            EXPECT_EQ(bar[i].rect.left, bar[i - 1].rect.right);
        }
    }
    // The text is drawn: some pixel of the first item is not the white menu face.
    const gdi::Surface* s = inspect::backBuffer(main);
    // The item rectangles are in screen coordinates while the buffer starts at the window's inner
    // corner, so that corner is subtracted from each pixel position below.
    const display::Box inside = display().inside(inspect::nativeWindow(main));
    bool ink = false;
    for (int y = bar[0].rect.top; y < bar[0].rect.bottom; ++y)
        for (int x = bar[0].rect.left; x < bar[0].rect.right; ++x)
            ink |= s->pixels[(y - inside.y) * s->stride + x - inside.x] != 0xFFFFFF;
    EXPECT_TRUE(ink);
}

TEST_F(Menus, MouseOpensAPopupAfterInitMenuPopupAndAGreyedItemClosesIt) {
    HWND main = mainWindow();
    react_ = [](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&) {
        // The low word is the popup's position in the bar, 1 for Edit. Greying Undo here, before
        // the popup shows, must already count for the popup about to open.
        if (msg == WM_INITMENUPOPUP && LOWORD(lParam) == 1)
            EnableMenuItem(static_cast<HMENU>(wParam), kUndo, MF_GRAYED | MF_DISABLED);
        (void)wnd;
        return false;
    };
    // Filled by a step while the loop runs and checked after it, when the popup itself is gone.
    std::vector<inspect::MenuEntry> seen;
    steps({[&] { clickEntry(display(), entry(inspect::menuBar(main), "Edit")); },
           [&] {
               // The release that followed the press on the bar must have left the popup open.
               EXPECT_TRUE(inspect::popupOpen());
               seen = inspect::openPopup();
               // The popup is a display window of its own, on top, drawn.
               const display::NativeWindow popup = display().stacking().back();
               EXPECT_TRUE(display().window(popup)->desc.popup);
               // The popup holds the pointer grab while it is open, so clicks outside it reach the
               // menu too.
               EXPECT_EQ(display().grabbed(), popup);
               const gdi::Surface* pixels = inspect::nativeBuffer(popup);
               ASSERT_TRUE(pixels);
               const display::Box box = display().inside(popup);
               // The entries start one pixel inside the popup, leaving room for the frame whose
               // corner pixel is checked below.
               EXPECT_EQ(box.x, seen[0].rect.left - 1);
               EXPECT_EQ(pixels->width, box.width);
               EXPECT_EQ(pixels->pixels[0], 0u) << "a black frame";
               clickEntry(display(), entry(seen, "Undo"));
           },
           [&] {
               EXPECT_FALSE(inspect::popupOpen()) << "a greyed item closes the menu";
               clickEntry(display(), entry(inspect::menuBar(main), "Edit"));
           },
           [&] { clickEntry(display(), entry(inspect::openPopup(), "Copy")); }});
    runLoop();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].state, MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(seen[1].shortcut, "Ctrl+Ins");
    EXPECT_EQ(seen[1].id, kCopy);
    const auto inits = logged(WM_INITMENUPOPUP);
    // One for each time Edit was opened: before the click on the greyed Undo and again before the
    // click on Copy.
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0].lParam, MAKELONG(1, 0));
    EXPECT_EQ(static_cast<HMENU>(inits[0].wParam), GetSubMenu(GetMenu(main), 1));
    EXPECT_EQ(logged(WM_INITMENU).size(), 2u);
    EXPECT_EQ(commandIds(), (std::vector<UINT>{kCopy}));
    // 0 marks a command picked from the menu; one run by an accelerator has 1 in the high word.
    EXPECT_EQ(logged(WM_COMMAND).at(0).lParam, 0);
    EXPECT_EQ(display().grabbed(), 0u);
}

// The popup is drawn again when its highlight moves, not at every move of
// the mouse, and what it shows is always what it would show drawn afresh.
TEST_F(Menus, APopupIsDrawnAgainWhenItsHighlightMoves) {
    HWND main = mainWindow();
    // Set by the second step. The lambdas below capture it by reference and so see the popup that
    // is then open.
    display::NativeWindow popup = 0;
    std::vector<uint32_t> blank, onUndo;
    // Copies the pixels out, since the buffer is drawn over when the highlight moves. Without a
    // buffer the copy is empty.
    auto pixels = [&] {
        const gdi::Surface* s = inspect::nativeBuffer(popup);
        return s ? std::vector<uint32_t>(s->pixels, s->pixels + size_t(s->stride) * s->height)
                 : std::vector<uint32_t>{};
    };
    auto presents = [&] {
        size_t n = 0;
        // Counts the popup's own presents, leaving out those of other windows such as the main
        // one.
        for (const auto& shown : display().presented) n += shown.window == popup;
        return n;
    };
    auto moveTo = [&](const std::string& text, int dx) {
        // A copy of the entry, so it does not depend on how long the list from openPopup lives.
        const inspect::MenuEntry e = entry(inspect::openPopup(), text);
        display().pointer(display::Event::Type::Motion, (e.rect.left + e.rect.right) / 2 + dx,
                          (e.rect.top + e.rect.bottom) / 2, 0, 0);
    };
    size_t drawn = 0;
    steps({[&] { clickEntry(display(), entry(inspect::menuBar(main), "Edit")); },
           [&] {
               popup = display().stacking().back();
               blank = pixels();
               moveTo("Undo", 0);
           },
           [&] {
               onUndo = pixels();
               EXPECT_NE(onUndo, blank) << "Undo highlighted";
               // Taken once the highlight on Undo has been drawn, so the two small moves that
               // follow must leave this number as it is.
               drawn = presents();
               moveTo("Undo", 3);
               moveTo("Undo", -3);
           },
           [&] {
               EXPECT_EQ(presents(), drawn) << "the same item: nothing to draw";
               EXPECT_EQ(pixels(), onUndo);
               moveTo("Copy", 0);
           },
           [&] {
               EXPECT_GT(presents(), drawn);
               EXPECT_NE(pixels(), onUndo);
               moveTo("Undo", 0);
           },
           [&] {
               // Back on Undo, the pixels must equal those of the first visit, so nothing of
               // Copy's highlight may remain.
               EXPECT_EQ(pixels(), onUndo);
               // Closes the menu without choosing anything, hence no command at the end.
               press(VK_ESCAPE);
           }});
    runLoop();
    EXPECT_TRUE(commandIds().empty());
}

TEST_F(Menus, ACommandOnTheBarRunsAtOnceAndAClickOutsideCloses) {
    HWND main = mainWindow();
    // "Options..." is a command placed directly on the bar, so there is no popup to open first.
    steps({[&] { clickEntry(display(), entry(inspect::menuBar(main), "Options...")); },
           [&] {
               EXPECT_FALSE(inspect::popupOpen());
               clickEntry(display(), entry(inspect::menuBar(main), "File"));
           },
           [&] { clickClient(main, 300, 300); }, [&] { EXPECT_FALSE(inspect::popupOpen()); }});
    runLoop();
    EXPECT_EQ(commandIds(), (std::vector<UINT>{kOptions}));
    // The click at (300, 300) lies in the client but serves to close the menu, and the window must
    // not receive it as well.
    EXPECT_TRUE(logged(WM_LBUTTONDOWN).empty()) << "the closing click is the menu's";
}

TEST_F(Menus, KeyboardOpensByMnemonicAndMovesWithArrows) {
    mainWindow();
    steps({[&] { press('F', "f", display::kAlt); },
           [&] {
               ASSERT_TRUE(inspect::popupOpen());
               EXPECT_EQ(inspect::openPopup()[0].text, "New");
               // Right goes from File to its neighbour and opens it with the first item
               // highlighted, so a single Down is enough to reach Copy.
               press(VK_RIGHT);  // Edit
               press(VK_DOWN);   // Undo -> Copy
               press(VK_RETURN);
           },
           [&] {
               press('D', "d", display::kAlt);  // Draw
               press('M', "m");                 // Draw Map by its mnemonic
           },
           [&] {
               press('E', "e", display::kAlt);
               press(VK_ESCAPE);
           },
           [&] { EXPECT_FALSE(inspect::popupOpen()); }});
    runLoop();
    EXPECT_EQ(commandIds(), (std::vector<UINT>{kCopy, kDrawMap}));
    std::vector<LPARAM> positions;
    for (const Logged& l : logged(WM_INITMENUPOPUP)) positions.push_back(l.lParam);
    // One message per popup opened: File by Alt+F, Edit by Right, Draw by Alt+D and Edit by Alt+E.
    // Position 2 is missing because "Options..." has no popup.
    EXPECT_EQ(positions, (std::vector<LPARAM>{0, 1, 3, 1}));
}

TEST_F(Menus, F10HighlightsTheBarAndDownOpensThePopup) {
    mainWindow();
    steps({[&] { press(VK_F10); },
           [&] {
               // F10 moves the keyboard to the bar without opening anything; it takes Down to open
               // File, the first popup.
               EXPECT_FALSE(inspect::popupOpen());
               press(VK_DOWN);
           },
           [&] {
               EXPECT_TRUE(inspect::popupOpen());
               press(VK_UP);  // wraps to Exit
               press(VK_RETURN);
           }});
    runLoop();
    EXPECT_EQ(commandIds(), (std::vector<UINT>{kExit}));
}

TEST_F(Menus, AcceleratorsRunEnabledCommandsAndDropGreyedOnes) {
    HWND main = mainWindow();
    const HACCEL accel = LoadAccelerators(1, MAKEINTRESOURCE(1));
    ASSERT_TRUE(accel);
    // Captured by reference and changed between steps, so the same shortcut is tried first with
    // Copy greyed and then with it enabled.
    bool grey = true;
    react_ = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT&) {
        // An accelerator sends WM_INITMENUPOPUP before its command runs, although no popup shows.
        // The state set here therefore decides whether the first Ctrl+Ins is dropped.
        if (msg == WM_INITMENUPOPUP && LOWORD(lParam) == 1)
            EnableMenuItem(static_cast<HMENU>(wParam), kCopy,
                           grey ? MF_GRAYED | MF_DISABLED : MF_ENABLED);
        return false;
    };
    steps({[&] { press(VK_INSERT, "", display::kControl); },
           [&] {
               grey = false;
               press(VK_INSERT, "", display::kControl);
               press(VK_INSERT, "", display::kShift);  // not in the table
               press('O', "\x0f", display::kControl);  // a command on the bar
               press('X', "x", display::kAlt);
           }});
    runLoop(main, accel);
    EXPECT_EQ(commandIds(), (std::vector<UINT>{kCopy, kOptions, kExit}));
    // The high word is 1 for a command from an accelerator, where a menu choice leaves lParam 0.
    for (const Logged& l : logged(WM_COMMAND)) EXPECT_EQ(l.lParam, MAKELONG(0, 1));
    std::vector<LPARAM> positions;
    for (const Logged& l : logged(WM_INITMENUPOPUP)) positions.push_back(l.lParam);
    // Ctrl+Ins asks about Edit twice, even the time its command is dropped, and Alt+X asks about
    // File. Ctrl+O adds nothing, since its command lies on the bar itself.
    EXPECT_EQ(positions, (std::vector<LPARAM>{1, 1, 0}));
    // A key taken as an accelerator must not be translated into a character message as well.
    EXPECT_TRUE(logged(WM_SYSCHAR).empty()) << "Alt+X was the accelerator's";
}

}  // namespace
}  // namespace user::test
