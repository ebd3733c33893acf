/*
 * Keeps the registry of window classes, one map that ignores case and serves both registration and
 * lookup. It is built at first use with the layer's own classes already in it, so a program cannot
 * register a name such as "button" again. Entries are held by pointer and nothing here removes
 * one, so a WindowClass pointer handed out stays valid while more classes are added.
 */
#include "user/classes.h"

#include <strings.h>
#include <cstring>

#include "user/dialog.h"
#include "user/resources_lookup.h"

namespace user {

namespace {

struct Caseless {
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

using ClassMap = std::map<std::string, std::unique_ptr<WindowClass>, Caseless>;

ATOM addClass(ClassMap& classes, const WNDCLASS& wc) {
    if (!wc.lpszClassName || !*wc.lpszClassName || classes.contains(wc.lpszClassName)) return 0;
    auto cls = std::make_unique<WindowClass>();
    cls->wc = wc;
    cls->name = wc.lpszClassName;
    cls->menuName = resourceName(wc.lpszMenuName);
    // The caller's strings may be gone after the call, so the stored WNDCLASS points at the copies
    // in its own entry. The entry is on the heap, so moving the unique_ptr into the map leaves
    // these pointers valid.
    cls->wc.lpszClassName = cls->name.c_str();
    cls->wc.lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
    classes.emplace(cls->name, std::move(cls));
    // Atoms are not used to find classes here; any nonzero value will do.
    return static_cast<ATOM>(0xC000 + classes.size());
}

ClassMap& classes() {
    // The layer's own classes: name, procedure, class style, background.
    struct Builtin {
        const char* name;
        WNDPROC proc;
        UINT style;
        HBRUSH background;
    };
    // clang-format off
    static const Builtin builtins[] = {
        {"Button", buttonProc, 0, 0},
        {"Static", staticProc, 0, 0},
        {"Edit", editProc, CS_DBLCLKS, 0},
        {"ScrollBar", scrollBarProc, 0, 0},
        {"ListBox", listBoxProc, CS_DBLCLKS, 0},
        {kMessageBoxClass, messageBoxProc, 0, static_cast<HBRUSH>(COLOR_WINDOW + 1)},
        {kDialogClass, dialogWindowProc, 0, static_cast<HBRUSH>(COLOR_WINDOW + 1)},
    };
    // clang-format on
    static ClassMap map = [] {
        ClassMap m;
        for (const Builtin& b : builtins) {
            WNDCLASS wc{};
            wc.style = b.style;
            wc.lpfnWndProc = b.proc;
            wc.hCursor = LoadCursor(0, b.proc == editProc ? IDC_IBEAM : IDC_ARROW);
            wc.hbrBackground = b.background;
            wc.lpszClassName = b.name;
            addClass(m, wc);
        }
        return m;
    }();
    return map;
}

}  // namespace

const WindowClass* findClass(LPCSTR name) {
    // A number in place of a name is no string to compare, so it finds nothing.
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : it->second.get();
}

}  // namespace user

using namespace user;

ATOM RegisterClass(const WNDCLASS* cls) { return cls ? addClass(classes(), *cls) : 0; }

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* cls) {
    const WindowClass* found = findClass(className);
    if (!found) return FALSE;
    if (cls) *cls = found->wc;
    return TRUE;
}

int GetClassName(HWND wnd, LPSTR buffer, int size) {
    Window* w = findWindow(wnd);
    if (!w || !buffer || size <= 0) return 0;
    const std::string& name = w->cls->name;
    // One byte is kept for the terminator: with size 4, "Button" is copied as "But" and the answer
    // is 3.
    const int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return n;
}
