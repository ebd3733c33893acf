/*
 * Stores menus in one table by handle and answers the menu calls from it. A popup item holds the
 * handle of its menu, so a bar is a tree joined by handles, and each step down is a fresh
 * findMenu. LoadMenu builds such a tree from a flat template, and DestroyMenu takes it down with
 * its popups. The calls that read or change an item find it through findItem, by position in one
 * menu or by command through the whole tree.
 */
#include "user/menu_model.h"

#include <map>

#include "user/resources_lookup.h"
#include "user/window_state.h"

namespace user {

namespace {

std::map<HMENU, Menu>& menus() {
    static std::map<HMENU, Menu> table;
    return table;
}

HMENU newMenu() {
    static HMENU next = 0x10;
    auto& table = menus();
    do {
        // The first handle is 0x11. After a wrap, 0 is skipped because it means no menu, and
        // handles still in use are passed over.
        next = static_cast<HMENU>(next + 1);
    } while (next == 0 || table.contains(next));
    table[next];
    return next;
}

// Reads one menu (bar or popup) from the template, starting at `pos`;
// leaves `pos` after its last item.
HMENU build(std::span<const MenuItemTemplate> items, size_t& pos) {
    // Depth first, with MF_END closing each level. For File (popup), Open, Exit (end), Help (end),
    // the bar takes File, the inner call takes Open and Exit, and the bar goes on with Help.
    const HMENU handle = newMenu();
    while (pos < items.size()) {
        const MenuItemTemplate& t = items[pos++];
        MenuItem item;
        // MF_END only marks the template's structure, so it is kept out of the flags GetMenuState
        // reports.
        item.flags = t.flags & ~MF_END;
        item.id = t.id;
        item.text = t.text ? t.text : "";
        if (t.flags & MF_POPUP) {
            item.popup = build(items, pos);
            item.id = 0;
        }
        findMenu(handle)->items.push_back(std::move(item));
        // Tested after the popup is read, so a popup that is the last item of its menu still gets
        // its own items first.
        if (t.flags & MF_END) break;
    }
    return handle;
}

void destroyTree(HMENU menu) {
    Menu* m = findMenu(menu);
    if (!m) return;
    // The popup handles are copied out first, because erasing the menu frees its items.
    std::vector<HMENU> popups;
    for (const MenuItem& item : m->items)
        if (item.popup) popups.push_back(item.popup);
    menus().erase(menu);
    for (HMENU p : popups) destroyTree(p);
}

// The first match in depth-first order wins. Popup items and separators do not match by id, and
// the result names the innermost menu that holds the command.
std::optional<ItemRef> findByCommand(HMENU menu, UINT id) {
    Menu* m = findMenu(menu);
    if (!m) return std::nullopt;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.popup) {
            if (auto found = findByCommand(item.popup, id)) return found;
        } else if (!item.separator() && item.id == id) {
            return ItemRef{menu, static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string MenuItem::label() const { return text.substr(0, text.find('\b')); }

std::string MenuItem::shortcut() const {
    const size_t at = text.find('\b');
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

Menu* findMenu(HMENU menu) {
    auto it = menus().find(menu);
    return it == menus().end() ? nullptr : &it->second;
}

// Looks the item up at each call without checks, so the menu must still exist and still have that
// index.
MenuItem& ItemRef::item() const { return findMenu(menu)->items[index]; }

std::optional<ItemRef> findItem(HMENU menu, UINT idOrPosition, UINT flags) {
    if (flags & MF_BYPOSITION) {
        Menu* m = findMenu(menu);
        // A negative position arrives here as a huge unsigned number and is refused.
        if (!m || idOrPosition >= m->items.size()) return std::nullopt;
        return ItemRef{menu, static_cast<int>(idOrPosition)};
    }
    return findByCommand(menu, idOrPosition);
}

std::optional<PopupRef> popupHolding(HMENU bar, UINT id) {
    Menu* m = findMenu(bar);
    if (!m) return std::nullopt;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        // Commands directly on the bar are passed over; the position returned is on the bar, while
        // the menu may lie deeper.
        if (!item.popup) continue;
        if (auto found = findByCommand(item.popup, id))
            return PopupRef{static_cast<int>(i), found->menu};
    }
    return std::nullopt;
}

}  // namespace user

using namespace user;

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    const MenuResource* res = findMenuResource(name);
    if (!res || res->items.empty()) return 0;
    size_t pos = 0;
    return build(res->items, pos);
}

HMENU GetMenu(HWND wnd) {
    Window* w = findWindow(wnd);
    return w && !w->isChild() ? w->menu : 0;
}

HMENU GetSubMenu(HMENU menu, int position) {
    auto ref = findItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return ref ? ref->item().popup : 0;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = findMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// A popup or a missing item gives -1, and a separator gives 0.
UINT GetMenuItemID(HMENU menu, int position) {
    auto ref = findItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (!ref) return static_cast<UINT>(-1);
    const MenuItem& item = ref->item();
    if (item.popup) return static_cast<UINT>(-1);
    return item.separator() ? 0 : item.id;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    auto ref = findItem(menu, id, flags);
    if (!ref) return static_cast<UINT>(-1);
    const MenuItem& item = ref->item();
    if (item.popup) {
        const int count = GetMenuItemCount(item.popup);
        // The item count goes above the low byte of flags: 5 items and MF_POPUP (0x10) give 0x510.
        return (static_cast<UINT>(count) << 8) | (item.flags & 0xFF);
    }
    return item.flags;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    auto ref = findItem(menu, id, flags);
    if (!ref) return -1;
    MenuItem& item = ref->item();
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    // Only these two bits change, and passing neither enables the item. The old bits are returned
    // so that the caller can restore them; -1 means no such item.
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    auto ref = findItem(menu, id, flags);
    if (!ref) return static_cast<DWORD>(-1);
    MenuItem& item = ref->item();
    const UINT previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL DestroyMenu(HMENU menu) {
    if (!findMenu(menu)) return FALSE;
    destroyTree(menu);
    return TRUE;
}
