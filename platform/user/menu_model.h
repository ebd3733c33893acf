// Menus behind HMENU handles: a bar or popup is a list of items, a popup
// item points at its own menu. Internal to platform/user.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "win16/user.h"

namespace user {

struct MenuItem {
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_HELP
    UINT id = 0;
    std::string text;  // with '&' and '\b'
    HMENU popup = 0;

    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool greyed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
    std::string label() const;     // before '\b'
    std::string shortcut() const;  // after '\b'
};

struct Menu {
    std::vector<MenuItem> items;
};

Menu* findMenu(HMENU menu);

struct ItemRef {
    HMENU menu = 0;
    int index = 0;
    MenuItem& item() const;
};
// By position, or by command searching popups too (MF_BYCOMMAND).
std::optional<ItemRef> findItem(HMENU menu, UINT idOrPosition, UINT flags);
// The bar position of the popup (at any depth) that holds the command, and
// that popup; nullopt when the command sits on the bar or is not there.
struct PopupRef {
    int barPosition = 0;
    HMENU popup = 0;
};
std::optional<PopupRef> popupHolding(HMENU bar, UINT id);

}  // namespace user
