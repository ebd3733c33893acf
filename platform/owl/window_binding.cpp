// Binding of windows to their objects and the framework's window procedure.
#include <unordered_map>

#include "owl/owl.h"
#include "user/lparam.h"

namespace {

std::unordered_map<HWND, TWindowsObject*>& bindings() {
    static std::unordered_map<HWND, TWindowsObject*> map;
    return map;
}

}  // namespace

TWindowsObject* TWindowsObject::FromHandle(HWND wnd) {
    auto it = bindings().find(wnd);
    return it == bindings().end() ? nullptr : it->second;
}

void TWindowsObject::Attach(HWND wnd) {
    HWindow = wnd;
    bindings()[wnd] = this;
}

void TWindowsObject::Detach() {
    if (HWindow) {
        auto it = bindings().find(HWindow);
        if (it != bindings().end() && it->second == this) bindings().erase(it);
    }
    HWindow = 0;
}

namespace owl {

LRESULT StandardWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindowsObject* object = TWindowsObject::FromHandle(wnd);
    if (!object && message == WM_NCCREATE) {
        // The framework creates its windows with the object as the create
        // parameter; a window made by CreateWindow elsewhere has none.
        if (auto* create = static_cast<CREATESTRUCT*>(user::paramPointer(lParam));
            create && create->lpCreateParams) {
            object = static_cast<TWindowsObject*>(create->lpCreateParams);
            object->Attach(wnd);
        }
    }
    if (!object) return DefWindowProc(wnd, message, wParam, lParam);

    TMessage msg{};
    msg.Receiver = wnd;
    msg.Message = static_cast<WORD>(message);
    msg.WParam = wParam;
    msg.LParam = static_cast<DWORD>(lParam);
    msg.Result = 0;
    object->Dispatch(msg);
    // The handler may have deleted the object: look it up again.
    if (message == WM_NCDESTROY) {
        if (TWindowsObject* bound = TWindowsObject::FromHandle(wnd)) bound->Detach();
    }
    return msg.Result;
}

}  // namespace owl
