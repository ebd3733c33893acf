// A display without a screen: windows are boxes on a virtual screen, input
// comes from whoever drives the program (the automation script, a test), and
// nothing is ever shown. The windowing layer cannot tell it from a real
// display.
//
// Driving it:
//   - setInputProvider(f): nextEvent(true) calls f whenever its queue is
//     empty. f queues events with pointer()/key()/userResize()/... and
//     returns true, or returns false when there is no more input; nextEvent
//     then returns std::nullopt (now and from then on) and the layer ends the
//     program. f may also return true without queueing anything (it only
//     inspected state); it is then called again.
//   - setEscapeProvider(f): escapePressed() returns f(). Without one it
//     takes an Escape key press out of the queue, if there is one.
//   - The virtual clock (timeMs) advances 10 ms for each queued event and
//     1000 ms before each call of the input provider: events queued in one
//     provider call are close together (a double click), events of separate
//     calls are not.
//
// Geometry: every window but a popup gets a fixed frame (frameExtents): 4
// pixels left, right and bottom, 22 on top (4 + an 18-pixel caption), at
// 96 dpi and in proportion on screens of other logical resolutions. Popups
// have none. The last window created or raised (shown) is on top, popups
// above all others.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "display/backend.h"

namespace display {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(ScreenInfo screen = {});

    // Before any window exists.
    void setScreen(const ScreenInfo& screen) { screen_ = screen; }
    // The first main window the program leaves the size of opens at `size`.
    void setMainWindowSize(WindowSize size) { mainSize_ = size; }

    // --- Backend ---
    ScreenInfo screen() const override { return screen_; }
    NativeWindow create(const WindowDesc& desc) override;
    void destroy(NativeWindow window) override;
    void show(NativeWindow window, bool visible) override;
    void minimize(NativeWindow window) override;
    void setTitle(NativeWindow window, const std::string& title) override;
    void setGeometry(NativeWindow window, const Box& inside) override;
    FrameExtents frameExtents(NativeWindow window) override;
    void focus(NativeWindow window) override;
    std::optional<WindowSize> mainWindowSize() override { return std::exchange(mainSize_, {}); }
    void present(NativeWindow, const uint32_t*, int, int, int, const Box&) override {}
    std::optional<Event> nextEvent(bool wait) override;
    bool escapePressed() override;
    // Its input is all scripted; with none queued and no provider there is
    // nothing to find, and it may be asked as rarely as a real display.
    bool escapeScripted() const override { return escape_ != nullptr || !events_.empty(); }
    void setCursor(NativeWindow window, Cursor cursor) override;
    void grabPointer(NativeWindow window) override { grab_ = window; }
    void ungrabPointer() override { grab_ = 0; }
    void clipboardOffer(const ClipboardPicture& picture) override {
        clipboard_ = picture;
        clipboardText_.reset();
    }
    void clipboardClear() override {
        clipboard_.reset();
        clipboardText_.reset();
    }
    void clipboardOfferText(const std::string& text) override {
        clipboardText_ = text;
        clipboard_.reset();
    }
    std::optional<std::string> clipboardFetchText() override { return clipboardText_; }
    bool clipboardHasPicture() override { return clipboard_.has_value(); }
    std::optional<ClipboardPicture> clipboardFetch() override { return clipboard_; }
    uint32_t timeMs() override { return clock_; }

    // --- Driver ---
    void setInputProvider(std::function<bool()> provider) { input_ = std::move(provider); }
    void setEscapeProvider(std::function<bool()> provider) { escape_ = std::move(provider); }

    // A mouse event (ButtonDown, ButtonUp or Motion) at a screen point. When
    // it is taken from the queue it goes to the window holding the pointer
    // grab, else to the topmost visible window whose inside contains the
    // point (dropped when there is none), in that window's coordinates; so a
    // drag queued in one go follows a grab the program takes on the way.
    // `button`: 1 left, 2 middle, 3 right (0 for Motion).
    void pointer(Event::Type type, int screenX, int screenY, int button, unsigned modifiers);
    // A key event for the focused window (else the topmost visible
    // non-popup window). `vk` is the virtual-key code, `text` what the key
    // types (e.g. "a", or "" for F1).
    void key(bool down, int vk, std::string text, unsigned modifiers);
    // The window manager resized or moved a window; queues Configure.
    void userResize(NativeWindow window, int insideWidth, int insideHeight);
    void userMove(NativeWindow window, int frameX, int frameY);
    // The user asked the window manager to close the window; queues Close.
    void requestClose(NativeWindow window);
    // The session ends; queues one EndSession (for the oldest window).
    void endSession();
    // Queues any event as it stands.
    void queue(Event event);

    // --- Queries ---
    struct WindowState {
        WindowDesc desc;  // desc.inside follows every change of geometry
        bool visible = false;
        Cursor cursor = Cursor::Arrow;
    };
    // nullptr for an unknown or destroyed window.
    const WindowState* window(NativeWindow window) const;
    Box inside(NativeWindow window) const;
    Cursor cursor(NativeWindow window) const;
    // Visible windows, bottom to top.
    std::vector<NativeWindow> stacking() const;
    NativeWindow windowAt(int screenX, int screenY) const;
    NativeWindow focused() const { return focus_; }
    NativeWindow grabbed() const { return grab_; }
    bool inputEnded() const { return ended_; }
    std::optional<ClipboardPicture> clipboardContent() const { return clipboard_; }
    // Another program puts a picture on the clipboard.
    void clipboardSetForeign(ClipboardPicture picture) { clipboard_ = std::move(picture); }

    // At 96 dpi; the frame grows with the screen's logical resolution.
    static constexpr FrameExtents kFrame{4, 4, 22, 4};
    // The frame of a window that is not a popup, on this screen.
    static FrameExtents frame();

private:
    struct Queued {
        Event event;
        bool atScreenPoint = false;  // a pointer event, x and y on the screen
    };
    void raise(NativeWindow window);
    bool resolvePointer(Event& e) const;

    ScreenInfo screen_;
    std::optional<WindowSize> mainSize_;
    std::map<NativeWindow, WindowState> windows_;
    std::vector<NativeWindow> order_;  // bottom to top, all windows
    NativeWindow next_ = 1;
    NativeWindow focus_ = 0;
    NativeWindow grab_ = 0;
    std::deque<Queued> events_;
    std::function<bool()> input_;
    std::function<bool()> escape_;
    std::optional<ClipboardPicture> clipboard_;
    std::optional<std::string> clipboardText_;
    uint32_t clock_ = 0;
    bool ended_ = false;
};

}  // namespace display
