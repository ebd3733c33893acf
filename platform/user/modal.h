// The one nested loop of the layer: message boxes, dialogs and menus all run
// in it. Internal to platform/user.
#pragma once
#include <functional>

#include "user/window_state.h"

namespace user {

struct ModalRun {
    // The box or dialog the loop runs for (0 for a menu). It counts as the
    // active modal window for the driver while the loop runs.
    HWND window = 0;
    // Disabled while the loop runs, enabled and activated again when it ends.
    HWND owner = 0;
    // Offered every message first; true when it took the message.
    std::function<bool(MSG&)> filter;
    // What the run gives when the program's input ends in the middle of it.
    int resultWhenInputEnds = 0;

    bool done = false;
    int result = 0;
    bool ownerDisabled = false;  // by this run, so it enables it again
    bool entered = false;
};

// Disables the owner and counts the window as modal; runModal does this
// itself unless it was done before the window was shown.
void enterModal(ModalRun& run);

// Runs until endModal ends the run, the window goes or input ends; returns
// the result. A WM_QUIT met on the way is posted again for the outer loop.
int runModal(ModalRun& run);
// Ends the innermost run of `window` (0: the innermost menu run): the window
// is hidden and the owner enabled and activated at once, so that work done
// after this call in the same handler already sees the owner back.
void endModal(ModalRun& run, int result);
// The run of a window, nullptr when no loop runs for it.
ModalRun* modalRunOf(HWND window);

}  // namespace user
