// Binding of windows to their objects and the framework's window procedure.
#include <unordered_map>
#include <utility>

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

void TWindowsObject::AttachSubclassed(HWND wnd) {
    Attach(wnd);
    const WNDPROC own = MakeProcInstance(owl::StandardWindowProc, 0);
    const auto current = static_cast<LONG>(GetWindowLong(wnd, GWL_WNDPROC));
    if (current == static_cast<LONG>(reinterpret_cast<uintptr_t>(own))) return;
    DefaultProc = reinterpret_cast<WNDPROC>(static_cast<uintptr_t>(static_cast<uint32_t>(current)));
    SetWindowLong(wnd, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<uintptr_t>(own)));
}

namespace owl {

namespace {
// Set while a dialog's message is dispatched: true once the object left
// the message to the default handling.
bool* leftToDefault = nullptr;
}  // namespace

void markLeftToDefault() {
    if (leftToDefault) *leftToDefault = true;
}

BOOL StandardDlgProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindowsObject* object = TWindowsObject::FromHandle(wnd);
    if (!object && message == WM_INITDIALOG) {
        object = static_cast<TWindowsObject*>(user::paramPointer(lParam));
        if (object) object->Attach(wnd);
    }
    if (!object) return FALSE;
    TMessage msg{};
    msg.Receiver = wnd;
    msg.Message = static_cast<WORD>(message);
    msg.WParam = wParam;
    msg.LParam = static_cast<DWORD>(lParam);
    bool unhandled = false;
    bool* outer = std::exchange(leftToDefault, &unhandled);
    object->Dispatch(msg);
    leftToDefault = outer;
    if (message == WM_NCDESTROY) {
        if (TWindowsObject* bound = TWindowsObject::FromHandle(wnd)) bound->Detach();
        return FALSE;
    }
    if (unhandled) return FALSE;
    return message == WM_INITDIALOG ? static_cast<BOOL>(msg.Result) : TRUE;
}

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
