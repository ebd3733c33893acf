// The main windows that other running copies of the program show, so that
// a new one opens clear of them rather than exactly on top.
#pragma once
#include <X11/Xlib.h>

namespace display::x11 {

// Normal windows of class "gazmor" owned by another process: the window
// manager's client list when it keeps one, else the root's children.
int countOtherMainWindows(Display* display, Window root);

}  // namespace display::x11
