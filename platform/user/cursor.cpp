// Cursors and icons.
#include <map>

#include "display/backend.h"
#include "user/resources_lookup.h"
#include "user/window_state.h"

namespace user {

namespace {

// Stock cursors keep their resource number as their handle.
constexpr HCURSOR kArrow = 32512, kWait = 32514;
HCURSOR currentCursor = kArrow;

struct Icon {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};
std::map<HICON, Icon>& icons() {
    static std::map<HICON, Icon> table;
    return table;
}

}  // namespace

std::vector<uint32_t> iconImage(HICON icon, int& width, int& height) {
    auto it = icons().find(icon);
    if (it == icons().end()) {
        width = height = 0;
        return {};
    }
    width = it->second.width;
    height = it->second.height;
    return it->second.argb;
}

}  // namespace user

using namespace user;

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    if (name && IS_INTRESOURCE(name) && reinterpret_cast<uintptr_t>(name) == 32514) return kWait;
    // Everything else, the program's own cursors included, shows as the arrow.
    return kArrow;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = currentCursor;
    currentCursor = cursor;
    State& s = state();
    Window* target = topLevelOf(findWindow(s.capture));
    if (!target) target = findWindow(s.pointerTop);
    if (!target) target = findWindow(s.active);
    if (!target) target = findWindow(s.mainWindow);
    if (target && target->top)
        display::backend().setCursor(
            target->top->native, cursor == kWait ? display::Cursor::Wait : display::Cursor::Arrow);
    return previous;
}

HCURSOR GetCursor() { return currentCursor; }

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    const IconResource* res = findIconResource(name);
    static HICON next = 0x200;
    Icon icon;
    if (res && res->image.argb && res->image.width > 0 && res->image.height > 0) {
        icon.width = res->image.width;
        icon.height = res->image.height;
        icon.argb.assign(res->image.argb, res->image.argb + icon.width * icon.height);
    } else if (!name || !IS_INTRESOURCE(name)) {
        return 0;  // a named icon the program does not have
    }
    // Stock icons have no picture of their own here.
    ++next;
    icons()[next] = std::move(icon);
    return next;
}
