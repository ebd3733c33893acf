/*
 * Opens an X input method under a temporary UTF-8 locale and keeps one input context per window,
 * made on demand. An event goes through filter first; a key press that filter lets through goes to
 * lookUp, which turns it into a keysym and UTF-8 text. The methods share im_ and the map of
 * contexts, and while im_ is null lookUp falls back to the plain keysym. The destroy callback
 * clears both, so later calls do not touch contexts that died with their server.
 */
#include "display/x11/input_method.h"

#include <X11/Xutil.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <vector>

namespace display::x11 {

namespace {

// An input method keeps the locale it was opened in, so the program's own
// locale is put back at once; a UTF-8 one makes its compose table the
// user's.
class Utf8CharacterLocale {
public:
    Utf8CharacterLocale() {
        // Copied, because the next setlocale call may overwrite the string this pointer names.
        if (const char* now = std::setlocale(LC_CTYPE, nullptr)) saved_ = now;
        if (!std::setlocale(LC_CTYPE, "") || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
            std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    ~Utf8CharacterLocale() { std::setlocale(LC_CTYPE, saved_.empty() ? "C" : saved_.c_str()); }
    Utf8CharacterLocale(const Utf8CharacterLocale&) = delete;
    Utf8CharacterLocale& operator=(const Utf8CharacterLocale&) = delete;

private:
    std::string saved_;
};

}  // namespace

InputMethod::InputMethod(Display* display) : display_(display) {
    const Utf8CharacterLocale utf8;
    if (!XSupportsLocale()) return;
    // The server $XMODIFIERS names may not run; the local method then
    // still composes.
    for (const char* modifiers : {"", "@im=none"}) {
        // The modifiers have to be set before XOpenIM, which reads them, together with the locale,
        // as it opens.
        if (!XSetLocaleModifiers(modifiers)) continue;
        if ((im_ = XOpenIM(display_, nullptr, nullptr, nullptr))) break;
    }
    if (!im_) return;
    // The callback finds the object again through `this`, so the object must not move while the
    // method is open.
    onDestroy_ = {reinterpret_cast<XPointer>(this), &InputMethod::destroyed};
    XSetIMValues(im_, XNDestroyCallback, &onDestroy_, nullptr);
}

InputMethod::~InputMethod() {
    if (!im_) return;
    // Contexts belong to the open method and have to go before it is closed.
    for (auto& [window, context] : contexts_) XDestroyIC(context);
    XCloseIM(im_);
}

// The server went away: its contexts went with it.
void InputMethod::destroyed(XIM, XPointer self, XPointer) {
    auto* method = reinterpret_cast<InputMethod*>(self);
    // Xlib forbids closing a method after this callback. With im_ null the destructor and forget
    // leave out their Xlib calls.
    method->im_ = nullptr;
    method->contexts_.clear();
}

XIC InputMethod::contextFor(Window window) {
    if (!im_) return nullptr;
    if (auto it = contexts_.find(window); it != contexts_.end()) return it->second;
    XIC context = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                            window, XNFocusWindow, window, nullptr);
    if (!context) return nullptr;
    // The events the method needs beside the window's own.
    unsigned long wanted = 0;
    XGetICValues(context, XNFilterEvents, &wanted, nullptr);
    XWindowAttributes attributes;
    // XSelectInput replaces the client's whole mask, so the method's events are added to those the
    // window has already selected.
    if (wanted && XGetWindowAttributes(display_, window, &attributes))
        XSelectInput(display_, window, attributes.your_event_mask | static_cast<long>(wanted));
    contexts_[window] = context;
    return context;
}

bool InputMethod::filter(XEvent& event) {
    if (!im_) return false;
    // A window's context exists from its first focus or key on.
    if (event.type == KeyPress || event.type == FocusIn) contextFor(event.xany.window);
    // None makes Xlib go by the event's own window.
    return XFilterEvent(&event, None) == True;
}

void InputMethod::focus(Window window, bool in) {
    // Losing the focus only looks for an existing context; none is made just to be unfocused.
    XIC context = in ? contextFor(window) : nullptr;
    if (!in) {
        auto it = contexts_.find(window);
        if (it != contexts_.end()) context = it->second;
    }
    if (!context) return;
    if (in)
        XSetICFocus(context);
    else
        XUnsetICFocus(context);
}

void InputMethod::forget(Window window) {
    auto it = contexts_.find(window);
    if (it == contexts_.end()) return;
    if (im_) XDestroyIC(it->second);
    contexts_.erase(it);
}

InputMethod::Typed InputMethod::lookUp(XKeyEvent& press) {
    Typed typed;
    if (XIC context = contextFor(press.window)) {
        std::vector<char> bytes(64);
        Status status = 0;
        int n = Xutf8LookupString(context, &press, bytes.data(), static_cast<int>(bytes.size()),
                                  &typed.keysym, &status);
        // On overflow n is the size needed and the buffer holds nothing of use: a phrase of 90
        // bytes gets a buffer of 91 and a second call.
        if (status == XBufferOverflow) {
            bytes.resize(static_cast<size_t>(n) + 1);
            n = Xutf8LookupString(context, &press, bytes.data(), static_cast<int>(bytes.size()),
                                  &typed.keysym, &status);
        }
        // The keysym means something only with these two statuses; text alone must not carry a
        // stray one.
        if (status != XLookupKeySym && status != XLookupBoth) typed.keysym = NoSymbol;
        if ((status == XLookupChars || status == XLookupBoth) && n > 0)
            typed.text.assign(bytes.data(), static_cast<size_t>(n));
        return typed;
    }
    char bytes[32];
    // The text stays empty here, so typedText makes it from the keysym.
    XLookupString(&press, bytes, sizeof bytes, &typed.keysym, nullptr);
    return typed;
}

}  // namespace display::x11
