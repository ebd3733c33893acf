// The resources of the framework tests' program: menu 1 with one command,
// and the framework's file dialogs.
#include "owl/file_dialog.h"
#include "user/resources.h"

namespace {

const user::MenuItemTemplate menu1[] = {
    {MF_POPUP, 0, "&File"},
    {MF_END, 105, "E&xit"},
    {MF_END, 300, "&Options..."},
};
const user::MenuResource menus[] = {{"#1", menu1}};
const user::DialogResource dialogs[] = {owl::kFileOpenTemplate, owl::kFileSaveTemplate};
const user::ResourceTable table{menus, {}, {}, dialogs};

}  // namespace

const user::ResourceTable& user::AppResources() { return table; }
