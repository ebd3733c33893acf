// Window classes by name, the program's and the layer's own (controls).
#pragma once
#include "user/window_state.h"

namespace user {

// nullptr when no class of that name is registered.
const WindowClass* findClass(LPCSTR name);

// The layer's own classes register themselves through these.
LRESULT buttonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT staticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT editProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT scrollBarProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT listBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT messageBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
constexpr const char* kMessageBoxClass = "#MessageBox";

}  // namespace user
