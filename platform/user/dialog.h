// The dialog manager's insides shared with the controls. Internal to
// platform/user.
#pragma once
#include <vector>

#include "user/window_state.h"

namespace user {

constexpr const char* kDialogClass = "#Dialog";
LRESULT dialogWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct DialogResource;
// DialogBoxParam for a template found or given; -1 without one.
int runDialog(HINSTANCE instance, const DialogResource* dialog, HWND owner, DLGPROC proc,
              LPARAM initParam);

// The focus went to `focus`: inside a dialog, a focused push button looks
// like the default one and the dialog's default button gets its look back
// when the focus leaves the push buttons.
void focusMoved(HWND focus);

// The controls of `control`'s group, in tab order: its siblings from the
// nearest WS_GROUP at or before it up to the next WS_GROUP.
std::vector<HWND> groupOf(HWND control);

// What a control answers to WM_GETDLGCODE.
LRESULT dialogCode(HWND control);

}  // namespace user
