/*
 * Display events become queued messages here. trackModifiers keeps the table of keys and buttons
 * held, keyEvent aims at the focus window or else the active one, and mouseEvent at the capture
 * window or else the deepest child hit; both end in queueInput. The calls after them change the
 * active, focus and capture handles in state(), and as a message they send may run code that
 * destroys windows or moves the focus, several steps look a handle up again afterwards. Escape
 * goes another way: GetAsyncKeyState asks the display for it, mostly through a cheap countdown.
 */
#include "user/input.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>

#include "kernel/utf8.h"
#include "user/dialog.h"
#include "user/escape_poll.h"
#include "user/window_state.h"

namespace user {

namespace {

constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;
constexpr int kHitClient = 1;
constexpr LPARAM kAltContext = 1 << 29;
// The wheel's notches come as presses of buttons 4 (away from the user) and 5.
constexpr int kWheelUp = 4, kWheelDown = 5;
constexpr int kWheelLines = 3;

InputState& keys() { return state().keyboard; }

// A drawing pass polls Escape once for every record it reads. Reading the
// clock or asking the display costs more than the rest of the pass's work
// for a record, so most polls only count: every kPollsPerLook-th one reads
// the clock, shows the drawing when that is due and asks the display when
// kEscapeAskInterval has passed; the polls in between find nothing. A
// display whose input is scripted is asked at every poll, so that a press
// lands on the poll the script names; whether it is, is seen at a look, and
// the first poll after messages were taken looks, since a script's step may
// have changed it.
constexpr unsigned kPollsPerLook = 64;
constexpr auto kEscapeAskInterval = std::chrono::milliseconds(2);

// The count is settled late: quiet polls only lower quietEscapePolls, and the next slow poll adds
// quietGiven + 1. With an unscripted display a look leaves 63 quiet polls, and the 64th finds
// count at the next multiple of 64.
struct EscapePolls {
    unsigned count = 0;       // as of the last poll that did more than count
    unsigned quietGiven = 0;  // quietEscapePolls as that poll left it
    bool scripted = true;     // until the first look
    std::chrono::steady_clock::time_point lastAsk;
};
constinit EscapePolls escapePolls;
constinit unsigned quietEscapePolls = 0;

// lastAsk moves only when the display is asked, so looks that come too soon do not put the next
// question off. The drawing is presented even on a look that asks nothing.
bool escapeLooked() {
    EscapePolls& e = escapePolls;
    display::Backend& b = display::backend();
    const auto now = std::chrono::steady_clock::now();
    presentIfLate(now);
    e.scripted = b.escapeScripted();
    if (!e.scripted && now - e.lastAsk < kEscapeAskInterval) return false;
    e.lastAsk = now;
    return b.escapePressed();
}

// A poll that looks or asks, after the quiet ones before it.
[[gnu::noinline]] bool escapeAsked() {
    EscapePolls& e = escapePolls;
    // The quiet polls given last time are used up by now. count may wrap: 64 divides the range of
    // unsigned, so the phase stays right.
    e.count += e.quietGiven + 1;
    const unsigned phase = e.count % kPollsPerLook;
    const bool pressed =
        phase == 0 ? escapeLooked() : e.scripted && display::backend().escapePressed();
    // A scripted display gets no quiet polls, so its next poll comes here as well. Otherwise phase
    // 0 gives 63, which puts the next call on phase 0 again.
    quietEscapePolls = e.quietGiven = e.scripted ? 0 : kPollsPerLook - 1 - phase;
    return pressed;
}

bool escapePolled() {
    if (quietEscapePolls == 0) return escapeAsked();
    --quietEscapePolls;
    return false;
}

// Any key but Escape.
[[gnu::noinline]] int keyPolled(int key) {
    // Long work polls here: let the user see its progress.
    presentIfDue();
    if (key < 0 || key > 255) return 0;
    return keys().down[key] ? static_cast<int16_t>(0x8000) : 0;
}

// toggled flips on the change from up to down, so a key that repeats while held flips it once.
void setKey(int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    InputState& k = keys();
    if (down && !k.down[vk]) k.toggled[vk] = !k.toggled[vk];
    k.down[vk] = down;
}

// The deepest visible child under a point of `w`'s client area, or `w`.
Window* hitTest(Window* w, int x, int y, POINT screen) {
    // A copy, because WM_NCHITTEST runs a window procedure that may change the list of children.
    const std::vector<HWND> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Window* c = findWindow(*it);
        if (!c || !c->visible || !c->rect.contains(x, y)) continue;
        if (SendMessage(*it, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
            continue;
        if (!(c = findWindow(*it))) continue;
        // A child's rectangle is in its parent's client coordinates, while its own begin inside
        // its border. With left 10 and a border of 1, x 15 becomes 4.
        const int b = borderWidth(*c);
        return hitTest(c, x - c->rect.left - b, y - c->rect.top - b, screen);
    }
    return w;
}

bool insideClient(const Window& w, int x, int y) { return clientArea(w).contains(x, y); }

// Climbs from a child to its top-level window and stops there, so the state of an owner does not
// count.
bool enabledChain(const Window* w) {
    for (; w; w = w->isChild() ? findWindow(w->parent) : nullptr)
        if (!w->enabled()) return false;
    return true;
}

void queueInput(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, uint32_t time, POINT pt) {
    state().input.push_back(MSG{wnd, message, wParam, lParam, time, pt});
}

// Read from the key table and not from the event: trackModifiers has to run first for a press to
// include its own button.
WPARAM mouseKeys() {
    const InputState& down = keys();
    WPARAM k = 0;
    if (down.down[VK_LBUTTON]) k |= MK_LBUTTON;
    if (down.down[0x02]) k |= MK_RBUTTON;
    if (down.down[VK_SHIFT]) k |= MK_SHIFT;
    if (down.down[VK_CONTROL]) k |= MK_CONTROL;
    return k;
}

// 0 for a button other than 1 (left) and 3 (right), which mouseEvent then drops.
UINT buttonMessage(const display::Event& e, bool doubleClick) {
    const bool down = e.type == display::Event::Type::ButtonDown;
    if (e.button == 1)
        return down ? (doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    if (e.button == 3)
        return down ? (doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    return 0;
}

bool isDoubleClick(const Window& target, const display::Event& e, int sx, int sy) {
    // One call per press, as the press is also recorded here. Presses on one spot at 1000, 1300
    // and 1500 ms give single, double, single.
    InputState::Click& lastClick = keys().lastClick;
    const bool candidate = (target.cls->wc.style & CS_DBLCLKS) && lastClick.wnd == target.hwnd &&
                           lastClick.button == e.button &&
                           e.timeMs - lastClick.time <= kDoubleClickMs &&
                           std::abs(sx - lastClick.x) <= kDoubleClickDistance &&
                           std::abs(sy - lastClick.y) <= kDoubleClickDistance;
    // A double click uses up the first click; a third starts afresh.
    lastClick = candidate ? InputState::Click{}
                          : InputState::Click{target.hwnd, e.button, e.timeMs, sx, sy};
    return candidate;
}

}  // namespace

// The next poll brings count to 64, phase 0, and so looks. The quiet counters go to 0 with it,
// else that poll would be answered by the countdown.
void lookAtEscapeNext() {
    escapePolls.count = kPollsPerLook - 1;
    quietEscapePolls = escapePolls.quietGiven = 0;
}

// Taking one off this counter while it is above 0 stands for one poll that found nothing. At 0 the
// poll has to go through GetAsyncKeyState, which settles the count and refills it.
unsigned* escapeQuietPolls() { return &quietEscapePolls; }

void trackModifiers(const display::Event& e) {
    using T = display::Event::Type;
    if (e.type == T::Expose || e.type == T::Configure || e.type == T::Close ||
        e.type == T::EndSession || e.type == T::FocusOut || e.type == T::Minimized ||
        e.type == T::Restored)
        return;
    // Taken from the event's flags, so a Shift let go while another program had the keyboard is
    // put right by the next event that carries them.
    setKey(VK_SHIFT, (e.modifiers & display::kShift) != 0);
    setKey(VK_CONTROL, (e.modifiers & display::kControl) != 0);
    setKey(VK_MENU, (e.modifiers & display::kAlt) != 0);
    if (e.type == T::ButtonDown || e.type == T::ButtonUp) {
        const bool down = e.type == T::ButtonDown;
        if (e.button == 1) setKey(VK_LBUTTON, down);
        if (e.button == 3) setKey(0x02, down);
    }
}

void keyEvent(const display::Event& e) {
    const bool down = e.type == display::Event::Type::KeyDown;
    // Before a target is sought, so the table stays right even when no window takes the key.
    setKey(e.vk, down);
    State& s = state();
    Window* target = findWindow(s.focus);
    if (!target) target = findWindow(s.active);
    if (!target || !enabledChain(target) || !enabledChain(topLevelOf(target))) return;
    const bool alt = (e.modifiers & display::kAlt) != 0;
    // F10 counts as a system key without Alt, but the context bit below is set for Alt alone.
    const bool sys = alt || e.vk == VK_F10;
    const UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = 1;
    if (alt) lParam |= kAltContext;
    // Bits 30 and 31: the key was down before and is now going up.
    if (!down) lParam |= static_cast<LPARAM>(0xC0000000u);
    // The message has no room for the text, so it waits here under time and key for keyText. Past
    // 64 entries the oldest goes, and keyText then finds nothing for its message.
    if (down && !e.text.empty()) {
        std::deque<InputState::KeyText>& texts = keys().keyTexts;
        texts.push_back({e.timeMs, static_cast<WPARAM>(e.vk), e.text});
        if (texts.size() > 64) texts.pop_front();
    }
    queueInput(target->hwnd, message, static_cast<WPARAM>(e.vk), lParam, e.timeMs, POINT{});
}

// Searches from the newest entry and leaves it in place, so the same message can be asked about
// again.
std::string keyText(const MSG& msg) {
    const std::deque<InputState::KeyText>& texts = keys().keyTexts;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if (it->time == msg.time && it->vk == msg.wParam) return it->text;
    return {};
}

std::string printableText(WPARAM code) {
    std::string text;
    if (code >= 0x20 && code != 0x7F && (code < 0xD800 || code >= 0xE000))
        kernel::utf8::append(text, code);
    return text;
}

// The cast brings back the sign: a turn of -120 gives -3 lines. Part of a line is cut off towards
// zero, so 60 gives 1.
int wheelLines(WPARAM turn) { return static_cast<int16_t>(turn) * kWheelLines / WHEEL_DELTA; }

void mouseEvent(const display::Event& e) {
    using T = display::Event::Type;
    Window* top = topLevelOfNative(e.window);
    if (!top) return;
    const int sx = top->rect.left + e.x, sy = top->rect.top + e.y;
    const POINT screenPt{static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
    State& s = state();
    s.pointerTop = top->hwnd;

    // A capture window gets the event wherever the pointer is: hit test, enabled checks, menu bar,
    // activation and WM_SETCURSOR are all passed over.
    Window* target = findWindow(s.capture);
    if (!target) {
        if (!top->enabled()) return;
        const int bar = menuBarHeight(*top);
        if (bar && e.y >= 0 && e.y < bar) {
            // The window's default procedure opens the menu from this message.
            if (e.type == T::ButtonDown && e.button == 1)
                queueInput(top->hwnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(sx, sy), e.timeMs,
                           screenPt);
            else
                SendMessage(top->hwnd, WM_SETCURSOR, top->hwnd, MAKELPARAM(HTMENU, WM_MOUSEMOVE));
            return;
        }
        // The client area starts below the menu bar: with a bar of 20, an event at y 50 is at 30.
        const int cx = e.x, cy = e.y - bar;
        target = hitTest(top, cx, cy, screenPt);
        if (!enabledChain(target)) return;
        POINT c{static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
        ScreenToClient(target->hwnd, &c);
        // hitTest accepts a child's whole rectangle, so a point on its border gets this far and is
        // dropped here.
        if (!insideClient(*target, c.x, c.y)) return;
        const bool wheel = e.button == kWheelUp || e.button == kWheelDown;
        // Turning the wheel over a window does not activate it.
        if (e.type == T::ButtonDown && !wheel && s.active != top->hwnd) activate(top->hwnd);
        const HWND hit = target->hwnd;
        const UINT mouseMsg = e.type == T::Motion ? WM_MOUSEMOVE : buttonMessage(e, false);
        SendMessage(hit, WM_SETCURSOR, hit, MAKELPARAM(kHitClient, mouseMsg));
        // WM_SETCURSOR ran the window's procedure, which may have destroyed the window.
        target = findWindow(hit);
        if (!target) return;
    }
    // A notch is a press and a release; the press makes the message and the release is dropped.
    // The position stays in screen coordinates, unlike that of the button and move messages below.
    if (e.button == kWheelUp || e.button == kWheelDown) {
        if (e.type == T::ButtonDown)
            queueInput(target->hwnd, WM_MOUSEWHEEL,
                       static_cast<WPARAM>(e.button == kWheelUp ? WHEEL_DELTA : -WHEEL_DELTA),
                       MAKELPARAM(sx, sy), e.timeMs, screenPt);
        return;
    }
    POINT client = screenPt;
    ScreenToClient(target->hwnd, &client);
    UINT message = WM_MOUSEMOVE;
    if (e.type != T::Motion) {
        const bool dbl = e.type == T::ButtonDown && isDoubleClick(*target, e, sx, sy);
        message = buttonMessage(e, dbl);
        if (!message) return;
    }
    queueInput(target->hwnd, message, mouseKeys(), MAKELPARAM(client.x, client.y), e.timeMs,
               screenPt);
}

void activate(HWND topLevel) {
    State& s = state();
    Window* w = findWindow(topLevel);
    if (!w || w->isChild() || s.active == topLevel) return;
    const HWND old = s.active;
    // Set before any message goes out: a handler that calls SetFocus in this window then finds it
    // active and does not start a second activation.
    s.active = topLevel;
    if (findWindow(old)) SendMessage(old, WM_ACTIVATE, 0, topLevel);
    // Looked up again, as the old window's WM_ACTIVATE handler may have destroyed this one.
    if ((w = findWindow(topLevel)) && w->top) display::backend().focus(w->top->native);
    SendMessage(topLevel, WM_ACTIVATE, 1, old);
}

// Drops the handles that point at a window on its way out or, for focus and capture, at one inside
// it. No focus or activation message is sent.
void windowGoing(HWND wnd) {
    State& s = state();
    if (isWithin(s.focus, wnd)) s.focus = 0;
    if (isWithin(s.capture, wnd)) ReleaseCapture();
    if (s.active == wnd) s.active = 0;
    if (keys().lastClick.wnd == wnd) keys().lastClick = {};
}

}  // namespace user

using namespace user;

BOOL EnableWindow(HWND wnd, BOOL enable) {
    Window* w = findWindow(wnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = !w->enabled();
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // Nothing changed, so no WM_ENABLE: enabling an enabled window compares 0 with 0.
    if (wasDisabled == !enable) return wasDisabled;
    if (!enable) {
        State& s = state();
        // A disabled window must not keep the keyboard, nor may a child of it, so the focus goes
        // to no window before WM_ENABLE is sent.
        if (isWithin(s.focus, wnd)) SetFocus(0);
        if (s.capture == wnd) ReleaseCapture();
    }
    SendMessage(wnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND wnd) {
    Window* w = findWindow(wnd);
    return w && w->enabled();
}

HWND SetFocus(HWND wnd) {
    State& s = state();
    Window* w = findWindow(wnd);
    if (wnd && !w) return 0;
    if (w) {
        Window* top = topLevelOf(w);
        // Activation comes first and sends messages, so the window is checked again below, and the
        // old focus is read only after that since a handler may have moved it.
        if (top && s.active != top->hwnd) activate(top->hwnd);
        if (!findWindow(wnd)) return 0;
    }
    const HWND old = s.focus;
    if (old == wnd) return old;
    s.focus = wnd;
    if (findWindow(old)) SendMessage(old, WM_KILLFOCUS, wnd, 0);
    // The WM_KILLFOCUS handler may have set the focus elsewhere; this window is then told nothing.
    // The same test follows WM_SETFOCUS.
    if (wnd && s.focus == wnd) SendMessage(wnd, WM_SETFOCUS, old, 0);
    if (wnd && s.focus == wnd) focusMoved(wnd);
    return old;
}

HWND GetFocus() { return findWindow(state().focus) ? state().focus : 0; }

HWND GetActiveWindow() { return findWindow(state().active) ? state().active : 0; }

HWND SetCapture(HWND wnd) {
    State& s = state();
    Window* w = findWindow(wnd);
    const HWND old = GetCapture();
    // A handle of 0 or of no window leaves the capture as it was; ReleaseCapture is what ends it.
    if (!w) return old;
    s.capture = wnd;
    if (Window* top = topLevelOf(w)) display::backend().grabPointer(top->top->native);
    return old;
}

void ReleaseCapture() {
    State& s = state();
    // Tests the stored handle, not GetCapture, so the pointer grab is lifted even when the window
    // no longer exists.
    if (!s.capture) return;
    s.capture = 0;
    display::backend().ungrabPointer();
}

HWND GetCapture() { return findWindow(state().capture) ? state().capture : 0; }

int GetKeyState(int key) {
    if (key < 0 || key > 255) return 0;
    // The cast makes a held key negative: -32768, or -32767 when it is also toggled.
    int v = keys().down[key] ? static_cast<int16_t>(0x8000) : 0;
    if (keys().toggled[key]) v |= 1;
    return v;
}

int GetAsyncKeyState(int key) {
    // Escape is asked of the display, not read from the key table, so a press can be seen before
    // its event is handled.
    if (key == VK_ESCAPE) return escapePolled() ? static_cast<int16_t>(0x8001) : 0;
    return keyPolled(key);
}
