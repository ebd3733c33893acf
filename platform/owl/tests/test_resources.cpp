// The resources of the framework tests' program: menu 1 with one command,
// dialog 5 with a check box (10), an edit (11), a scroll bar (12), OK and Cancel,
// and the framework's file dialogs.
#include "owl/file_dialog.h"
#include "user/controls.h"
#include "user/resources.h"

namespace {

// clang-format off
const user::MenuItemTemplate menu1[] = {
    {MF_POPUP, 0, "&File"},
    {MF_END, 105, "E&xit"},
    {MF_END, 300, "&Options..."},
};
// clang-format on
// clang-format off
const user::DialogItemTemplate dialog5[] = {
    {"&Tick", 10, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 5, 40, 12},
    {"", 11, "Edit", WS_BORDER | WS_TABSTOP, 5, 20, 40, 12},
    {"", 12, "ScrollBar", SBS_HORZ | WS_TABSTOP, 5, 35, 80, 9},
    {"OK", IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 60, 5, 30, 14},
    {"Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 60, 20, 30, 14},
};
// clang-format on
const user::MenuResource menus[] = {{"#1", menu1}};
// clang-format off
const user::DialogResource dialogs[] = {
    {"#5", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 100, 50, "Five", dialog5},
    owl::kFileOpenTemplate,
    owl::kFileSaveTemplate,
};
// clang-format on
const user::ResourceTable table{menus, {}, {}, dialogs};

}  // namespace

const user::ResourceTable& user::AppResources() { return table; }
