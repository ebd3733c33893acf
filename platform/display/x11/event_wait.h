// Waiting for one kind of X event while every other event stays queued in
// order, with a deadline, so that a dead or slow peer never hangs us.
#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <functional>

namespace display::x11 {

using Clock = std::chrono::steady_clock;

// Takes the first event `match` accepts, from the queue or the
// connection; false when the deadline passes or the connection is lost.
bool takeEvent(Display* display, XEvent& out, const std::function<bool(const XEvent&)>& match,
               Clock::time_point deadline);

}  // namespace display::x11
