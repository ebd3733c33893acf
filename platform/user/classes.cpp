#include "user/classes.h"

#include <cstring>
#include <strings.h>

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
    cls->wc.lpszClassName = cls->name.c_str();
    cls->wc.lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
    classes.emplace(cls->name, std::move(cls));
    // Atoms are not used to find classes here; any nonzero value will do.
    return static_cast<ATOM>(0xC000 + classes.size());
}

ClassMap& classes() {
    static ClassMap map = [] {
        ClassMap m;
        const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
        WNDCLASS button{};
        button.lpfnWndProc = buttonProc;
        button.hCursor = arrow;
        button.lpszClassName = "Button";
        addClass(m, button);
        WNDCLASS label{};
        label.lpfnWndProc = staticProc;
        label.hCursor = arrow;
        label.lpszClassName = "Static";
        addClass(m, label);
        WNDCLASS box{};
        box.lpfnWndProc = messageBoxProc;
        box.hCursor = arrow;
        box.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        box.lpszClassName = kMessageBoxClass;
        addClass(m, box);
        WNDCLASS dialog = box;
        dialog.lpfnWndProc = dialogWindowProc;
        dialog.lpszClassName = kDialogClass;
        addClass(m, dialog);
        WNDCLASS edit{};
        edit.style = CS_DBLCLKS;
        edit.lpfnWndProc = editProc;
        edit.hCursor = LoadCursor(0, IDC_IBEAM);
        edit.lpszClassName = "Edit";
        addClass(m, edit);
        WNDCLASS bar{};
        bar.lpfnWndProc = scrollBarProc;
        bar.hCursor = arrow;
        bar.lpszClassName = "ScrollBar";
        addClass(m, bar);
        WNDCLASS list{};
        list.style = CS_DBLCLKS;
        list.lpfnWndProc = listBoxProc;
        list.hCursor = arrow;
        list.lpszClassName = "ListBox";
        addClass(m, list);
        return m;
    }();
    return map;
}

}  // namespace

const WindowClass* findClass(LPCSTR name) {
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
    const int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return n;
}
