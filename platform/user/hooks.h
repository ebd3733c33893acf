// Observers the automation driver installs to report what the program does
// that has no window of its own to inspect, the one thing of the outside
// world it plays (another program holding the clipboard), and the window the
// program names for the driver to read back.
#pragma once
#include <functional>
#include <optional>

#include "win16/user.h"

namespace user {

// Called once a message box is on screen, before its modal loop waits.
void setMessageBoxHook(std::function<void(HWND box)> hook);
// Called for every WinHelp request, before the help window acts on it.
void setHelpHook(std::function<void(const char* file, UINT command, DWORD data)> hook);

// The window whose text the driver's `readout` prints while it exists and
// is visible. The program names it when the window is made.
void setReadoutWindow(HWND wnd);
HWND readoutWindow();

// Another program holds the clipboard open: OpenClipboard fails while
// `held` is true.
void holdClipboardElsewhere(bool held);

// Set by the program: the picture it shows and its placement (hMF 0 for
// none), which the driver's `export` writes. nullptr takes it away.
void setPictureSource(std::function<METAFILEPICT()> source);
// The program's picture; nullopt when it registered none or shows none.
std::optional<METAFILEPICT> currentPicture();

}  // namespace user
