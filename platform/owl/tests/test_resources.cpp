// The resources of the framework tests' program: menu 1 with one command.
#include "user/resources.h"

namespace {

const user::MenuItemTemplate menu1[] = {
    {MF_POPUP, 0, "&File"},
    {MF_END, 105, "E&xit"},
    {MF_END, 300, "&Options..."},
};
const user::MenuResource menus[] = {{"#1", menu1}};
const user::ResourceTable table{menus, {}, {}, {}};

}  // namespace

const user::ResourceTable& user::AppResources() { return table; }
