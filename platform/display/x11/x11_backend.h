// The display backend for people: one X top-level window per top-level
// window of the layer, decorated by the window manager (popup menus are
// override-redirect and grab the pointer and keyboard while mapped), input
// through keysyms and the input method, back buffers shown with MIT-SHM where the server offers
// it, the CLIPBOARD selection for pictures. Works without a window manager.
#pragma once
#include "display/x11/layer_events.h"

#include <X11/Xlib.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "display/x11/atoms.h"
#include "display/x11/clipboard.h"
#include "display/x11/input_method.h"
#include "display/x11/presenter.h"
#include "gdi/surface.h"

namespace display::x11 {

class X11Backend final : public Backend {
public:
    // nullptr when the display cannot be opened; nullptr names $DISPLAY.
    static std::unique_ptr<X11Backend> open(const char* displayName);
    ~X11Backend() override;

    // Before the program ends: a clipboard manager, if one runs, takes the
    // picture over so it outlives us.
    void handOverClipboard();
    // The screen as GDI describes the display.
    gdi::DeviceMetrics metrics() const;

    ScreenInfo screen() const override { return screen_; }
    NativeWindow create(const WindowDesc& desc) override;
    void destroy(NativeWindow window) override;
    void show(NativeWindow window, bool visible) override;
    void minimize(NativeWindow window) override;
    void setTitle(NativeWindow window, const std::string& title) override;
    void setGeometry(NativeWindow window, const Box& inside) override;
    FrameExtents frameExtents(NativeWindow window) override;
    FrameExtents expectedFrame(const WindowDesc& desc) override;
    void focus(NativeWindow window) override;
    void setModal(NativeWindow window, bool modal) override;
    int otherMainWindows() override;
    void present(NativeWindow window, const uint32_t* pixels, int stride, int width, int height,
                 const Box& damage) override;
    std::optional<Event> nextEvent(bool wait) override;
    bool escapePressed() override;
    void setCursor(NativeWindow window, Cursor cursor) override;
    void grabPointer(NativeWindow window) override;
    void ungrabPointer() override;
    void clipboardOffer(const ClipboardPicture& picture) override;
    void clipboardClear() override;
    bool clipboardHasPicture() override;
    std::optional<ClipboardPicture> clipboardFetch() override;
    void clipboardOfferText(const std::string& text) override;
    std::optional<std::string> clipboardFetchText() override;
    uint32_t timeMs() override;

private:
    struct WindowState {
        WindowDesc desc;  // desc.inside follows the window's geometry
        bool mapped = false;
        bool withdrawing = false;  // the program unmaps it, not the window manager
        bool iconified = false;
        FrameExtents frame;
        std::optional<Box> exposed;  // Expose areas not yet reported
        std::unique_ptr<Presenter> presenter;
    };

    explicit X11Backend(Display* display);

    WindowState* find(NativeWindow window);
    void setManagedHints(Window window, const WindowDesc& desc);
    void setDialogHints(Window window, const WindowDesc& desc);
    void setSizeHints(Window window, const WindowDesc& desc);
    void setIcon(Window window, const WindowDesc& desc);
    void askWindowManager(Window window, Atom message, long first = 0, long second = 0);
    void requestFrameExtents(Window window);
    void readFrameExtents(Window window, WindowState& state);
    void giveFocus(Window window);
    void grabForPopup(Window popup);
    void releasePopupGrab(Window popup);
    void readKeyboardMapping();
    void readServerTime();

    // One X event into the queue of layer events (some give none).
    void translate(XEvent& event);
    void keyEvent(const XKeyEvent& event, bool press);
    void pointerEvent(Event e, int x, int y, unsigned state, Time time);
    void configured(Window window, WindowState& state, int width, int height);
    unsigned modifiersOf(unsigned state) const;
    void noteTime(Time time);
    Time lastTime() const { return lastTime_; }
    void push(Event event);

    Display* display_;
    int screenNumber_;
    Window root_;
    Atoms atoms_;
    ScreenInfo screen_;
    GC gc_;
    ::Cursor arrow_, watch_;
    Window selectionWindow_;
    std::unique_ptr<SelectionClipboard> clipboard_;
    std::unique_ptr<InputMethod> inputMethod_;
    bool shm_ = true;
    bool windowManagerFrames_ = false;  // it answers _NET_REQUEST_FRAME_EXTENTS

    std::map<Window, WindowState> windows_;
    std::vector<Window> created_;  // creation order
    // The frames seen so far by kind of decoration (frameKind), and the last one.
    std::map<int, FrameExtents> knownFrames_;
    std::optional<FrameExtents> lastFrame_;
    Window wantFocus_ = None;
    Window popupGrab_ = None;
    Window pointerGrab_ = None;
    unsigned altMask_ = Mod1Mask;
    std::vector<unsigned char> escapeKeys_;  // keycodes that type Escape
    std::chrono::steady_clock::time_point lastEscapeCheck_;

    std::deque<Event> queue_;
    unsigned turn_ = 0;
    bool endReported_ = false;
    Time lastTime_ = CurrentTime;
    std::chrono::steady_clock::time_point lastTimeSeen_;
};

}  // namespace display::x11
