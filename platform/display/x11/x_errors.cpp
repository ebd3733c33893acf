#include "display/x11/x_errors.h"

namespace display::x11 {

namespace {

int errorsSeen = 0;
bool lost = false;

int recordError(Display*, XErrorEvent*) {
    ++errorsSeen;
    return 0;
}

int recordLoss(Display*) {
    lost = true;
    return 0;
}

// Xlib calls this in place of exit(): returning keeps the program alive,
// and every Xlib call is a no-op afterwards.
void keepRunning(Display*, void*) { lost = true; }

}  // namespace

void installErrorHandlers(Display* display) {
    XSetErrorHandler(recordError);
    XSetIOErrorHandler(recordLoss);
    XSetIOErrorExitHandler(display, keepRunning, nullptr);
}

bool connectionLost() { return lost; }

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    outer_ = errorsSeen;
}

bool ErrorTrap::failed() {
    XSync(display_, False);
    return errorsSeen != outer_;
}

}  // namespace display::x11
