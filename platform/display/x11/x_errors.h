// X protocol errors without the default handler's exit: a window that went
// away between two requests (a requestor of the clipboard, a window the
// window manager destroyed) is routine, not fatal. The connection's own
// loss is reported through connectionLost().
#pragma once
#include <X11/Xlib.h>

namespace display::x11 {

// Installs the handlers for `display`; call once after opening it.
void installErrorHandlers(Display* display);

// True once the connection to the X server is gone.
bool connectionLost();

// Catches the errors of the requests made while it lives.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Waits for the server to answer everything sent so far; true when
    // any of it failed.
    bool failed();

private:
    Display* display_;
    int outer_;
};

}  // namespace display::x11
