// The message queue: posted messages, input from the display, paints; and
// what the display reports besides input.
#include "display/backend.h"
#include "kernel/utf8.h"
#include "user/input.h"
#include "user/window_state.h"

namespace user {

namespace {

// A zero `wnd` accepts messages for any window, and a range of 0 to 0 accepts any message number;
// otherwise both ends of the range count.
bool matches(const MSG& m, HWND wnd, UINT first, UINT last) {
    if (wnd && !isWithin(m.hwnd, wnd)) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// Scans from the front, so the oldest match wins and messages the filter skips keep their places.
// Without `remove` the message stays queued, and the same call finds it again.
bool take(std::deque<MSG>& queue, MSG* out, HWND wnd, UINT first, UINT last, bool remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!matches(*it, wnd, first, last)) continue;
        if (out) *out = *it;
        if (remove) queue.erase(it);
        return true;
    }
    return false;
}

// Paints are never queued: WM_PAINT is made up afresh from the update regions. It comes back on
// each call until BeginPaint or ValidateRect empties the window's region.
bool paintMessage(MSG* out, HWND wnd, UINT first, UINT last) {
    const HWND target = nextWindowToPaint();
    if (!target) return false;
    MSG m{target, WM_PAINT, 0, 0, display::backend().timeMs(), {}};
    if (!matches(m, wnd, first, last)) return false;
    if (out) *out = m;
    return true;
}

void endSession() {
    const HWND main = state().mainWindow;
    if (!findWindow(main)) return;
    // The main window answers for the whole program. It gets WM_ENDSESSION with its answer even
    // after refusing, but only agreement destroys the windows.
    const BOOL agreed = SendMessage(main, WM_QUERYENDSESSION, 0, 0) != 0;
    SendMessage(main, WM_ENDSESSION, agreed, 0);
    if (!agreed) return;
    // Works on a copy, so the loop stays valid when destroying a window changes the list.
    const std::vector<HWND> tops = state().topLevels;
    for (HWND t : tops) DestroyWindow(t);
}

// One step of getting a message: what is queued, else what the display has
// pending, else waiting for the display (with `wait`).
enum class Got { Message, Quit, Nothing };

// The order of the steps is the priority: posted messages, quit, queued input, new display events,
// paints, and last the wait. The loop starts over after handling events, because a handler may
// have queued something that ranks higher.
Got next(MSG* msg, HWND wnd, UINT first, UINT last, bool remove, bool wait) {
    State& s = state();
    display::Backend& b = display::backend();
    lookAtEscapeNext();
    for (;;) {
        if (take(s.posted, msg, wnd, first, last, remove)) return Got::Message;
        if (s.quit) {
            if (msg) *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, b.timeMs(), {}};
            // A peek that doesn't remove leaves the flag set, so the next call reports WM_QUIT
            // again.
            if (remove) s.quit = false;
            return Got::Quit;
        }
        if (take(s.input, msg, wnd, first, last, remove)) return Got::Message;
        bool handled = false;
        // Stops at the first event that leaves something queued or sets quit, so the program
        // handles that before further events change the state.
        while (auto e = b.nextEvent(false)) {
            handleEvent(*e);
            handled = true;
            if (!s.posted.empty() || !s.input.empty() || s.quit) break;
        }
        if (handled) continue;
        if (paintMessage(msg, wnd, first, last)) return Got::Message;
        if (!wait) {
            presentIfDue();
            return Got::Nothing;
        }
        // Shows everything drawn so far before blocking; otherwise finished drawing could stay
        // unseen until the next event.
        presentDamage();
        auto e = b.nextEvent(true);
        s.inputEnded = !e;
        if (!e) {
            // No more input: the program ends as at the end of a session.
            if (msg) *msg = MSG{0, WM_QUIT, 0, 0, b.timeMs(), {}};
            return Got::Quit;
        }
        handleEvent(*e);
    }
}

}  // namespace

void handleEvent(const display::Event& e) {
    using T = display::Event::Type;
    // While `menuInput` is set it sees each event first. Returning true consumes the event, and
    // then not even the modifier keys are tracked.
    if (State& s = state(); s.menuInput && s.menuInput(e)) return;
    trackModifiers(e);
    Window* top = topLevelOfNative(e.window);
    switch (e.type) {
        // No WM_PAINT is needed, since the back buffer still holds the pixels; the area is only
        // marked to be shown again. An area at x 10 with width 20 becomes left 10, right 30,
        // exclusive.
        case T::Expose:
            if (top)
                damageBuffer(
                    *top, {e.area.x, e.area.y, e.area.x + e.area.width, e.area.y + e.area.height});
            break;
        case T::Configure:
            if (top && top->show != ShowState::Minimized)
                applyRect(top->hwnd,
                          {e.area.x, e.area.y, e.area.x + e.area.width, e.area.y + e.area.height},
                          true, true);
            break;
        // Closing goes through WM_SYSCOMMAND, so the window procedure can decide. A disabled
        // window ignores the request.
        case T::Close:
            if (top && top->enabled()) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case T::EndSession: endSession(); break;
        case T::KeyDown:
        case T::KeyUp: keyEvent(e); break;
        case T::ButtonDown:
        case T::ButtonUp:
        case T::Motion: mouseEvent(e); break;
        case T::FocusIn:
            if (top && top->enabled()) activate(top->hwnd);
            break;
        case T::FocusOut: break;
        case T::Minimized:
            // A window manager may take a box's owner along when the box is
            // minimised; a modal box and the window it blocks stay up.
            if (top && !state().modal.empty() && (top->kind != WindowKind::Plain || !top->enabled()))
                display::backend().show(top->top->native, true);
            else if (top && top->show != ShowState::Minimized)
                enterMinimized(*top);
            break;
        case T::Restored:
            if (top && top->show == ShowState::Minimized) leaveMinimized(*top);
            break;
    }
}

}  // namespace user

using namespace user;

// With waiting on, `next` returns only a message or quit, so FALSE means WM_QUIT.
BOOL GetMessage(MSG* msg, HWND wnd, UINT first, UINT last) {
    MSG local;
    MSG* out = msg ? msg : &local;
    return next(out, wnd, first, last, true, true) == Got::Message ? TRUE : FALSE;
}

// WM_QUIT counts as a message here, so the caller has to look for it in `msg`.
BOOL PeekMessage(MSG* msg, HWND wnd, UINT first, UINT last, UINT remove) {
    return next(msg, wnd, first, last, (remove & PM_REMOVE) != 0, false) != Got::Nothing;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const bool sys = msg->message == WM_SYSKEYDOWN;
    std::string text = keyText(*msg);
    const int vk = msg->wParam;
    if (text.empty()) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        // Letter key codes are the capitals: 'A' is 65, and adding 32 gives 97, 'a'.
        if (vk >= 'A' && vk <= 'Z')
            text = std::string(1, static_cast<char>(shift ? vk : vk + 32));
        else if (vk >= '0' && vk <= '9')
            text = std::string(1, static_cast<char>(vk));
        else if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB ||
                 vk == VK_SPACE)
            text = std::string(1, static_cast<char>(vk));
        // Ctrl+letter types its control character (Ctrl+C is 3), as edit
        // boxes read copy, paste, cut and select all; displays report no
        // text for such chords.
        if (!sys && vk >= 'A' && vk <= 'Z' && (GetKeyState(VK_CONTROL) < 0))
            text = std::string(1, static_cast<char>(vk - 'A' + 1));
    }
    if (text.empty()) return FALSE;
    // The characters come next, before anything posted later: one message
    // per UTF-16 unit, a pair for a character beyond 0xFFFF.
    std::deque<MSG>& posted = state().posted;
    const UINT charMsg = sys ? WM_SYSCHAR : WM_CHAR;
    // Inserting into a deque invalidates iterators, so `at` is renewed each time and moved past
    // the new message. That keeps several characters in typing order at the front of the queue.
    auto at = posted.begin();
    auto post = [&](unsigned unit) {
        at = posted.insert(at, MSG{msg->hwnd, charMsg, static_cast<WPARAM>(unit), msg->lParam,
                                   msg->time, msg->pt}) +
             1;
    };
    for (size_t i = 0; i < text.size();) {
        const kernel::utf8::Decoded d = kernel::utf8::decode(text, i);
        i += d.length;
        if (d.code < 0x10000) {
            post(d.code);
        } else {
            // For example, 0x1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low
            // ten bits 0xDE00.
            post(0xD800 + ((d.code - 0x10000) >> 10));
            post(0xDC00 + ((d.code - 0x10000) & 0x3FF));
        }
    }
    return TRUE;
}

LONG DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    return callProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Calls the window procedure directly, past the queue, and returns its result.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return callProc(wnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (wnd && !findWindow(wnd)) return FALSE;
    state().posted.push_back(MSG{wnd, msg, wParam, lParam, display::backend().timeMs(), {}});
    return TRUE;
}

// Sets a flag instead of queueing a message, so matching posted messages are still delivered
// before WM_QUIT. A second call replaces the exit code.
void PostQuitMessage(int exitCode) {
    state().quit = true;
    state().quitCode = exitCode;
}
