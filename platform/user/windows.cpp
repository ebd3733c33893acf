/*
 * Creates, shows, hides and destroys windows, and answers the calls that read or change their
 * attributes. A window is a record found by handle in the shared state; a top-level one also has a
 * native window of the display backend, while a child has only its rectangle. Creation registers
 * the record before the first message goes out, and destruction sends its messages while the
 * record still exists and erases it last. A window procedure may destroy windows while it handles
 * a message, so a handle is looked up again after messages before its record is used further.
 */
#include <cstring>

#include "display/backend.h"
#include "user/classes.h"
#include "user/lparam.h"
#include "user/resources_lookup.h"
#include "user/window_state.h"

namespace user {

namespace {

constexpr int kDefaultX = 24, kDefaultY = 24;
// A main window placed by default opens this far down and right of the
// ones other copies of the program show, as a cascade.
constexpr int kCascadeStep = 32, kCascadeSteps = 8;

// Takes the outer position and size, and leaves in w.rect the area inside the frame. The class,
// style, text and owner must already be set in w, since they shape the frame, the title and the
// default placement.
void createNative(Window& w, WindowKind kind, int x, int y, int width, int height) {
    display::Backend& b = display::backend();
    const display::ScreenInfo screen = b.screen();
    if (x == CW_USEDEFAULT) {
        // With three other main windows the step is 3 % 8 * 32 = 96, so the window opens at 120,
        // 120; with eight it is back at 24, 24.
        const int step = kind == WindowKind::Plain && !w.owner
                             ? b.otherMainWindows() % kCascadeSteps * kCascadeStep
                             : 0;
        // A default x decides for both coordinates: the y passed in is dropped.
        x = kDefaultX + step, y = kDefaultY + step;
    }
    if (width == CW_USEDEFAULT) {
        const std::optional<display::WindowSize> remembered =
            kind == WindowKind::Plain && !w.owner ? b.mainWindowSize() : std::nullopt;
        // A default width replaces the height too. With no remembered size, a 1024 by 768 screen
        // gives 768 by 576.
        width = remembered ? remembered->width : screen.width * 3 / 4;
        height = remembered ? remembered->height : screen.height * 3 / 4;
    }

    display::WindowDesc desc = decorationOf(kind, w.style);
    desc.title = w.text;
    if (Window* owner = findWindow(w.owner); owner && owner->top) desc.owner = owner->top->native;
    if (w.cls->wc.hIcon) desc.icon = iconImage(w.cls->wc.hIcon, desc.iconWidth, desc.iconHeight);
    const display::FrameExtents expected = b.expectedFrame(desc);
    auto insideOf = [&](const display::FrameExtents& e) {
        // The maximum keeps the inside from turning negative: width 10 with frame sides 4 and 8
        // puts the right edge at x + 4, the same as the left, so the area is empty.
        return Rect{x + e.left, y + e.top, x + std::max(width - e.right, e.left),
                    y + std::max(height - e.bottom, e.top)};
    };
    w.rect = insideOf(expected);
    desc.inside = {w.rect.left, w.rect.top, w.rect.width(), w.rect.height()};

    w.top = std::make_unique<TopLevel>();
    w.top->native = b.create(desc);
    const display::FrameExtents real = b.frameExtents(w.top->native);
    // The real frame can be measured only once the native window exists. If the top was expected
    // to be 20 and is 28, a dialog's inside moves down 8 at the same size, while another window's
    // inside loses 8 in height.
    if (real.left != expected.left || real.top != expected.top || real.right != expected.right ||
        real.bottom != expected.bottom) {
        // A dialog's inside is its template's; other windows keep their
        // outer size.
        w.rect = desc.dialog ? w.rect.offset(real.left - expected.left, real.top - expected.top)
                             : insideOf(real);
        b.setGeometry(w.top->native, {w.rect.left, w.rect.top, w.rect.width(), w.rect.height()});
    }
    resizeBackBuffer(w);
}

// Parents hear WM_DESTROY before their children. The child list is read after the call and copied,
// as procedures may change it.
void sendDestroy(HWND wnd) {
    callProc(wnd, WM_DESTROY, 0, 0);
    Window* w = findWindow(wnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) sendDestroy(c);
}

// Flags the whole subtree before any WM_DESTROY goes out, so a DestroyWindow call from one of
// those handlers returns FALSE instead of starting a second teardown.
void markDestroying(Window& w) {
    w.destroying = true;
    for (HWND c : w.children)
        if (Window* child = findWindow(c)) markDestroying(*child);
}

// Works from the bottom up: children are gone before their parent gets WM_NCDESTROY. Each child
// erases itself from the parent's list, which is why the loop runs over a copy.
void release(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND c : children) release(c);
    callProc(wnd, WM_NCDESTROY, 0, 0);
    w = findWindow(wnd);
    if (!w) return;
    State& s = state();
    if (Window* parent = findWindow(w->parent)) std::erase(parent->children, wnd);
    if (w->top) {
        display::backend().destroy(w->top->native);
        std::erase(s.topLevels, wnd);
        if (w->menu) DestroyMenu(w->menu);
    }
    std::erase(s.modal, wnd);
    // Queued messages go with the window, so none is delivered later to a dead handle.
    std::erase_if(s.posted, [wnd](const MSG& m) { return m.hwnd == wnd; });
    std::erase_if(s.input, [wnd](const MSG& m) { return m.hwnd == wnd; });
    // The map owns the record, so w must not be used after this.
    s.windows.erase(wnd);
}

}  // namespace

display::WindowDesc decorationOf(WindowKind kind, DWORD style) {
    display::WindowDesc desc;
    desc.dialog = kind == WindowKind::MessageBox || kind == WindowKind::Dialog;
    // WS_CAPTION is made of two bits, and a dialog has a caption only with both; a border bit
    // alone is not enough.
    desc.caption = !desc.dialog || (style & WS_CAPTION) == WS_CAPTION;
    return desc;
}

// Measures before any window exists, so title, owner and icon are left unset.
display::FrameExtents expectedFrame(WindowKind kind, DWORD style) {
    return display::backend().expectedFrame(decorationOf(kind, style));
}

// Returns 0 for an unknown class, a child without a live parent, a refusal by the window
// procedure, or a window destroyed during its own creation.
HWND createWindowOf(WindowKind kind, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param) {
    const WindowClass* cls = findClass(className);
    if (!cls) return 0;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !findWindow(parent)) return 0;

    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.hwnd = allocateWindowHandle();
    w.cls = cls;
    w.proc = cls->wc.lpfnWndProc;
    // The window starts hidden whatever the style says; ShowWindow sets the bit at the end, after
    // the creation messages.
    w.style = style & ~WS_VISIBLE;
    w.text = title ? title : "";
    w.instance = instance;
    w.kind = kind;
    w.extra.assign(std::max(0, cls->wc.cbWndExtra), 0);
    const HWND hwnd = w.hwnd;
    State& s = state();
    if (child) {
        w.parent = parent;
        // For a child the argument is its identifier, not a menu, so release has no menu to
        // destroy for it.
        w.id = menuOrId;
        if (x == CW_USEDEFAULT) x = 0, y = 0;
        if (width == CW_USEDEFAULT) width = 0, height = 0;
        w.rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
    } else {
        // The owner is the top-level window above the given parent, so passing a child control
        // works too.
        Window* ownerTop = topLevelOf(findWindow(parent));
        w.owner = ownerTop ? ownerTop->hwnd : 0;
        w.menu = menuOrId;
        if (!w.menu && !cls->menuName.empty()) w.menu = LoadMenu(instance, cls->menuName.c_str());
        createNative(w, kind, x, y, width, height);
    }
    // Must come before the messages below, because they reach the window by its handle. Moving the
    // pointer does not move the record, so w stays valid.
    s.windows.emplace(hwnd, std::move(owned));
    if (child) {
        findWindow(parent)->children.push_back(hwnd);
    } else {
        s.topLevels.push_back(hwnd);
        // The first plain window becomes the main one, and a later one takes its place only when
        // the old one no longer exists.
        if (!findWindow(s.mainWindow) && kind == WindowKind::Plain) s.mainWindow = hwnd;
    }

    // Carries the caller's values: a top-level window may still see CW_USEDEFAULT here, while a
    // child's defaults have already become 0.
    CREATESTRUCT cs{
        param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
        title, className};
    {
        PointerParam token(&cs);
        // A 0 from WM_NCCREATE refuses the window and WM_CREATE is then not sent; WM_CREATE
        // refuses with -1.
        if (!callProc(hwnd, WM_NCCREATE, 0, token.token()) ||
            callProc(hwnd, WM_CREATE, 0, token.token()) == -1) {
            DestroyWindow(hwnd);
            return 0;
        }
    }
    // The procedure may have accepted the window and still destroyed it.
    if (!findWindow(hwnd)) return 0;
    sendSizeAndMove(hwnd);
    if ((style & WS_VISIBLE) && findWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return findWindow(hwnd) ? hwnd : 0;
}

void enterMinimized(Window& w) {
    w.show = ShowState::Minimized;
    sendSizeAndMove(w.hwnd);
}

void leaveMinimized(Window& w) {
    w.show = ShowState::Normal;
    invalidate(w, clientArea(w), true);
    DrawMenuBar(w.hwnd);
    sendSizeAndMove(w.hwnd);
}

}  // namespace user

using namespace user;

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return createWindowOf(WindowKind::Plain, className, title, style, x, y, width, height, parent,
                          menuOrId, instance, param);
}

// Returns FALSE for an unknown handle or a window already being destroyed.
BOOL DestroyWindow(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w || w->destroying) return FALSE;
    State& s = state();
    // Owned windows go first, as they cannot outlive their owner.
    const std::vector<HWND> tops = s.topLevels;
    for (HWND t : tops)
        if (Window* o = findWindow(t); o && o->owner == wnd) DestroyWindow(t);
    // The procedures of the owned windows have run by now and may have destroyed this one.
    w = findWindow(wnd);
    if (!w || w->destroying) return FALSE;
    markDestroying(*w);
    // Both values are read now because the record is gone by the time the next active window is
    // chosen.
    const bool wasActive = s.active == wnd;
    const HWND owner = w->owner;
    if (w->visible) {
        if (w->top) {
            display::backend().show(w->top->native, false);
        } else if (Window* parent = findWindow(w->parent)) {
            invalidate(*parent, w->rect, true);
        }
        w->visible = false;
    }
    windowGoing(wnd);
    sendDestroy(wnd);
    release(wnd);
    // The owner comes first if it is visible and enabled, then the newest such top-level window.
    // With A, B and C created in that order and B disabled, destroying the unowned C activates A
    // if it is visible.
    if (wasActive) {
        HWND next = 0;
        if (Window* o = findWindow(owner); o && o->visible && o->enabled()) next = owner;
        for (auto it = s.topLevels.rbegin(); !next && it != s.topLevels.rend(); ++it) {
            Window* t = findWindow(*it);
            if (t && t->visible && t->enabled()) next = *it;
        }
        if (next) activate(next);
    }
    return TRUE;
}

BOOL IsWindow(HWND wnd) { return findWindow(wnd) != nullptr; }

// Climbs to the top-level window; one hidden ancestor, or an unknown handle, gives FALSE.
BOOL IsWindowVisible(HWND wnd) {
    // Shown, it and its ancestors; a minimised window still counts.
    for (Window* w = findWindow(wnd); w; w = w->isChild() ? findWindow(w->parent) : nullptr) {
        if (!w->visible) return FALSE;
        if (!w->isChild()) return TRUE;
    }
    return FALSE;
}

// Returns whether the window was visible before the call, not whether the command worked.
BOOL ShowWindow(HWND wnd, int command) {
    Window* w = findWindow(wnd);
    if (!w) return FALSE;
    const BOOL wasVisible = w->visible;
    display::Backend& b = display::backend();
    if (command == SW_HIDE) {
        if (!w->visible) return wasVisible;
        // Sent before the flag changes, so the procedure still finds the window visible.
        callProc(wnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = findWindow(wnd))) return wasVisible;
        w->visible = false;
        w->style &= ~WS_VISIBLE;
        if (w->top) {
            b.show(w->top->native, false);
        } else if (Window* parent = findWindow(w->parent)) {
            invalidate(*parent, w->rect, true);
        }
        windowGoing(wnd);
        return wasVisible;
    }

    const bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED;
    const bool maximize = command == SW_SHOWMAXIMIZED;
    if (!w->visible) {
        callProc(wnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = findWindow(wnd))) return wasVisible;
        w->visible = true;
        w->style |= WS_VISIBLE;
        // A window that is to open minimised is not shown first; the minimise call below handles
        // it.
        if (w->top && !minimize) b.show(w->top->native, true);
        invalidate(*w, clientArea(*w), true);
        if (w->top)
            DrawMenuBar(wnd);
        else
            drawBorder(*w);
    }
    if (w->top) {
        const ShowState before = w->show;
        if (minimize && before != ShowState::Minimized) {
            b.minimize(w->top->native);
            enterMinimized(*w);
        } else if (maximize && before != ShowState::Maximized) {
            if (before == ShowState::Normal) w->restored = w->rect;
            const display::ScreenInfo scr = b.screen();
            const display::FrameExtents e = b.frameExtents(w->top->native);
            w->show = ShowState::Maximized;
            b.show(w->top->native, true);
            // The rectangle is the inside, so the frame is taken off the screen: 1000 by 800 with
            // sides of 4 and a top of 24 gives 4, 24 to 996, 796.
            applyRect(wnd, {e.left, e.top, scr.width - e.right, scr.height - e.bottom}, true);
        } else if (!minimize && !maximize && before != ShowState::Normal) {
            b.show(w->top->native, true);
            if (before == ShowState::Maximized) {
                w->show = ShowState::Normal;
                applyRect(wnd, w->restored, true);
            } else {
                leaveMinimized(*w);
            }
        }
        w = findWindow(wnd);
        if (w && command != SW_SHOWNOACTIVATE && !minimize && w->enabled()) activate(wnd);
    }
    return wasVisible;
}

// A top-level window answers with its owner, or 0 if it has none.
HWND GetParent(HWND wnd) {
    Window* w = findWindow(wnd);
    if (!w) return 0;
    return w->isChild() ? w->parent : w->owner;
}

namespace {
// Window procedures as 32-bit window longs: a procedure is known by its
// place in this list, as a pointer does not fit.
constexpr LONG kProcTag = 0x7D000000;
// Entries are only ever added, so a token keeps its meaning for the whole run.
std::vector<WNDPROC>& procList() {
    static std::vector<WNDPROC> list;
    return list;
}
// The same procedure gets the same token each time: the third one listed is 0x7D000002. Null gives
// 0.
LONG procToken(WNDPROC proc) {
    if (!proc) return 0;
    auto& list = procList();
    auto it = std::find(list.begin(), list.end(), proc);
    if (it == list.end()) it = list.insert(list.end(), proc);
    return kProcTag + static_cast<LONG>(it - list.begin());
}
WNDPROC procFromToken(LONG token) {
    // Any 32-bit value may arrive here, so the difference is taken wide.
    const int64_t i = int64_t{token} - kProcTag;
    auto& list = procList();
    return i >= 0 && i < static_cast<int64_t>(list.size()) ? list[i] : nullptr;
}
// A value with any upper bits set is a real pointer. A smaller one is tried as a token and, if not
// listed, kept as it is.
WNDPROC resolveProc(WNDPROC proc) {
    const auto bits = reinterpret_cast<uintptr_t>(proc);
    if (bits >> 32) return proc;
    WNDPROC listed = procFromToken(static_cast<LONG>(bits));
    return listed ? listed : proc;
}
}  // namespace

LONG GetWindowLong(HWND wnd, int index) {
    Window* w = findWindow(wnd);
    if (!w) return 0;
    switch (index) {
        // The stored style may lack the visible bit, so it is added from the flag.
        case GWL_STYLE: return static_cast<LONG>(w->style | (w->visible ? WS_VISIBLE : 0));
        case GWL_WNDPROC: return procToken(w->proc);
        default: break;
    }
    // All four bytes must lie inside the extra bytes: with 8 of them, index 4 is the last valid
    // one and 5 gives 0.
    if (index < 0 || index + 4 > static_cast<int>(w->extra.size())) return 0;
    LONG v;
    // Copied bytewise, as the index need not be aligned.
    std::memcpy(&v, w->extra.data() + index, 4);
    return v;
}

LONG SetWindowLong(HWND wnd, int index, LONG value) {
    Window* w = findWindow(wnd);
    if (!w) return 0;
    const LONG previous = GetWindowLong(wnd, index);
    switch (index) {
        // The visible bit is dropped, so a style change neither shows nor hides the window.
        case GWL_STYLE: w->style = static_cast<DWORD>(value) & ~WS_VISIBLE; return previous;
        case GWL_WNDPROC:
            // A value that is no known token leaves the procedure as it was.
            if (WNDPROC proc = procFromToken(value)) w->proc = proc;
            return previous;
        default: break;
    }
    if (index < 0 || index + 4 > static_cast<int>(w->extra.size())) return 0;
    std::memcpy(w->extra.data() + index, &value, 4);
    return previous;
}

WORD GetWindowWord(HWND wnd, int index) {
    Window* w = findWindow(wnd);
    if (!w) return 0;
    switch (index) {
        case GWW_ID: return w->id;
        case GWW_HINSTANCE: return w->instance;
        case GWW_HWNDPARENT: return GetParent(wnd);
        default: break;
    }
    if (index < 0 || index + 2 > static_cast<int>(w->extra.size())) return 0;
    WORD v;
    std::memcpy(&v, w->extra.data() + index, 2);
    return v;
}

void SetWindowText(HWND wnd, LPCSTR text) {
    // A null text is sent as an empty one.
    PointerParam token(text ? text : "");
    SendMessage(wnd, WM_SETTEXT, 0, token.token());
}

int GetWindowText(HWND wnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    PointerParam token(buffer);
    return static_cast<int>(SendMessage(wnd, WM_GETTEXT, static_cast<WPARAM>(size), token.token()));
}

int GetWindowTextLength(HWND wnd) {
    return static_cast<int>(SendMessage(wnd, WM_GETTEXTLENGTH, 0, 0));
}

// Returns the token dressed as a pointer, so it survives a trip through a 32-bit long. It must not
// be called directly, only through CallWindowProc. The unsigned step keeps the upper half zero, by
// which resolveProc recognises it.
WNDPROC MakeProcInstance(WNDPROC proc, HINSTANCE) {
    return reinterpret_cast<WNDPROC>(static_cast<uintptr_t>(static_cast<uint32_t>(procToken(proc))));
}

// Takes both real pointers and tokens; a null procedure gives 0.
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    proc = resolveProc(proc);
    return proc ? proc(wnd, msg, wParam, lParam) : 0;
}
