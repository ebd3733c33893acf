/*
 * Waits for one X event chosen by the caller, alternating between a search of the event queue and
 * a sleep in poll on the connection's socket.
 */
#include "display/x11/event_wait.h"

#include <poll.h>

#include "display/x11/x_errors.h"

namespace display::x11 {

namespace {
// Xlib accepts only a plain function, so the std::function travels through the opaque pointer. The
// predicate must not call Xlib itself.
Bool matches(Display*, XEvent* event, XPointer match) {
    return (*reinterpret_cast<const std::function<bool(const XEvent&)>*>(match))(*event) ? True
                                                                                         : False;
}
}  // namespace

bool takeEvent(Display* display, XEvent& out, const std::function<bool(const XEvent&)>& match,
               Clock::time_point deadline) {
    for (;;) {
        // Looks through the queue, then reads what the server has sent.
        if (XCheckIfEvent(
                display, &out, matches,
                reinterpret_cast<XPointer>(const_cast<std::function<bool(const XEvent&)>*>(&match))))
            return true;
        if (connectionLost()) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Tested after the search, so a deadline already past still allows one look at the queue.
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

}  // namespace display::x11
