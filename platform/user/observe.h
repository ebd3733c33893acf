// A read-only view of the windowing layer's state for the automation driver
// and for tests: where things are drawn, what a box says, which window is
// active. Nothing here changes state.
#pragma once
#include <string>
#include <vector>

#include "display/backend.h"
#include "gdi/surface.h"
#include "win16/user.h"

namespace user::inspect {

// A rectangle in screen pixels, right and bottom exclusive.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct MenuEntry {
    std::string text;      // without '&' and without the shortcut
    std::string shortcut;  // the right-aligned text, if any
    UINT id = 0;           // 0 for a popup or separator
    UINT state = 0;        // MF_GRAYED / MF_DISABLED / MF_CHECKED bits
    bool separator = false;
    bool popup = false;
    ScreenRect rect;
};

struct Button {
    std::string text;  // without '&'
    int id = 0;
    ScreenRect rect;
};

// The application's main window (the first top-level window created), 0 if none.
HWND mainWindow();
// The window that takes input now: a message box or dialog when one is up,
// else the main window.
HWND activeWindow();
bool isMessageBox(HWND wnd);
bool isDialog(HWND wnd);
std::string caption(HWND wnd);
std::string className(HWND wnd);
std::string windowText(HWND wnd);
std::string messageBoxText(HWND box);
std::vector<Button> messageBoxButtons(HWND box);
std::vector<HWND> children(HWND wnd);

// The menu bar of a window and the popup menu open now (empty when none).
std::vector<MenuEntry> menuBar(HWND wnd);
bool popupOpen();
std::vector<MenuEntry> openPopup();

// The display window of a top-level window (0 for a child).
display::NativeWindow nativeWindow(HWND topLevel);
// Every top-level window, message boxes and dialogs included, in creation order.
std::vector<HWND> topLevelWindows();
// The pixels a display window of the layer shows: a top-level window's back
// buffer or an open popup menu's; nullptr for any other.
const gdi::Surface* nativeBuffer(display::NativeWindow native);

// The screen rectangle of a window's client area.
ScreenRect clientRect(HWND wnd);
// The back buffer of a top-level window and where the window's client area
// lies in it.
const gdi::Surface* backBuffer(HWND topLevel);
ScreenRect clientInBuffer(HWND wnd);

// Where a scroll bar control's thumb has its middle when at `pos`, in client
// pixels along the bar; -1 for a window that is no scroll bar.
int scrollThumbAt(HWND bar, int pos);

}  // namespace user::inspect
