// Typing through the desktop's input method: dead keys, compose sequences
// and input method servers give the characters a key press makes. Without
// any input method the key's own keysym types, as a plain X client's does.
#pragma once
#include <X11/Xlib.h>

#include <map>
#include <string>

namespace display::x11 {

class InputMethod {
public:
    // Opens the input method that $XMODIFIERS names, else the local one
    // (the compose table of the user's UTF-8 locale); none when neither opens.
    explicit InputMethod(Display* display);
    ~InputMethod();
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    bool available() const { return im_ != nullptr; }

    // True when the input method took the event (a dead key, a key of an
    // unfinished sequence): it then gives nothing to the program.
    bool filter(XEvent& event);
    // The window has the keyboard focus, or lost it.
    void focus(Window window, bool in);
    void forget(Window window);

    struct Typed {
        KeySym keysym = NoSymbol;  // NoSymbol when the input method made only text
        std::string text;          // UTF-8; what the press typed
    };
    Typed lookUp(XKeyEvent& press);

private:
    XIC contextFor(Window window);
    static void destroyed(XIM im, XPointer self, XPointer);

    Display* display_;
    XIM im_ = nullptr;
    XIMCallback onDestroy_{};
    std::map<Window, XIC> contexts_;
};

}  // namespace display::x11
