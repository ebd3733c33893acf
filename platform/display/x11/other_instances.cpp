/*
 * Counts the main windows of other running copies by listing top-level windows and testing each
 * one's class, type and process id. The list comes from the window manager, or from the root's
 * children when the manager publishes none. The tests read properties that the backend sets when
 * it creates a window, so the two have to stay in step.
 */
#include "display/x11/other_instances.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "display/x11/x_errors.h"
#include "display/x11/x_property.h"

namespace display::x11 {

namespace {

std::vector<Window> topLevels(Display* display, Window root) {
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    if (auto p = readProperty(display, root, clientList, false);
        p && p->type == XA_WINDOW && p->format == 32) {
        return {p->items.begin(), p->items.end()};
    }
    Window rootReturn = None, parent = None, *children = nullptr;
    unsigned count = 0;
    // A failed query counts as no windows.
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return {};
    std::vector<Window> windows(children, children + count);
    if (children) XFree(children);
    return windows;
}

bool isOurClass(Display* display, Window w) {
    XClassHint cls{};
    if (!XGetClassHint(display, w, &cls)) return false;
    const bool ours = cls.res_class && std::strcmp(cls.res_class, "gazmor") == 0;
    // Xlib allocates both names for the caller, who has to free them even when the class does not
    // match.
    if (cls.res_name) XFree(cls.res_name);
    if (cls.res_class) XFree(cls.res_class);
    return ours;
}

// The first atom of a 32-bit property, or the first cardinal: None or 0 for none.
unsigned long firstItem(Display* display, Window w, Atom property) {
    const auto p = readProperty(display, w, property, false);
    // 0 serves as "no such property", since it is neither a valid atom nor the id of an ordinary
    // process.
    return p && p->format == 32 && !p->items.empty() ? p->items[0] : 0;
}

}  // namespace

int countOtherMainWindows(Display* display, Window root) {
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom normal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    const Atom pid = XInternAtom(display, "_NET_WM_PID", False);
    const auto self = static_cast<unsigned long>(getpid());
    // A window may go away while it is looked at.
    ErrorTrap trap(display);
    int count = 0;
    for (Window w : topLevels(display, root)) {
        // Dialogs and popup menus of another copy share the class but have another type, so they
        // do not count.
        if (!isOurClass(display, w) || firstItem(display, w, type) != normal) continue;
        // A window without a process id reads as 0 and counts as another copy's.
        if (firstItem(display, w, pid) != self) ++count;
    }
    trap.failed();
    return count;
}

}  // namespace display::x11
