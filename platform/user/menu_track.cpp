// The menu bar and the menu loop. The bar is drawn at the top of a window's
// inside; a popup is a display window of its own, drawn here, holding the
// pointer grab while it is open. Commands are posted to the window once the
// loop has ended, as the classic menu did.
#include "user/menu_track.h"
#include "gdi/screen_scale.h"

#include <cctype>
#include <optional>
#include <string>
#include <unordered_map>

#include "display/backend.h"
#include "user/draw.h"
#include "user/input.h"
#include "user/menu_model.h"
#include "user/modal.h"
#include "win16.h"

namespace user {

namespace {

// Lays out and paints a menu bar and one popup at a time, and turns mouse and key events into a
// chosen command. trackMenu keeps a Tracker on its stack, makes it reachable through `current` and
// installs an input hook. An event goes through menuInput to menuKey or menuMouse, which move the
// selection, switch popups through openBarItem or set `done`; the hook then checks for the end of
// the run and lets showTracked redraw. The layouts hold one rectangle per item, separators
// included, so one index serves rectangles and items.
constexpr gdi::ClassicPixels kBarPad{8};      // each side of a bar item's text
constexpr gdi::ClassicPixels kPopupLeft{16};  // room for the check mark
constexpr gdi::ClassicPixels kPopupRight{12};
constexpr gdi::ClassicPixels kShortcutGap{24};  // between an item's text and its shortcut
constexpr gdi::ClassicPixels kSeparatorHeight{8};
constexpr gdi::ClassicPixels kMinPopupWidth{80};

int popupItemHeight() { return draw::systemFont().height + gdi::scaled(4); }

// State of one run of the menu loop. `native`, `popup`, `screen` and `items` describe the same
// open popup. closePopup clears the handles but leaves `barSel`, so the bar item stays
// highlighted. A `command` of 0 means that nothing was chosen.
struct Tracker {
    HWND top = 0;
    HMENU bar = 0;
    int barSel = -1;
    HMENU popup = 0;  // the open popup, 0 for none
    int itemSel = -1;
    display::NativeWindow native = 0;
    Rect screen;              // the popup on screen
    std::vector<Rect> items;  // popup items, popup coordinates
    std::vector<uint32_t> pixels;
    gdi::Surface surface;
    bool keyboard = false;
    bool done = false;
    UINT command = 0;
    bool pressedOnBar = false;
    // What the bar and popup show: they are drawn again when it changes or
    // the display lost them, not at every move of the mouse (a menu's text
    // is most of its cost).
    struct Look {
        int barSel = -1;
        HMENU popup = 0;
        int itemSel = -1;
        display::NativeWindow native = 0;
        bool operator==(const Look&) const = default;
    };
    std::optional<Look> shown;
};
Tracker* current = nullptr;

COLORREF itemTextColor(const MenuItem& item, bool selected) {
    if (item.greyed()) return GetSysColor(COLOR_GRAYTEXT);
    return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

// Texts and shortcuts are measured apart, so that shortcuts get a column of their own. With the
// constants at face value, texts up to 60 and shortcuts up to 30 wide give 16 + 60 + 24 + 30 + 12
// + 2 = 144; with no shortcuts the gap goes too, and 16 + 40 + 12 + 2 = 70 is raised to 80. The 2
// is for the frame.
std::vector<Rect> popupLayout(const Menu& menu, int& width, int& height) {
    int textW = 0, shortcutW = 0;
    for (const MenuItem& item : menu.items) {
        if (item.separator()) continue;
        textW = std::max(textW, draw::textWidth(draw::stripMnemonic(item.label())));
        shortcutW = std::max(shortcutW, draw::textWidth(item.shortcut()));
    }
    width = std::max<int>(
        kMinPopupWidth,
        kPopupLeft + textW + (shortcutW ? kShortcutGap + shortcutW : 0) + kPopupRight + 2);
    std::vector<Rect> rects;
    int y = 1;
    for (const MenuItem& item : menu.items) {
        const int h = item.separator() ? kSeparatorHeight : popupItemHeight();
        rects.push_back({1, y, width - 1, y + h});
        y += h;
    }
    height = y + 1;
    return rects;
}

void drawCheck(gdi::Surface& s, const Rect& item, const Rect& clip, COLORREF color) {
    const int u = gdi::scaled(1);
    const int x = item.left + gdi::scaled(4), y = item.top + item.height() / 2;
    // Two pixels tall at 96 dpi, in steps of u pixels.
    auto step = [&](int column, int row) {
        draw::fill(s, {x + column * u, y + row * u, x + (column + 1) * u, y + (row + 2) * u}, clip,
                   color);
    };
    for (int i = 0; i < 3; ++i) step(i, i - 1);
    for (int i = 0; i < 5; ++i) step(3 + i, -i);
}

void drawPopup(Tracker& t) {
    const Menu* menu = findMenu(t.popup);
    if (!menu || !t.native) return;
    gdi::Surface& s = t.surface;
    const Rect all{0, 0, s.width, s.height};
    draw::fill(s, all, all, GetSysColor(COLOR_MENU));
    draw::frame(s, all, all, RGB(0, 0, 0));
    const int textY = (popupItemHeight() - draw::systemFont().height) / 2;
    // The program can change the menu while its popup is open, so the rectangles measured at
    // opening may differ from it in number. Stopping at the shorter list keeps both indexes in
    // range.
    for (size_t i = 0; i < menu->items.size() && i < t.items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const Rect& r = t.items[i];
        if (item.separator()) {
            const int y = r.top + r.height() / 2;
            draw::fill(s, {r.left, y, r.right, y + 1}, all, RGB(0, 0, 0));
            continue;
        }
        const bool selected = static_cast<int>(i) == t.itemSel;
        if (selected) draw::fill(s, r, all, GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF color = itemTextColor(item, selected);
        if (item.flags & MF_CHECKED) drawCheck(s, r, all, color);
        draw::text(s, r, r.left + kPopupLeft, r.top + textY, item.label(), color, true);
        const std::string shortcut = item.shortcut();
        if (!shortcut.empty())
            draw::text(s, r, r.right - kPopupRight - draw::textWidth(shortcut), r.top + textY,
                       shortcut, color, false);
    }
    display::backend().present(t.native, s.pixels, s.stride, s.width, s.height,
                               {0, 0, s.width, s.height});
}

// Does nothing when no popup is open, so it can be called before an opening and again at the end
// of the run. If a window has the capture, its top-level window gets the pointer grab back.
void closePopup(Tracker& t) {
    if (!t.native) return;
    display::Backend& b = display::backend();
    b.ungrabPointer();
    b.destroy(t.native);
    t.native = 0;
    t.popup = 0;
    t.itemSel = -1;
    t.items.clear();
    if (Window* capture = findWindow(state().capture))
        if (Window* top = topLevelOf(capture)) b.grabPointer(top->top->native);
}

// Steps from `from`, wrapping at both ends, to the first item that is not a separator; greyed
// items count. With 5 items, stepping back from 0 gives (-1 % 5 + 5) % 5 = 4, and stepping forward
// from -1 gives 0. An empty menu skips the loop, so there is no division by zero, and gives -1, as
// does a menu of separators.
int firstSelectable(const Menu& menu, int from, int step) {
    const int n = static_cast<int>(menu.items.size());
    for (int k = 0, i = from; k < n; ++k) {
        i = ((i + step) % n + n) % n;
        if (!menu.items[i].separator()) return i;
    }
    return -1;
}

// Ends the run whatever the item is, but records a command only for an enabled item without a
// popup of its own. Otherwise `command` stays 0 and trackMenu posts nothing.
void choose(Tracker& t, const MenuItem& item) {
    t.done = true;
    if (!item.greyed() && !item.separator() && !item.popup) t.command = item.id;
}

// Highlights bar item `position` and opens what it holds: a popup, or for
// a command on the bar with `chooseCommand`, the command itself.
void openBarItem(Tracker& t, int position, bool selectFirst, bool chooseCommand) {
    closePopup(t);
    Menu* barMenu = findMenu(t.bar);
    Window* top = findWindow(t.top);
    if (!barMenu || !top || position < 0 || position >= static_cast<int>(barMenu->items.size()))
        return;
    t.barSel = position;
    // A copy, because the program's handler for WM_INITMENUPOPUP may add or delete items, which
    // could leave a reference into the vector dangling. The window and the popup's menu are looked
    // up after that message for the same reason.
    const MenuItem item = barMenu->items[position];
    if (!item.popup) {
        if (chooseCommand) choose(t, item);
        return;
    }
    SendMessage(t.top, WM_INITMENUPOPUP, item.popup, MAKELONG(static_cast<WORD>(position), 0));
    top = findWindow(t.top);
    const Menu* menu = findMenu(item.popup);
    if (!top || !menu || menu->items.empty()) return;
    const std::vector<Rect> bar = menuBarLayout(*top);
    if (position >= static_cast<int>(bar.size())) return;  // the program changed the bar
    const Rect barRect = bar[position];
    int width = 0, height = 0;
    t.items = popupLayout(*menu, width, height);
    const display::ScreenInfo scr = display::backend().screen();
    int x = top->rect.left + barRect.left, y = top->rect.top + barRect.bottom;
    // Keeps the popup on the screen: where the screen is 640 wide, a popup 150 wide that would
    // start at 600 moves to 490. One that would pass the bottom moves up until it fits, or to 0 if
    // it is taller than the screen.
    x = std::max(0, std::min(x, scr.width - width));
    if (y + height > scr.height) y = std::max(0, scr.height - height);
    t.screen = {x, y, x + width, y + height};
    t.popup = item.popup;
    t.itemSel = selectFirst ? firstSelectable(*menu, -1, 1) : -1;
    t.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFF);
    // The surface points into `pixels`, so it is set after assign, which may move the buffer. The
    // last value is the stride, here the same as the width.
    t.surface = {t.pixels.data(), width, height, width};
    t.shown.reset();  // a new popup, blank until drawn

    display::WindowDesc desc;
    desc.inside = {x, y, width, height};
    desc.popup = true;
    desc.owner = top->top->native;
    display::Backend& b = display::backend();
    t.native = b.create(desc);
    b.show(t.native, true);
    b.grabPointer(t.native);
}

int barItemAt(const Tracker& t, int sx, int sy) {
    Window* top = findWindow(t.top);
    if (!top) return -1;
    const std::vector<Rect> items = menuBarLayout(*top);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].offset(top->rect.left, top->rect.top).contains(sx, sy))
            return static_cast<int>(i);
    return -1;
}

int popupItemAt(const Tracker& t, int sx, int sy) {
    if (!t.native || !t.screen.contains(sx, sy)) return -1;
    for (size_t i = 0; i < t.items.size(); ++i)
        if (t.items[i].contains(sx - t.screen.left, sy - t.screen.top)) return static_cast<int>(i);
    return -1;
}

// The lower-case letter or digit of a key press, 0 for other keys. The key code serves when the
// text is empty or starts with something else. The casts matter because isalnum and tolower are
// undefined for negative char values.
char letterOf(const display::Event& e) {
    if (!e.text.empty() && std::isalnum(static_cast<unsigned char>(e.text[0])))
        return static_cast<char>(std::tolower(static_cast<unsigned char>(e.text[0])));
    if ((e.vk >= 'A' && e.vk <= 'Z') || (e.vk >= '0' && e.vk <= '9'))
        return static_cast<char>(std::tolower(e.vk));
    return 0;
}

void menuKey(Tracker& t, const display::Event& e) {
    Menu* bar = findMenu(t.bar);
    if (!bar) {
        t.done = true;
        return;
    }
    const int barCount = static_cast<int>(bar->items.size());
    const Menu* popup = findMenu(t.popup);
    switch (e.vk) {
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10: t.done = true; return;
        case VK_LEFT:
        case VK_RIGHT: {
            const int step = e.vk == VK_LEFT ? -1 : 1;
            const bool wasOpen = popup != nullptr;
            const int next = ((t.barSel + step) % barCount + barCount) % barCount;
            // The neighbour's popup opens only if one was open before. A neighbour that is a plain
            // command is just highlighted, and as no popup is open then, the next arrow moves the
            // highlight alone.
            if (wasOpen)
                openBarItem(t, next, true, false);
            else
                t.barSel = next;
            return;
        }
        case VK_UP:
        case VK_DOWN:
            // With nothing selected, Up starts from 0 so that the step back wraps to the last
            // item; starting from -1 it would land on the one before that.
            if (popup)
                t.itemSel = firstSelectable(*popup, t.itemSel < 0 && e.vk == VK_UP ? 0 : t.itemSel,
                                            e.vk == VK_UP ? -1 : 1);
            else
                openBarItem(t, t.barSel, true, false);
            return;
        case VK_RETURN:
            if (popup && t.itemSel >= 0)
                choose(t, popup->items[t.itemSel]);
            else if (!popup)
                openBarItem(t, t.barSel, true, true);
            return;
        default: break;
    }
    const char letter = letterOf(e);
    if (!letter) return;
    if (popup) {
        for (const MenuItem& item : popup->items)
            if (!item.separator() && draw::mnemonicOf(item.label()) == letter) {
                choose(t, item);
                return;
            }
        MessageBeep(0);
        return;
    }
    const int position = barItemWithMnemonic(t.top, letter);
    if (position >= 0)
        openBarItem(t, position, true, true);
    else
        MessageBeep(0);
}

// Positions come relative to the window that got the event and are first turned into screen
// coordinates: (5, 10) in a popup at (40, 62) becomes (45, 72). Popup items are chosen on release,
// so pressing on the bar, dragging into the popup and letting go works as well as two clicks.
void menuMouse(Tracker& t, const display::Event& e) {
    using T = display::Event::Type;
    Window* owner = topLevelOfNative(e.window);
    int sx = e.x, sy = e.y;
    if (e.window == t.native) {
        sx += t.screen.left;
        sy += t.screen.top;
    } else if (owner) {
        sx += owner->rect.left;
        sy += owner->rect.top;
    } else {
        return;
    }
    const int onBar = barItemAt(t, sx, sy);
    const int onItem = popupItemAt(t, sx, sy);
    const Menu* popup = findMenu(t.popup);
    switch (e.type) {
        case T::Motion:
            // In a run begun by keyboard, moving over the bar does not switch popups until a
            // button press clears `keyboard`. On the popup's own frame the selection stays as it
            // was; it is dropped once the pointer is outside.
            if (onItem >= 0)
                t.itemSel = popup->items[onItem].separator() ? -1 : onItem;
            else if (onBar >= 0 && onBar != t.barSel && !t.keyboard)
                openBarItem(t, onBar, false, false);
            else if (t.native && !t.screen.contains(sx, sy))
                t.itemSel = -1;
            break;
        case T::ButtonDown:
            t.keyboard = false;
            t.pressedOnBar = onBar >= 0;
            if (onBar >= 0) {
                if (onBar == t.barSel && popup)
                    t.done = true;
                else
                    openBarItem(t, onBar, false, true);
            } else if (onItem < 0) {
                t.done = true;  // a click outside the menu closes it
            }
            break;
        case T::ButtonUp:
            if (onItem >= 0 && popup && !popup->items[onItem].separator())
                choose(t, popup->items[onItem]);
            break;
        default: break;
    }
}

}  // namespace

// Items left to right, wrapping onto another row where the next one would
// pass the window's right edge, so that every item stays on the screen
// however narrow the window is.
namespace {
// The width of a bar item's text, measured once: the layout is asked for
// with every look at a window's client area, dozens of times before the
// first paint, and the system font never changes within a run.
int barTextWidth(const MenuItem& item) {
    static std::unordered_map<std::string, int> widths;
    constexpr size_t kMaxRemembered = 64;  // bars are short; a label that keeps changing
    if (auto it = widths.find(item.text); it != widths.end()) return it->second;
    if (widths.size() >= kMaxRemembered) widths.clear();
    const int width = draw::textWidth(draw::stripMnemonic(item.label()));
    widths.emplace(item.text, width);
    return width;
}
}  // namespace

std::vector<Rect> menuBarLayout(const Window& top) {
    std::vector<Rect> rects;
    const Menu* bar = findMenu(top.menu);
    if (!bar || top.isChild()) return rects;
    const int row = GetSystemMetrics(SM_CYMENU);
    const int width = top.rect.width();
    int x = 0, y = 0;
    for (const MenuItem& item : bar->items) {
        const int w = barTextWidth(item) + 2 * kBarPad;
        // The test for x > 0 gives an item wider than the window a row to itself instead of
        // leaving an empty row above it. At width 200, items of 90, 80 and 60 put the third at the
        // start of row two, since 170 + 60 is over 200.
        if (x > 0 && x + w > width) {
            x = 0;
            y += row;
        }
        rects.push_back({x, y, x + w, y + row - 1});
        x += w;
    }
    return rects;
}

void drawMenuBar(Window& top, int selected) {
    const int height = menuBarHeight(top);
    const Menu* bar = findMenu(top.menu);
    if (!height || !bar || !top.top) return;
    gdi::Surface& s = top.top->surface;
    const Rect area{0, 0, s.width, height};
    draw::fill(s, area, area, GetSysColor(COLOR_MENU));
    draw::fill(s, {0, height - 1, s.width, height}, area, RGB(0, 0, 0));
    const std::vector<Rect> rects = menuBarLayout(top);
    const int textY = (GetSystemMetrics(SM_CYMENU) - 1 - draw::systemFont().height) / 2;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = bar->items[i];
        const bool sel = static_cast<int>(i) == selected;
        if (sel) draw::fill(s, rects[i], area, GetSysColor(COLOR_HIGHLIGHT));
        draw::text(s, rects[i].intersect(area), rects[i].left + kBarPad, rects[i].top + textY,
                   item.label(), itemTextColor(item, sel), true);
    }
    damageBuffer(top, area);
}

int barItemWithMnemonic(HWND top, char letter) {
    Window* w = findWindow(top);
    const Menu* bar = w ? findMenu(w->menu) : nullptr;
    if (!bar) return -1;
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (draw::mnemonicOf(bar->items[i].label()) == letter) return static_cast<int>(i);
    return -1;
}

namespace {

// The menu's part of the display's input while it is tracked; true when
// the event was the menu's.
bool menuInput(Tracker& t, const display::Event& e) {
    using T = display::Event::Type;
    switch (e.type) {
        case T::KeyDown:
            trackModifiers(e);
            menuKey(t, e);
            break;
        case T::KeyUp: trackModifiers(e); break;
        case T::ButtonDown:
        case T::ButtonUp:
        case T::Motion:
            trackModifiers(e);
            menuMouse(t, e);
            break;
        case T::Expose: return e.window == t.native;
        case T::Close:
        // The menu ends, but the event counts as not taken, so that the close or the end of the
        // session still goes its ordinary way.
        case T::EndSession: t.done = true; return false;
        default: return false;
    }
    return true;
}

// Draws when the selection or popup differs from what was last drawn, or when `lost` is set.
// openBarItem empties `shown`, which then equals no Look, so a new popup is drawn even if its
// handle and selection repeat the old ones. drawPopup presents the popup itself; presentDamage is
// for the bar.
void showTracked(Tracker& t, bool lost) {
    const Tracker::Look look{t.barSel, t.popup, t.itemSel, t.native};
    if (!lost && t.shown == look) return;
    t.shown = look;
    if (Window* w = findWindow(t.top)) drawMenuBar(*w, t.barSel);
    drawPopup(t);
    presentDamage();
}

}  // namespace

void trackMenu(HWND topWnd, int position, bool keyboard, bool openPopup) {
    Window* top = findWindow(topWnd);
    State& s = state();
    if (!top || !top->menu || current) return;
    Tracker t;
    t.top = topWnd;
    t.bar = top->menu;
    t.keyboard = keyboard;
    t.barSel = position;
    current = &t;
    // Sent before a popup opens, so that the program can set up its menus first. `current` is
    // already set, so a handler that asks for a menu again is turned away above.
    SendMessage(topWnd, WM_INITMENU, t.bar, 0);
    if (openPopup) openBarItem(t, position, keyboard, true);
    ModalRun run;
    auto checkEnd = [&] {
        if (t.done || !findWindow(topWnd) || !findMenu(t.bar)) endModal(run, 0);
    };
    // The hook holds `t` and `run` by reference, so it must be cleared before this function
    // returns. The end is checked before drawing, so that a finished run is not drawn again.
    s.menuInput = [&](const display::Event& e) {
        const bool taken = menuInput(t, e);
        checkEnd();
        using T = display::Event::Type;
        if (!run.done) showTracked(t, e.type == T::Expose || e.type == T::Configure);
        return taken;
    };
    // The windows under the menu still repaint, through the loop.
    showTracked(t, true);
    // openBarItem may already have chosen a command on the bar, or a handler may have destroyed
    // the window; the loop is then not entered.
    checkEnd();
    if (!run.done) runModal(run);
    s.menuInput = nullptr;
    // The popup, its grab and `current` go before the command is posted, so its handler can start
    // a new menu. The window is looked up again because it may have been destroyed during the
    // loop.
    closePopup(t);
    current = nullptr;
    if (Window* w = findWindow(topWnd)) {
        drawMenuBar(*w, -1);
        presentDamage();
    }
    if (t.command && findWindow(topWnd))
        PostMessage(topWnd, WM_COMMAND, static_cast<WPARAM>(t.command), 0);
}

std::vector<inspect::MenuEntry> openPopupEntries() {
    std::vector<inspect::MenuEntry> out;
    if (!current || !current->native) return out;
    const Menu* menu = findMenu(current->popup);
    if (!menu) return out;
    for (size_t i = 0; i < menu->items.size() && i < current->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const Rect r = current->items[i].offset(current->screen.left, current->screen.top);
        out.push_back({draw::stripMnemonic(item.label()),
                       item.shortcut(),
                       item.popup ? 0 : item.id,
                       item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED),
                       item.separator(),
                       item.popup != 0,
                       {r.left, r.top, r.right, r.bottom}});
    }
    return out;
}

const gdi::Surface* openPopupBuffer(display::NativeWindow native) {
    return current && native && current->native == native ? &current->surface : nullptr;
}

int trackedBarItem(HWND top) { return current && current->top == top ? current->barSel : -1; }

}  // namespace user

using namespace user;

void DrawMenuBar(HWND wnd) {
    Window* w = findWindow(wnd);
    // Passing the tracked item keeps the highlight when the program redraws the bar in the middle
    // of a menu run; outside one it is -1.
    if (w && !w->isChild()) drawMenuBar(*w, trackedBarItem(wnd));
}
