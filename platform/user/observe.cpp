/*
 * Answers questions about windows, message boxes, menus and pixel buffers from the layer's shared
 * state, without changing it. Handles are looked up afresh on each call, and an unknown one gives
 * an empty value, 0 or nullptr. Rectangles are turned into screen coordinates, except in
 * clientInBuffer. Text and lists are returned as copies, whereas surfaces are pointers into live
 * windows.
 */
#include "user/observe.h"

#include "user/draw.h"
#include "user/menu_model.h"
#include "user/menu_track.h"
#include "user/msgbox.h"
#include "user/window_state.h"

namespace user::inspect {

namespace {
ScreenRect screenRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
}  // namespace

// The stored handle may outlast its window, so it is checked before it is given out.
HWND mainWindow() { return findWindow(state().mainWindow) ? state().mainWindow : 0; }

HWND activeWindow() {
    const std::vector<HWND>& modal = state().modal;
    // The innermost modal window comes first. Hidden ones are skipped because endModal hides a box
    // at once, while its entry stays until the loop unwinds.
    for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
        Window* w = findWindow(*it);
        if (w && w->visible && w->enabled()) return *it;
    }
    // A modeless dialog takes input while it is the active window.
    const HWND active = GetActiveWindow();
    if (Window* w = findWindow(active);
        w && w->kind == WindowKind::Dialog && w->visible && w->enabled())
        return active;
    return mainWindow();
}

bool isMessageBox(HWND wnd) {
    Window* w = findWindow(wnd);
    return w && w->kind == WindowKind::MessageBox;
}

bool isDialog(HWND wnd) {
    Window* w = findWindow(wnd);
    return w && w->kind == WindowKind::Dialog;
}

std::string caption(HWND wnd) {
    Window* w = findWindow(wnd);
    return w ? w->text : std::string();
}

std::string className(HWND wnd) {
    Window* w = findWindow(wnd);
    return w ? w->cls->name : std::string();
}

std::string windowText(HWND wnd) {
    Window* w = findWindow(wnd);
    return w ? w->text : std::string();
}

std::string messageBoxText(HWND box) {
    // The qualifier picks the layer's lookup; without it the function would call itself.
    const std::string* text = user::messageBoxText(box);
    return text ? *text : std::string();
}

std::vector<Button> messageBoxButtons(HWND box) {
    std::vector<Button> out;
    if (!isMessageBox(box)) return out;
    for (HWND c : children(box)) {
        Window* w = findWindow(c);
        // A button's rectangle is relative to the box's client area, so that area's origin is
        // added to get screen coordinates.
        const POINT o = clientOriginOnScreen(*findWindow(box));
        out.push_back({draw::stripMnemonic(w->text), w->id, screenRect(w->rect.offset(o.x, o.y))});
    }
    return out;
}

std::vector<HWND> children(HWND wnd) {
    Window* w = findWindow(wnd);
    return w ? w->children : std::vector<HWND>{};
}

std::vector<MenuEntry> menuBar(HWND wnd) {
    std::vector<MenuEntry> out;
    Window* w = findWindow(wnd);
    if (!w || w->isChild()) return out;
    const Menu* bar = findMenu(w->menu);
    if (!bar) return out;
    const std::vector<Rect> rects = menuBarLayout(*w);
    // Stops at the shorter of the two lists, so an item without a rectangle is left out.
    for (size_t i = 0; i < bar->items.size() && i < rects.size(); ++i) {
        const MenuItem& item = bar->items[i];
        // An item that opens a popup reports id 0, and only the grayed, disabled and checked flags
        // are passed on.
        out.push_back({draw::stripMnemonic(item.label()), item.shortcut(), item.popup ? 0 : item.id,
                       item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED), item.separator(),
                       item.popup != 0, screenRect(rects[i].offset(w->rect.left, w->rect.top))});
    }
    return out;
}

// Judged by the entries alone, so a popup that lists none counts as closed.
bool popupOpen() { return !openPopupEntries().empty(); }

std::vector<MenuEntry> openPopup() { return openPopupEntries(); }

display::NativeWindow nativeWindow(HWND topLevel) {
    Window* w = findWindow(topLevel);
    return w && w->top ? w->top->native : 0;
}

std::vector<HWND> topLevelWindows() { return state().topLevels; }

// Top-level windows are tried first, then the open menu popup, which has a display window of its
// own; nullptr when it is neither.
const gdi::Surface* nativeBuffer(display::NativeWindow native) {
    if (Window* w = topLevelOfNative(native)) return &w->top->surface;
    return openPopupBuffer(native);
}

ScreenRect clientRect(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return {};
    const POINT o = clientOriginOnScreen(*w);
    return screenRect(clientArea(*w).offset(o.x, o.y));
}

const gdi::Surface* backBuffer(HWND topLevel) {
    Window* w = findWindow(topLevel);
    return w && w->top ? &w->top->surface : nullptr;
}

// The counterpart of clientRect for finding a window's pixels inside the back buffer of its
// top-level window.
ScreenRect clientInBuffer(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return {};
    const POINT o = clientOriginInBuffer(*w);
    return screenRect(clientArea(*w).offset(o.x, o.y));
}

}  // namespace user::inspect
