// The layer's window table: what every HWND is, where it lies, and the
// state of the process's one message queue. Internal to platform/user.
//
// Never hold a Window* across a call into a window procedure: the procedure
// may destroy the window. Look the handle up again afterwards.
#pragma once
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/backend.h"
#include "gdi/pixel_memory.h"
#include "gdi/surface.h"
#include "user/rect.h"
#include "win16/user.h"

namespace user {

struct WindowClass {
    WNDCLASS wc{};
    std::string name;
    std::string menuName;  // "" for none; "#n" for an integer name
};

// What a top-level window has beyond a child: its display window and back
// buffer. The buffer covers the window's inside, menu bar included.
struct TopLevel {
    display::NativeWindow native = 0;
    gdi::PixelVector pixels;
    gdi::Surface surface;
    Rect damage;  // buffer coordinates, not yet presented
};

enum class ShowState { Normal, Minimized, Maximized };
// Help: the layer's help window, an ordinary window that is never the main one.
enum class WindowKind { Plain, MessageBox, Dialog, Help };

struct Window {
    HWND hwnd = 0;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    std::string text;
    HWND parent = 0;             // children only
    HWND owner = 0;              // top-level windows only
    std::vector<HWND> children;  // bottom to top
    WORD id = 0;
    HMENU menu = 0;
    HINSTANCE instance = 0;
    // Children: the window rectangle in the parent's client coordinates.
    // Top-level windows: the inside (menu bar and client) in screen pixels.
    Rect rect;
    Rect restored;  // the inside before minimising or maximising
    ShowState show = ShowState::Normal;
    bool visible = false;
    bool sizeSent = false;  // the first WM_SIZE/WM_MOVE went out
    bool destroying = false;
    WindowKind kind = WindowKind::Plain;
    // Pending paint, client coordinates.
    Rect update;
    bool erase = false;
    std::vector<uint8_t> extra;
    std::unique_ptr<TopLevel> top;

    bool isChild() const { return (style & WS_CHILD) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
};

// The keyboard and mouse as the input module follows them.
struct InputState {
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    struct Click {
        HWND wnd = 0;
        int button = 0;
        uint32_t time = 0;
        int x = 0, y = 0;
    } lastClick;
    struct KeyText {
        DWORD time;
        WPARAM vk;
        std::string text;
    };
    std::deque<KeyText> keyTexts;  // what recent key presses typed
};

struct ModalRun;

struct State {
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevels;  // creation order
    HWND nextHandle = 0x20;
    HWND mainWindow = 0;
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    HWND pointerTop = 0;  // the top-level window the pointer was last seen over
    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quit = false;
    int quitCode = 0;
    bool inputEnded = false;  // the last wait for input found none
    // Modal windows (message boxes, dialogs), innermost last.
    std::vector<HWND> modal;
    // The modal loops running now (modal.cpp), innermost last.
    std::vector<ModalRun*> modalRuns;
    InputState keyboard;
    // While a menu is tracked it takes the display's keyboard and mouse
    // events before they become messages; true when it took one.
    std::function<bool(const display::Event&)> menuInput;
};

State& state();
Window* findWindow(HWND wnd);
HWND allocateWindowHandle();

// True when `inner` is `outer` or lies inside it (a child, grandchild...).
bool isWithin(HWND inner, HWND outer);

// The top-level window a window belongs to (itself for a top-level one).
Window* topLevelOf(Window* w);
Window* topLevelOfNative(display::NativeWindow native);

// Geometry.
int menuBarHeight(const Window& top);  // 0 for a window without a menu
Rect clientArea(const Window& w);      // client coordinates: (0, 0, width, height)
// Where the client's (0, 0) lies in the top-level's back buffer, and on screen.
POINT clientOriginInBuffer(const Window& w);
POINT clientOriginOnScreen(const Window& w);
// The part of the buffer that drawing into the client may touch: the client
// clipped by every ancestor's client and the buffer.
Rect clientClipInBuffer(const Window& w);
// The window rectangle (border included) in buffer coordinates.
Rect windowRectInBuffer(const Window& w);
bool shownOnScreen(const Window& w);  // it and its ancestors visible, not minimised
int borderWidth(const Window& w);     // 1 for a WS_BORDER child, else 0

// How the window manager is asked to decorate a top-level window of that
// kind and style, and the frame it will get (before it exists).
display::WindowDesc decorationOf(WindowKind kind, DWORD style);
display::FrameExtents expectedFrame(WindowKind kind, DWORD style);

// CreateWindow for windows of the layer's own kinds; only a Plain window
// becomes the main window.
HWND createWindowOf(WindowKind kind, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param);

// An icon's ARGB pixels (cursor.cpp); empty for an icon without a picture.
std::vector<uint32_t> iconImage(HICON icon, int& width, int& height);

// Calls the window procedure; 0 for a window that is gone.
LRESULT callProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Paint bookkeeping (paint.cpp).
void invalidate(Window& w, const Rect& clientRect, bool erase);
void damageBuffer(Window& top, const Rect& bufferRect);
// Re-creates the back buffer for the current inside, keeping the old pixels.
void resizeBackBuffer(Window& top);
void presentDamage();
void presentIfDue();  // at most every ~30 ms during long work
void presentIfLate(std::chrono::steady_clock::time_point now);  // presentIfDue without the count
// The next Escape poll looks at the display (input.cpp): messages are being
// taken, so a script may have changed how Escape is found.
void lookAtEscapeNext();
void drawBorder(Window& w);
HWND nextWindowToPaint();

// Geometry changes (geometry.cpp): applies a new inside of a top-level window
// or rectangle of a child, sends WM_MOVE/WM_SIZE and invalidates what it
// uncovers.
// `fromDisplay`: the display moved it already (Configure).
void applyRect(HWND wnd, const Rect& rect, bool repaint, bool fromDisplay = false);
// WM_SIZE and WM_MOVE for the window as it stands.
void sendSizeAndMove(HWND wnd);
// A top-level window goes to or comes back from its icon: the client area is
// 0 x 0 meanwhile, and the window hears of it through WM_SIZE.
void enterMinimized(Window& w);
void leaveMinimized(Window& w);

// Activation (input.cpp).
void activate(HWND topLevel);
void windowGoing(HWND wnd);  // focus, capture and activation leave a dying window

// Handles one display event (queue.cpp): input becomes queued messages.
void handleEvent(const display::Event& e);

}  // namespace user
