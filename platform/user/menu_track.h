// The menu bar and its popups while the user works in them: drawing the
// bar, and the nested loop that tracks the mouse and keys in a popup.
// Internal to platform/user.
#pragma once
#include <vector>

#include "user/observe.h"
#include "user/window_state.h"

namespace user {

// Draws the bar of a top-level window into its back buffer (nothing when it
// has no menu), with bar item `selected` highlighted (-1 for none).
void drawMenuBar(Window& top, int selected);
// The bar items' rectangles in buffer coordinates, one per item.
std::vector<Rect> menuBarLayout(const Window& top);

// Runs the menu loop for a top-level window's bar, starting at bar item
// `position`. With `keyboard` the popup opens with its first item selected
// (a mnemonic or F10); `openPopup` false starts with the bar item
// highlighted only (F10).
void trackMenu(HWND top, int position, bool keyboard, bool openPopup = true);
// The bar position whose mnemonic is `letter`, or -1.
int barItemWithMnemonic(HWND top, char letter);

// The highlighted bar item of a window whose menu is being tracked, or -1.
int trackedBarItem(HWND top);

// The pixels of the open popup when it is that display window, else nullptr.
const gdi::Surface* openPopupBuffer(display::NativeWindow native);

// What inspect::openPopup reports: the popup on screen now.
std::vector<inspect::MenuEntry> openPopupEntries();

}  // namespace user
