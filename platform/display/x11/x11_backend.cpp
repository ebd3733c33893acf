// Sections: opening the display · windows · showing pixels · events ·
// keyboard · pointer and cursors · clipboard · time.
#include "display/x11/x11_backend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <utility>

#include "display/icon_sizes.h"
#include "display/x11/event_wait.h"
#include "display/x11/input_method.h"
#include "display/x11/keymap.h"
#include "display/x11/other_instances.h"
#include "display/x11/x_errors.h"
#include "display/x11/x_property.h"
#include "gdi/surface.h"
#include "kernel/utf8.h"
#include "win16/user.h"

namespace display::x11 {

namespace {

using namespace std::chrono_literals;

// create selects this set for each window, and translate depends on it: StructureNotifyMask brings
// the map, unmap, configure and reparent events, PropertyChangeMask the frame extents that the
// window manager writes.
constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                               ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                               FocusChangeMask | PropertyChangeMask;
constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
// Creating a window may block for this long; extents that arrive later are still picked up by
// translate.
constexpr auto kFrameExtentsWait = 200ms;
constexpr auto kEscapeCheckInterval = 10ms;

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// pass for ASCII.
bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Xft.dpi from the server's resource database, as desktops set it for
// every program; 0 when it is not set.
int resourceDpi(Display* display) {
    // This string belongs to Xlib and is not freed.
    const char* resources = XResourceManagerString(display);
    if (!resources) return 0;
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (!db) return 0;
    char* type = nullptr;
    XrmValue value{};
    int dpi = 0;
    // value.addr points into the database, so the number is taken before the database is
    // destroyed. "95.8" gives 96, and text that is no number gives 0, the same as not set.
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = static_cast<int>(std::lround(std::atof(value.addr)));
    XrmDestroyDatabase(db);
    return dpi;
}

bool contains(const std::vector<Atom>& atoms, Atom a) {
    return std::find(atoms.begin(), atoms.end(), a) != atoms.end();
}

// A property that is absent or of another type or format gives an empty list, so callers need no
// error case.
std::vector<Atom> rootAtoms(Display* display, Window root, Atom property) {
    const auto p = readProperty(display, root, property, false);
    if (!p || p->type != XA_ATOM || p->format != 32) return {};
    return {p->items.begin(), p->items.end()};
}

// The smallest box around both, which may take in area that neither covers: {0,0,10,10} and
// {20,5,10,10} give {0,0,30,15}.
Box unite(const Box& a, const Box& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Window managers decorate by these: a dialog has no handle to size it by,
// and one without a caption no title bar.
int frameKind(const WindowDesc& desc) {
    // The result is the key of knownFrames_: 0 for anything but a dialog, 1 for a dialog with a
    // caption, 2 for one without.
    if (!desc.dialog) return 0;
    return desc.caption ? 1 : 2;
}

bool sameBox(const Box& a, const Box& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// ---- Opening the display ----

std::unique_ptr<X11Backend> X11Backend::open(const char* displayName) {
    // The constructor needs a live connection, so failure ends here; main turns the null into its
    // message and an exit status of 1.
    Display* display = XOpenDisplay(displayName);
    if (!display) return nullptr;
    return std::unique_ptr<X11Backend>(new X11Backend(display));
}

// The order of steps counts: metrics() needs screen_, the clipboard needs its window and the
// metrics, and readServerTime needs the selection window with its event mask.
X11Backend::X11Backend(Display* display)
    : display_(display),
      screenNumber_(DefaultScreen(display)),
      root_(RootWindow(display, screenNumber_)),
      atoms_(display) {
    installErrorHandlers(display_);
    screen_ = {DisplayWidth(display_, screenNumber_), DisplayHeight(display_, screenNumber_),
               DisplayWidthMM(display_, screenNumber_), DisplayHeightMM(display_, screenNumber_),
               resourceDpi(display_)};
    gc_ = XCreateGC(display_, root_, 0, nullptr);
    arrow_ = XCreateFontCursor(display_, XC_left_ptr);
    watch_ = XCreateFontCursor(display_, XC_watch);
    // Held keys repeat as presses alone, as the layer expects.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    readKeyboardMapping();
    inputMethod_ = std::make_unique<InputMethod>(display_);

    XSetWindowAttributes attributes{};
    // Without this mask the append in readServerTime would bring no event back.
    attributes.event_mask = PropertyChangeMask;
    // A window that is never mapped: it serves as the clipboard's window and as the place for the
    // timestamp property, so neither depends on a program window being open.
    selectionWindow_ = XCreateWindow(display_, root_, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                     CopyFromParent, CWEventMask, &attributes);
    clipboard_ = std::make_unique<SelectionClipboard>(display_, atoms_, selectionWindow_, metrics());

    // Asked once at start. Where the manager does not announce this request, create would
    // otherwise wait out the full frame timeout for each window.
    windowManagerFrames_ =
        contains(rootAtoms(display_, root_, atoms_.netSupported), atoms_.netRequestFrameExtents);
    // Gives timeMs a starting point even if the server's timestamp does not arrive.
    lastTimeSeen_ = std::chrono::steady_clock::now();
    readServerTime();
}

// A zero-length append changes nothing but is stamped with the server's
// time: clock and clipboard ownership start from a real timestamp.
void X11Backend::readServerTime() {
    XChangeProperty(display_, selectionWindow_, atoms_.transferProperty, XA_STRING, 8,
                    PropModeAppend, nullptr, 0);
    XEvent stamp;
    // The wait picks out just this event and leaves others queued. After a second without it the
    // program goes on and later events set the clock.
    if (takeEvent(
            display_, stamp,
            [this](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == selectionWindow_;
            },
            Clock::now() + 1s))
        noteTime(stamp.xproperty.time);
}

gdi::DeviceMetrics X11Backend::metrics() const { return deviceMetrics(screen_); }

// Runs after the connection's loss too: Xlib then only frees its memory.
X11Backend::~X11Backend() {
    // The clipboard goes while its window and the connection still exist.
    clipboard_.reset();
    for (auto& [window, state] : windows_) {
        // The presenter draws into the window, so it is dropped before the window.
        state.presenter.reset();
        XDestroyWindow(display_, window);
    }
    XDestroyWindow(display_, selectionWindow_);
    // Closing the input method uses the display, so this has to come before XCloseDisplay.
    inputMethod_.reset();
    XFreeCursor(display_, arrow_);
    XFreeCursor(display_, watch_);
    XFreeGC(display_, gc_);
    XCloseDisplay(display_);
}

// ---- Windows ----

X11Backend::WindowState* X11Backend::find(NativeWindow window) {
    // Null for a window not made here or already destroyed; destroy, show, focus and others then
    // do nothing.
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

// Makes the window, records its state, then sets the properties a window manager reads when the
// window is mapped. The window stays invisible until show. 0 means the connection is gone.
NativeWindow X11Backend::create(const WindowDesc& desc) {
    if (connectionLost()) return 0;
    XSetWindowAttributes a{};
    // With no background the server does not clear exposed parts first, which would show as
    // flicker.
    a.background_pixmap = None;  // the back buffer paints everything
    a.border_pixel = 0;
    // On a resize the server keeps the old pixels at the top left instead of discarding them all.
    a.bit_gravity = NorthWestGravity;
    a.event_mask = kWindowEvents;
    // The window manager leaves an override-redirect window alone, which is why popups get no
    // managed hints, frame or focus request.
    a.override_redirect = desc.popup ? True : False;
    a.save_under = desc.popup ? True : False;
    const unsigned long mask = CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask |
                               CWOverrideRedirect | CWSaveUnder;
    // X refuses a window of zero width or height, hence the minimum of 1.
    const Window w = XCreateWindow(display_, root_, desc.inside.x, desc.inside.y,
                                   std::max(1, desc.inside.width), std::max(1, desc.inside.height),
                                   0, CopyFromParent, InputOutput, CopyFromParent, mask, &a);
    // Entered before the calls below, because setTitle looks the state up and requestFrameExtents
    // expects to find it.
    WindowState& state = windows_[w];
    state.desc = desc;
    created_.push_back(w);

    // countOtherMainWindows recognises other copies by this class together with the normal window
    // type set below; a change here has to be made there too.
    XClassHint cls{const_cast<char*>("gazmor"), const_cast<char*>("gazmor")};
    XSetClassHint(display_, w, &cls);
    setTitle(static_cast<NativeWindow>(w), desc.title);
    const Atom type = desc.popup    ? atoms_.netWmWindowTypePopupMenu
                      : desc.dialog ? atoms_.netWmWindowTypeDialog
                                    : atoms_.netWmWindowTypeNormal;
    XChangeProperty(display_, w, atoms_.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (!desc.popup) {
        setManagedHints(w, desc);
        if (desc.dialog) setDialogHints(w, desc);
        // Comes after the type and dialog hints, since the manager's answer depends on the
        // decorations they ask for.
        requestFrameExtents(w);
    }
    XFlush(display_);
    return static_cast<NativeWindow>(w);
}

// What the window manager needs of every window it frames: the close
// protocol, input and initial state, size, who runs it, and the icon.
void X11Backend::setManagedHints(Window w, const WindowDesc& desc) {
    // With this protocol the manager sends a message that translate turns into Close; without it,
    // closing the window would typically cut the whole connection.
    Atom protocols[] = {atoms_.wmDeleteWindow};
    XSetWMProtocols(display_, w, protocols, 1);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display_, w, &hints);
    setSizeHints(w, desc);
    // A long, because Xlib reads items of format 32 as longs even where those have 64 bits.
    const long pid = getpid();
    XChangeProperty(display_, w, atoms_.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // Zero-filled and passed one byte short, so that a truncated name still ends in a zero. The
    // process id means something only together with the machine it belongs to.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        char* names[] = {host};
        XTextProperty text;
        if (XStringListToTextProperty(names, 1, &text)) {
            XSetWMClientMachine(display_, w, &text);
            // Xlib allocated the converted text; the caller frees it.
            XFree(text.value);
        }
    }
    setIcon(w, desc);
}

// A dialog or message box: transient for its owner, so that it stays above
// it and goes with it; it moves and closes, but neither sizes nor minimises
// nor maximises (a window manager that minimised it would take its owner
// along).
void X11Backend::setDialogHints(Window w, const WindowDesc& desc) {
    if (desc.owner) XSetTransientForHint(display_, w, desc.owner);
    constexpr long kFunctions = 1, kDecorations = 2, kMove = 4, kClose = 32;
    constexpr long kBorder = 2, kTitle = 8, kMenu = 16;
    // The items are flags, functions, decorations, input mode and status. With a caption they come
    // to 3, 36 and 26; without one the decorations are just the border, 2. Functions not listed
    // are withheld.
    const long hints[5] = {kFunctions | kDecorations, kMove | kClose,
                           kBorder | (desc.caption ? kTitle | kMenu : 0), 0, 0};
    XChangeProperty(display_, w, atoms_.motifWmHints, atoms_.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    const Atom skipTaskbar = atoms_.netWmStateSkipTaskbar;
    // This replaces the whole state list, so setModal has to put the taskbar entry in again when
    // it rewrites the property.
    XChangeProperty(display_, w, atoms_.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&skipTaskbar), 1);
}

// Takes one of two ways: before mapping the program writes the state property itself, and the
// manager reads it when the window appears; after that it can only send a request.
void X11Backend::setModal(NativeWindow window, bool modal) {
    WindowState* state = find(window);
    if (!state || state->desc.popup || connectionLost()) return;
    if (state->mapped) {
        // A mapped window's state is the window manager's to change.
        constexpr long kRemove = 0, kAdd = 1;
        askWindowManager(window, atoms_.netWmState, modal ? kAdd : kRemove,
                         static_cast<long>(atoms_.netWmStateModal));
    } else {
        // The property is replaced as a whole, so the list is rebuilt from the description. An
        // empty list clears it.
        std::vector<Atom> states;
        if (state->desc.dialog) states.push_back(atoms_.netWmStateSkipTaskbar);
        if (modal) states.push_back(atoms_.netWmStateModal);
        XChangeProperty(display_, window, atoms_.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()),
                        static_cast<int>(states.size()));
    }
    XFlush(display_);
}

void X11Backend::setSizeHints(Window window, const WindowDesc& desc) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    // Static gravity: positions name the inside, whatever frame the window
    // manager adds.
    hints->flags = USPosition | PPosition | USSize | PSize | PWinGravity;
    hints->win_gravity = StaticGravity;
    hints->x = desc.inside.x;
    hints->y = desc.inside.y;
    hints->width = desc.inside.width;
    hints->height = desc.inside.height;
    if (desc.dialog) {
        hints->flags |= PMinSize | PMaxSize;
        // Equal minimum and maximum keep a dialog from being resized: one of 300 x 200 has both
        // limits at 300 x 200.
        hints->min_width = hints->max_width = std::max(1, desc.inside.width);
        hints->min_height = hints->max_height = std::max(1, desc.inside.height);
    }
    XSetWMNormalHints(display_, window, hints);
    XFree(hints);
}

// The icon at the sizes panels, task switchers and title bars pick from.
void X11Backend::setIcon(Window window, const WindowDesc& desc) {
    // Widened before multiplying, so the product is not computed in int.
    const size_t pixels = static_cast<size_t>(desc.iconWidth) * desc.iconHeight;
    // scaleIcon gets a bare pointer, so a description with fewer pixels than its size claims is
    // refused here; 32 x 32 needs 1024.
    if (pixels == 0 || desc.icon.size() < pixels) return;
    // Format 32 data travels as longs through Xlib.
    std::vector<long> data;
    for (int size : kWindowIconSizes) {
        const std::vector<uint32_t> icon =
            scaleIcon(desc.icon.data(), desc.iconWidth, desc.iconHeight, size);
        // Each size goes in as width, height and then its pixels, one after the other: a 16 x 16
        // icon would take 2 + 256 = 258 items.
        data.push_back(size);
        data.push_back(size);
        data.insert(data.end(), icon.begin(), icon.end());
    }
    XChangeProperty(display_, window, atoms_.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

// A request about `window` to the window manager: a client message to the root.
void X11Backend::askWindowManager(Window window, Atom message, long first, long second) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = message;
    request.xclient.format = 32;
    request.xclient.data.l[0] = first;
    request.xclient.data.l[1] = second;
    // The manager listens for substructure redirection on the root, so this mask is what makes the
    // message reach it.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
}

void X11Backend::requestFrameExtents(Window window) {
    // Without such a manager nobody would answer; the frame then stays as the description's
    // default state has it.
    if (!windowManagerFrames_) return;
    askWindowManager(window, atoms_.netRequestFrameExtents);
    // The layer places the window by its frame right after creating it.
    XEvent answer;
    if (takeEvent(
            display_, answer,
            [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == window &&
                       e.xproperty.atom == atoms_.netFrameExtents;
            },
            Clock::now() + kFrameExtentsWait)) {
        // The wait has taken the event out of the queue, so translate will not see it and the
        // extents have to be read here. The lookup holds because create entered the window first.
        readFrameExtents(window, windows_.at(window));
    }
}

void X11Backend::readFrameExtents(Window window, WindowState& state) {
    const auto p = readProperty(display_, window, atoms_.netFrameExtents, false);
    // Anything but four cardinals is ignored and the earlier frame stays. The items come as left,
    // right, top, bottom.
    if (!p || p->type != XA_CARDINAL || p->format != 32 || p->items.size() != 4) return;
    const auto side = [&](size_t i) { return static_cast<int>(static_cast<long>(p->items[i])); };
    state.frame = {side(0), side(1), side(2), side(3)};
    // Remembered by kind, so that expectedFrame can answer for a similar window before it exists.
    knownFrames_[frameKind(state.desc)] = state.frame;
    lastFrame_ = state.frame;
}

// Removes every reference this class keeps to the window: grabs, the wanted focus, the presenter,
// the input context, the state, and events not yet handed out.
void X11Backend::destroy(NativeWindow window) {
    WindowState* state = find(window);
    if (!state) return;
    // The popup's grab goes first; otherwise ungrabPointer would hand the pointer back to the
    // popup being destroyed.
    releasePopupGrab(window);
    if (pointerGrab_ == window) ungrabPointer();
    if (wantFocus_ == window) wantFocus_ = None;
    state->presenter.reset();
    // The input context names the window, so it is destroyed before the window is.
    inputMethod_->forget(window);
    if (!connectionLost()) XDestroyWindow(display_, window);
    windows_.erase(window);
    std::erase(created_, static_cast<Window>(window));
    // An event left here would reach the layer with the handle of a window that no longer exists.
    std::erase_if(queue_, [window](const Event& e) { return e.window == window; });
    XFlush(display_);
}

void X11Backend::show(NativeWindow window, bool visible) {
    WindowState* state = find(window);
    if (!state || connectionLost()) return;
    if (visible) {
        // Mapping takes effect later: the focus and a popup's grabs wait for MapNotify in
        // translate.
        XMapRaised(display_, window);
    } else if (state->desc.popup) {
        releasePopupGrab(window);
        // A plain unmap is enough, as no window manager keeps track of a popup.
        XUnmapWindow(display_, window);
    } else {
        // Tells the UnmapNotify to come apart from one caused by the window manager, which
        // translate reports as Minimized.
        state->withdrawing = true;
        XWithdrawWindow(display_, window, screenNumber_);
    }
    XFlush(display_);
}

void X11Backend::minimize(NativeWindow window) {
    if (!find(window) || connectionLost()) return;
    // This is only a request; the layer hears Minimized once the manager has unmapped the window.
    XIconifyWindow(display_, window, screenNumber_);
    XFlush(display_);
}

void X11Backend::setTitle(NativeWindow window, const std::string& title) {
    WindowState* state = find(window);
    if (!state || connectionLost()) return;
    state->desc.title = title;
    // A plain STRING where the bytes are the same in every encoding, so that
    // the oldest window managers read it; UTF-8 otherwise, as _NET_WM_NAME.
    XChangeProperty(display_, window, XA_WM_NAME, isAscii(title) ? XA_STRING : atoms_.utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XChangeProperty(display_, window, atoms_.netWmName, atoms_.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XFlush(display_);
}

int X11Backend::otherMainWindows() {
    return connectionLost() ? 0 : countOtherMainWindows(display_, root_);
}

void X11Backend::setGeometry(NativeWindow window, const Box& inside) {
    WindowState* state = find(window);
    if (!state || connectionLost()) return;
    // Stored at once, so a ConfigureNotify that merely confirms this box raises no event in
    // configured.
    state->desc.inside = inside;
    // The hints go out before the move: a dialog's fixed size limits would otherwise still name
    // the old size.
    if (!state->desc.popup) setSizeHints(window, state->desc);
    XMoveResizeWindow(display_, window, inside.x, inside.y, std::max(1, inside.width),
                      std::max(1, inside.height));
    XFlush(display_);
}

FrameExtents X11Backend::frameExtents(NativeWindow window) {
    if (const WindowState* state = find(window))
        return state->desc.popup ? FrameExtents{} : state->frame;
    // For an unknown window the answer is the frame expected for a default description.
    return expectedFrame(WindowDesc{});
}

// A window yet to be made gets the frame of the last one decorated like it;
// before there was one, the last frame of any kind.
FrameExtents X11Backend::expectedFrame(const WindowDesc& desc) {
    if (desc.popup) return {};
    if (auto it = knownFrames_.find(frameKind(desc)); it != knownFrames_.end()) return it->second;
    return lastFrame_.value_or(FrameExtents{});
}

void X11Backend::focus(NativeWindow window) {
    WindowState* state = find(window);
    if (!state || state->desc.popup) return;
    // X refuses the focus to an unmapped window, so the wish is kept and MapNotify carries it out.
    wantFocus_ = window;
    if (state->mapped) giveFocus(window);
}

void X11Backend::giveFocus(Window window) {
    if (connectionLost()) return;
    constexpr long kFromApplication = 1;
    // A manager that answers frame requests is also asked to activate the window. The 1 marks an
    // ordinary application's request, and the timestamp lets the manager judge whether it is out
    // of date.
    if (windowManagerFrames_)
        askWindowManager(window, atoms_.netActiveWindow, kFromApplication,
                         static_cast<long>(lastTime_));
    // Without a window manager nobody else gives the focus; an unviewable
    // window's refusal is harmless.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XFlush(display_);
}

// ---- Showing pixels ----

void X11Backend::present(NativeWindow window, const uint32_t* pixels, int stride, int width,
                         int height, const Box& damage) {
    WindowState* state = find(window);
    if (!state || connectionLost() || !pixels) return;
    // Made at the first present, so a window that never shows pixels needs no image.
    if (!state->presenter) {
        state->presenter =
            std::make_unique<Presenter>(display_, DefaultVisual(display_, screenNumber_),
                                        DefaultDepth(display_, screenNumber_), shm_);
    }
    state->presenter->present(window, gc_, pixels, stride, width, height, damage);
    // A server that refused shared memory once (a remote one) refuses it
    // for every window.
    shm_ = shm_ && state->presenter->usesShm();
}

// ---- Events ----

void X11Backend::push(Event event) { queue_.push_back(std::move(event)); }

// Hands out one layer event per call. Queued events come first, then the end of a lost session,
// then X events, of which one may yield several layer events or none, so the loop starts over
// after each. Nothing comes back when the connection has ended, or when `wait` is false and
// nothing is pending.
std::optional<Event> X11Backend::nextEvent(bool wait) {
    for (;;) {
        if (!queue_.empty()) {
            Event e = std::move(queue_.front());
            queue_.pop_front();
            // clipboardHasPicture passes this count on, so it changes with each queued event
            // handed out.
            ++turn_;
            return e;
        }
        if (connectionLost()) {
            // After a loss the events already queued still go out, then a single EndSession, then
            // nothing on each further call.
            if (endReported_) return std::nullopt;
            endReported_ = true;
            // One event for the session: the layer asks every window.
            for (Window w : created_) {
                // created_ and windows_ are filled in create and emptied in destroy together, so
                // the lookup finds its window. Popups are passed over.
                if (windows_.at(w).desc.popup) continue;
                Event e;
                e.type = Event::Type::EndSession;
                e.window = static_cast<NativeWindow>(w);
                return e;
            }
            return std::nullopt;
        }
        // XPending also sends out buffered requests, so nothing lies unsent while the program
        // waits.
        if (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            // The input method sees the event first; a press it keeps for an unfinished sequence
            // goes no further.
            if (!inputMethod_->filter(event)) translate(event);
            continue;
        }
        // The XPending call may have found the connection dead; starting over reports that instead
        // of polling a dead socket.
        if (connectionLost()) continue;
        clipboard_->expire();
        if (!wait) return std::nullopt;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        // Polling the socket works only after XPending gave 0, because events Xlib has already
        // read no longer show on it. During a transfer the wait ends after a second at the latest,
        // so that expire runs again; otherwise it lasts until the server sends something.
        poll(&fd, 1, clipboard_->transferring() ? 1000 : -1);
    }
}

void X11Backend::configured(Window window, WindowState& state, int width, int height) {
    // A framed window's own configure event may give its position relative to the frame, so the
    // inside is translated to root coordinates here.
    int x = 0, y = 0;
    Window child;
    if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child)) return;
    const Box now{x, y, width, height};
    // Managers often send several events for one change; a repeated box is not reported.
    if (sameBox(now, state.desc.inside)) return;
    state.desc.inside = now;
    Event e;
    e.type = Event::Type::Configure;
    e.window = static_cast<NativeWindow>(window);
    e.area = now;
    push(std::move(e));
}

void X11Backend::translate(XEvent& event) {
    // Goes first because the clipboard's events may concern the selection window, which is not in
    // windows_ and would be dropped below.
    if (clipboard_->handle(event)) return;
    if (event.type == MappingNotify) {
        // Xlib's cached table has to be refreshed first, since readKeyboardMapping builds the
        // Escape codes and the Alt mask from it.
        XRefreshKeyboardMapping(&event.xmapping);
        readKeyboardMapping();
        return;
    }
    auto it = windows_.find(event.xany.window);
    // Events still on their way for a destroyed window end here.
    if (it == windows_.end()) return;
    const Window window = it->first;
    WindowState& state = it->second;
    Event e;
    e.window = static_cast<NativeWindow>(window);
    switch (event.type) {
        case Expose: {
            const Box area{event.xexpose.x, event.xexpose.y, event.xexpose.width,
                           event.xexpose.height};
            // The server sends an exposure as several rectangles, with count telling how many
            // follow. They are joined until count is 0, and the layer repaints once.
            state.exposed = state.exposed ? unite(*state.exposed, area) : area;
            if (event.xexpose.count > 0) return;
            e.type = kExposeEvent;
            e.area = *state.exposed;
            state.exposed.reset();
            push(std::move(e));
            return;
        }
        case ConfigureNotify:
            configured(window, state, event.xconfigure.width, event.xconfigure.height);
            return;
        case ReparentNotify:
            // Putting the window into a frame can move its inside without changing the size, so
            // the known size is passed along.
            configured(window, state, state.desc.inside.width, state.desc.inside.height);
            return;
        case MapNotify:
            state.mapped = true;
            // The first mapping is no restore; only a window reported as Minimized before gets
            // this event.
            if (state.iconified) {
                state.iconified = false;
                e.type = Event::Type::Restored;
                push(std::move(e));
            }
            // A pointer grab fails on a window that is not viewable, so the popup takes it only
            // now. Another window gets the focus if it was asked for, or if no window has been, so
            // one that appears beside the wanted one does not take it away.
            if (state.desc.popup)
                grabForPopup(window);
            else if (wantFocus_ == window || wantFocus_ == None)
                giveFocus(window);
            return;
        case UnmapNotify:
            state.mapped = false;
            // Does nothing unless this window is the popup that holds the grab.
            releasePopupGrab(window);
            // Unmapped by the window manager: iconified.
            if (!state.desc.popup && !std::exchange(state.withdrawing, false)) {
                // The condition has also cleared the flag, so one withdrawal excuses one unmap and
                // the next counts as iconifying.
                state.iconified = true;
                e.type = Event::Type::Minimized;
                push(std::move(e));
            }
            return;
        case PropertyNotify:
            // Covers a manager that answers after create stopped waiting, or one that changes the
            // decorations later.
            if (event.xproperty.atom == atoms_.netFrameExtents) readFrameExtents(window, state);
            return;
        case ClientMessage:
            if (event.xclient.message_type == atoms_.wmProtocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == atoms_.wmDeleteWindow) {
                // The window stays open; the layer decides whether to destroy it.
                e.type = Event::Type::Close;
                push(std::move(e));
            }
            return;
        case KeyPress:
        case KeyRelease: keyEvent(event.xkey, event.type == KeyPress); return;
        case ButtonPress:
        case ButtonRelease:
            // The wheel's notches are presses of buttons 4 and 5; its releases,
            // sideways turns and extra buttons say nothing.
            if (event.xbutton.button < Button1 || event.xbutton.button > Button5) return;
            if (event.xbutton.button > Button3 && event.type == ButtonRelease) return;
            e.type = event.type == ButtonPress ? Event::Type::ButtonDown : Event::Type::ButtonUp;
            e.button = static_cast<int>(event.xbutton.button);
            pointerEvent(std::move(e), event.xbutton.x, event.xbutton.y, event.xbutton.state,
                         event.xbutton.time);
            return;
        case MotionNotify: {
            // Only the latest of a run of motions matters.
            XEvent next;
            // QueuedAlready looks only at what Xlib has read, so this neither blocks nor reads the
            // connection. Any other event ends the run, so a click keeps its place among the
            // motions.
            while (XEventsQueued(display_, QueuedAlready) > 0) {
                XPeekEvent(display_, &next);
                if (next.type != MotionNotify || next.xmotion.window != window) break;
                XNextEvent(display_, &event);
            }
            e.type = Event::Type::Motion;
            pointerEvent(std::move(e), event.xmotion.x, event.xmotion.y, event.xmotion.state,
                         event.xmotion.time);
            return;
        }
        case FocusIn:
        case FocusOut:
            // A popup's keyboard grab moves no focus as far as the layer knows.
            if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab) return;
            // NotifyInferior means the focus moved between the window and its own child, and
            // NotifyPointer that it merely follows the pointer; in neither case has the window
            // itself gained or lost it.
            if (event.xfocus.detail == NotifyPointer || event.xfocus.detail == NotifyInferior)
                return;
            inputMethod_->focus(window, event.type == FocusIn);
            e.type = event.type == FocusIn ? kFocusInEvent : kFocusOutEvent;
            push(std::move(e));
            return;
        default: return;
    }
}

void X11Backend::pointerEvent(Event e, int x, int y, unsigned state, Time time) {
    // Noted before the event is queued, so clipboard calls made while handling it carry this time.
    noteTime(time);
    e.x = x;
    e.y = y;
    e.modifiers = modifiersOf(state);
    e.timeMs = static_cast<uint32_t>(time);
    push(std::move(e));
}

// ---- Keyboard ----

void X11Backend::readKeyboardMapping() {
    escapeKeys_.clear();
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display_, &minCode, &maxCode);
    // escapePressed compares raw keycodes, so the codes that give Escape are collected once here
    // instead of being translated at each check.
    for (int code = minCode; code <= maxCode; ++code)
        if (XkbKeycodeToKeysym(display_, static_cast<KeyCode>(code), 0, 0) == XK_Escape)
            escapeKeys_.push_back(static_cast<unsigned char>(code));

    altMask_ = 0;
    XModifierKeymap* map = XGetModifierMapping(display_);
    if (map) {
        for (int mod = 0; mod < 8; ++mod)
            for (int k = 0; k < map->max_keypermod; ++k) {
                // The map is a flat table of eight modifiers with max_keypermod codes each, unused
                // places being 0. Alt_L under modifier 3 sets 1 << 3, which is Mod1Mask.
                const KeyCode code = map->modifiermap[mod * map->max_keypermod + k];
                if (!code) continue;
                const KeySym sym = XkbKeycodeToKeysym(display_, code, 0, 0);
                if (sym == XK_Alt_L || sym == XK_Alt_R || sym == XK_Meta_L || sym == XK_Meta_R)
                    altMask_ |= 1u << mod;
            }
        XFreeModifiermap(map);
    }
    // A keyboard map that binds no Alt or Meta key falls back to the customary modifier.
    if (!altMask_) altMask_ = Mod1Mask;
}

unsigned X11Backend::modifiersOf(unsigned state) const {
    // Caps Lock, NumLock and the button bits in the state are left out.
    unsigned m = 0;
    if (state & ShiftMask) m |= kShift;
    if (state & ControlMask) m |= kControl;
    if (state & altMask_) m |= kAlt;
    return m;
}

void X11Backend::keyEvent(const XKeyEvent& event, bool press) {
    noteTime(event.time);
    XKeyEvent copy = event;
    InputMethod::Typed typed;
    // An input context gives defined results for presses only, so a release is looked up the plain
    // way.
    if (press) {
        typed = inputMethod_->lookUp(copy);
    } else {
        char bytes[32];
        XLookupString(&copy, bytes, sizeof bytes, &typed.keysym, nullptr);
    }
    // XKB keeps the keyboard group in bits 13 and 14 of the state: 0x2000 is group 1, the second
    // layout.
    const int group = static_cast<int>((event.state >> 13) & 3);
    KeySym plain = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(event.keycode), group, 0);
    const auto sym = static_cast<KeySymbol>(typed.keysym);
    int vk = virtualKey(static_cast<KeySymbol>(plain), sym);
    // On a Russian layout the key may give XK_Cyrillic_ef, for which virtualKey has no code; the
    // same key in group 0 is XK_a and gives 'A'. The typed text remains Cyrillic.
    if (!vk && group != 0) {
        // A layout without Latin letters: the key's place on the first one.
        plain = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(event.keycode), 0, 0);
        vk = virtualKey(static_cast<KeySymbol>(plain), sym);
    }
    // An input method's result may belong to no key, yet its text has to reach the layer, which
    // takes a virtual key.
    if (!vk) vk = virtualKeyOfText(typed.text);
    if (!vk) return;
    Event e;
    e.type = press ? Event::Type::KeyDown : Event::Type::KeyUp;
    // Keys go where the layer's focus is; the window is the one X chose.
    e.window = static_cast<NativeWindow>(event.window);
    e.vk = vk;
    e.modifiers = modifiersAfter(static_cast<KeySymbol>(plain), press, modifiersOf(event.state));
    // Uses the modifiers after the press, as the event itself does; with Ctrl or Alt among them
    // the text is empty.
    if (press) e.text = typedText(sym, e.modifiers, typed.text);
    e.timeMs = static_cast<uint32_t>(event.time);
    // An input method's own press (keycode 0) has no release to follow.
    const bool alone = press && event.keycode == 0;
    push(e);
    if (alone) {
        // Sent at once, so that the layer does not take the key for held down.
        e.type = Event::Type::KeyUp;
        e.text.clear();
        push(std::move(e));
    }
}

// Lets long work notice Escape without running the event loop. It looks first among the events
// already translated, then in the connection, and takes the press out along with a release that
// has arrived, so it is not handled a second time.
bool X11Backend::escapePressed() {
    auto down = std::find_if(queue_.begin(), queue_.end(), [](const Event& e) {
        return e.type == Event::Type::KeyDown && e.vk == VK_ESCAPE;
    });
    if (down != queue_.end()) {
        auto up = std::find_if(down + 1, queue_.end(), [](const Event& e) {
            return e.type == Event::Type::KeyUp && e.vk == VK_ESCAPE;
        });
        if (up != queue_.end()) queue_.erase(up);
        queue_.erase(down);
        return true;
    }
    if (connectionLost()) return false;
    // Drawing polls once per record: reading the connection that often
    // would cost more than the drawing, and a press waits at most this long.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastEscapeCheck_ < kEscapeCheckInterval) return false;
    lastEscapeCheck_ = now;
    const auto isEscape = [this](const XEvent& e, int type) {
        // The type is tested first, because xkey holds a keycode only in key events.
        return e.type == type &&
               std::find(escapeKeys_.begin(), escapeKeys_.end(),
                         static_cast<unsigned char>(e.xkey.keycode)) != escapeKeys_.end();
    };
    // The deadlines below are the present moment, so neither call waits for an event to arrive.
    XEvent event;
    // Reads what the server has sent; everything else stays queued in order.
    if (!takeEvent(
            display_, event, [&](const XEvent& e) { return isEscape(e, KeyPress); }, Clock::now()))
        return false;
    noteTime(event.xkey.time);
    XEvent release;
    // The result is not needed: a key still held has sent no release, and that one comes later as
    // an ordinary KeyUp.
    takeEvent(
        display_, release, [&](const XEvent& e) { return isEscape(e, KeyRelease); }, Clock::now());
    return true;
}

// ---- Pointer and cursors ----

void X11Backend::setCursor(NativeWindow window, Cursor cursor) {
    if (!find(window) || connectionLost()) return;
    XDefineCursor(display_, window, cursor == Cursor::Wait ? watch_ : arrow_);
    // Long work follows at once: the hourglass must be on screen before it.
    XFlush(display_);
}

void X11Backend::grabPointer(NativeWindow window) {
    WindowState* state = find(window);
    if (!state || connectionLost()) return;
    // Kept so that releasePopupGrab can renew this grab after a popup has replaced it.
    pointerGrab_ = window;
    // Everything to the grabbing window, in its coordinates, even outside it.
    XGrabPointer(display_, window, False, kPointerEvents, GrabModeAsync, GrabModeAsync, None, None,
                 CurrentTime);
    XFlush(display_);
}

void X11Backend::ungrabPointer() {
    if (connectionLost()) return;
    pointerGrab_ = None;
    // A client holds one pointer grab at a time, so a popup that is still open has to take it
    // again.
    if (popupGrab_)
        grabForPopup(popupGrab_);
    else
        XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
}

void X11Backend::grabForPopup(Window popup) {
    popupGrab_ = popup;
    // Our own windows get their events as usual; a click anywhere else comes
    // to the popup, which the layer closes on it. Another client may hold a
    // grab for a moment (a window manager finishing a click).
    for (int attempt = 0; attempt < 20; ++attempt) {
        // At worst this makes 20 attempts 5 ms apart, about 100 ms, after which the popup stays
        // open without the pointer grab.
        if (XGrabPointer(display_, popup, True, kPointerEvents, GrabModeAsync, GrabModeAsync, None,
                         None, CurrentTime) == GrabSuccess)
            break;
        std::this_thread::sleep_for(5ms);
    }
    // The popup does not get the focus, so the grab is what brings in keys typed while another
    // program's window has it.
    XGrabKeyboard(display_, popup, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(display_);
}

void X11Backend::releasePopupGrab(Window popup) {
    // The second test covers None for both, where no popup holds a grab and nothing is to be
    // released.
    if (popupGrab_ != popup || popup == None) return;
    popupGrab_ = None;
    XUngrabKeyboard(display_, CurrentTime);
    // A window that had grabbed the pointer before the popup opened gets it back.
    if (pointerGrab_)
        grabPointer(pointerGrab_);
    else
        XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
}

// ---- Clipboard ----

void X11Backend::clipboardOffer(const ClipboardPicture& picture) {
    // The selection rules ask for a real server time when ownership changes, so that competing
    // owners can be put in order; hence the time argument.
    if (!connectionLost()) clipboard_->offer(picture, lastTime());
}

void X11Backend::clipboardClear() {
    if (!connectionLost()) clipboard_->clear(lastTime());
}

bool X11Backend::clipboardHasPicture() {
    // A lost connection counts as an empty clipboard.
    return !connectionLost() && clipboard_->hasPicture(lastTime(), turn_);
}

std::optional<ClipboardPicture> X11Backend::clipboardFetch() {
    if (connectionLost()) return std::nullopt;
    return clipboard_->fetch(lastTime());
}

void X11Backend::clipboardOfferText(const std::string& text) {
    if (!connectionLost()) clipboard_->offerText(text, lastTime());
}

std::optional<std::string> X11Backend::clipboardFetchText() {
    if (connectionLost()) return std::nullopt;
    return clipboard_->fetchText(lastTime());
}

void X11Backend::handOverClipboard() {
    // main calls this after the program has ended but before the backend goes, because the
    // selection window, and with it the ownership, dies in the destructor.
    if (!connectionLost()) clipboard_->handOver(lastTime());
}

// ---- Time ----

void X11Backend::noteTime(Time time) {
    // CurrentTime is 0 and no real time; noting it would throw the clock back to the start.
    if (time == CurrentTime) return;
    lastTime_ = time;
    lastTimeSeen_ = std::chrono::steady_clock::now();
}

// Server milliseconds, like the events' times, running on between events.
uint32_t X11Backend::timeMs() {
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - lastTimeSeen_);
    // The local clock fills the gap since the last server time: 300 ms after an event stamped 5000
    // this gives 5300. The 32-bit value wraps after about 49.7 days, so times are best compared by
    // unsigned difference.
    return static_cast<uint32_t>(lastTime_ + static_cast<Time>(since.count()));
}

}  // namespace display::x11
