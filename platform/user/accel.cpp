// Accelerator tables: keys that stand for menu commands.
#include <map>
#include <vector>

#include "user/menu_model.h"
#include "user/resources_lookup.h"
#include "user/window_state.h"

namespace user {
namespace {

std::map<HACCEL, std::vector<AccelEntry>>& tables() {
    static std::map<HACCEL, std::vector<AccelEntry>> t;
    return t;
}

bool matches(const AccelEntry& a, const MSG& msg) {
    if (!(a.fVirt & FVIRTKEY) || a.key != msg.wParam) return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = (msg.lParam & (1 << 29)) != 0 || GetKeyState(VK_MENU) < 0;
    return shift == ((a.fVirt & FSHIFT) != 0) && control == ((a.fVirt & FCONTROL) != 0) &&
           alt == ((a.fVirt & FALT) != 0);
}

// True when the command may run: a command in a popup is first offered to
// the window's popup initialisation, which may grey it.
bool commandAvailable(HWND wnd, UINT cmd) {
    const HMENU bar = GetMenu(wnd);
    if (!bar) return true;
    auto popup = popupHolding(bar, cmd);
    if (!popup) {
        auto item = findItem(bar, cmd, MF_BYCOMMAND);
        return !item || !item->item().greyed();
    }
    SendMessage(wnd, WM_INITMENU, bar, 0);
    SendMessage(wnd, WM_INITMENUPOPUP, popup->popup,
                MAKELONG(static_cast<WORD>(popup->barPosition), 0));
    auto item = findItem(bar, cmd, MF_BYCOMMAND);
    return item && !item->item().greyed();
}

}  // namespace
}  // namespace user

using namespace user;

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
    const AccelResource* res = findAccelResource(name);
    if (!res) return 0;
    static HACCEL next = 0x100;
    ++next;
    tables()[next] = std::vector<AccelEntry>(res->entries.begin(), res->entries.end());
    return next;
}

int TranslateAccelerator(HWND wnd, HACCEL table, MSG* msg) {
    if (!msg || !findWindow(wnd)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    auto it = tables().find(table);
    if (it == tables().end()) return 0;
    for (const AccelEntry& a : it->second) {
        if (!matches(a, *msg)) continue;
        // A greyed command swallows its key: the key was meant for it.
        if (!IsWindowEnabled(wnd) || !commandAvailable(wnd, a.cmd)) return 1;
        SendMessage(wnd, WM_COMMAND, a.cmd, MAKELONG(0, 1));
        return 1;
    }
    return 0;
}
