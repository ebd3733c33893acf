/*
 * Supplies the resource table and the fixture that the windowing tests run on. Menus are flat
 * lists in which MF_POPUP opens a level and MF_END closes it, so Exit ends File and Draw Map ends
 * Draw. A test queues steps and then enters a message loop; each wait for input runs one step,
 * whose events become messages that the logging window procedure records. The log and the reaction
 * are static and shared by the windows of the logging classes, so SetUp and TearDown have to reset
 * them between tests.
 */
#include "user_fixture.h"

#include "gdi/surface.h"
#include "user/controls.h"
#include "user/resources.h"
#include "user/window_state.h"

namespace user {

namespace {
// clang-format off
constexpr MenuItemTemplate kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, test::kNew, "&New"},
    {0, test::kSave, "&Save\bCtrl+S"},
    {MF_SEPARATOR, 0, ""},
    {MF_END, test::kExit, "E&xit\bAlt+X"},
    {MF_POPUP, 0, "&Edit"},
    {0, test::kUndo, "&Undo"},
    {MF_END, test::kCopy, "C&opy\bCtrl+Ins"},
    {0, test::kOptions, "&Options..."},
    {MF_POPUP | MF_END, 0, "&Draw"},
    {MF_END, test::kDrawMap, "Draw &Map"},
};
// clang-format on
// clang-format off
constexpr AccelEntry kAccel[] = {
    {FVIRTKEY | FCONTROL, VK_INSERT, test::kCopy},
    {FVIRTKEY | FALT, 'X', test::kExit},
    {FVIRTKEY | FCONTROL, 'O', test::kOptions},
};
// clang-format on
constexpr uint32_t kIconPixels[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
// clang-format off
constexpr DialogItemTemplate kDialogItems[] = {
    {"OK", IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 5, 40, 14},
    {"Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 100, 22, 40, 14},
    {"&Name", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 5, 5, 30, 8},
    {"", test::kEdit, "Edit", WS_BORDER | WS_TABSTOP, 40, 4, 50, 12},
    {"&One", test::kRadio, "Button", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 5, 20, 40, 12},
    {"Two", test::kRadio + 1, "Button", BS_AUTORADIOBUTTON | WS_TABSTOP, 5, 32, 40, 12},
    {"Three", test::kRadio + 2, "Button", BS_AUTORADIOBUTTON | WS_TABSTOP, 5, 44, 40, 12},
    {"&Check", test::kCheck, "Button", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 5, 58, 60, 12},
    {"", test::kBar, "ScrollBar", SBS_HORZ | WS_TABSTOP, 5, 72, 100, 9},
    {"", test::kOwnerDrawn, "Button", BS_OWNERDRAW | WS_TABSTOP, 110, 72, 24, 12},
};
// clang-format on
constexpr DialogItemTemplate kBrokenItems[] = {
    {"", 1, "NoSuchClass", 0, 0, 0, 10, 10},
};
// clang-format off
constexpr DialogResource kDialogs[] = {
    {"#10", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 150, 90, "Test Dialog", kDialogItems},
    {"#11", WS_POPUP | WS_CAPTION, 10, 10, 50, 50, "Broken", kBrokenItems},
    {"#12", WS_POPUP | WS_CAPTION | DS_CENTER, 0, 0, 150, 90, "Centred", kDialogItems},
};
// clang-format on
constexpr MenuResource kMenus[] = {{"#1", kMenu}};
// The names are numbers in "#1" form, so MAKEINTRESOURCE(1) and the string "#1" reach the same
// entry.
constexpr AccelResource kAccels[] = {{"#1", kAccel}};
// A named icon, 2 x 2, with its four pixels stored row by row.
constexpr IconResource kIcons[] = {{"world", {2, 2, kIconPixels}}};
}  // namespace

const ResourceTable kResources{kMenus, kAccels, kIcons, kDialogs};

}  // namespace user

namespace user::test {

// Static because a window procedure is a plain function and has no fixture object to reach them
// through.
std::vector<Logged> UserTest::log_;
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> UserTest::react_;

// Logs before anything else, so a message that `react_` swallows is still recorded, and messages
// sent while one is being handled come after it in the log. A reaction that returns true decides
// the result and skips both the quit and the default handling. Only the destruction of the main
// window posts the quit that ends runLoop.
LRESULT UserTest::logProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    log_.push_back({wnd, msg, wParam, lParam});
    LRESULT result = 0;
    if (react_ && react_(wnd, msg, wParam, lParam, result)) return result;
    if (msg == WM_DESTROY && wnd == inspect::mainWindow()) PostQuitMessage(0);
    return DefWindowProc(wnd, msg, wParam, lParam);
}

void UserTest::SetUp() {
    installResources(kResources);
    auto backend = std::make_unique<RecordingBackend>();
    display_ = backend.get();
    // The display takes ownership of the backend; `display_` is only a borrowed pointer for the
    // tests to drive it with.
    display::setBackend(std::move(backend));
    display_->setInputProvider([this] {
        if (steps_.empty()) return false;
        // The step leaves the queue before it runs. A step may wait for input itself, and would
        // otherwise be started again from within. An empty queue returns false, which ends the
        // input.
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return true;
    });
    log_.clear();
    react_ = nullptr;
    // Registered classes outlive a test and a second registration of the same name is refused, so
    // this is done once per process.
    static bool registered = false;
    if (!registered) {
        for (UINT style :
             {0u, static_cast<UINT>(CS_DBLCLKS), static_cast<UINT>(CS_HREDRAW | CS_VREDRAW)}) {
            static std::vector<std::string> names;
            // The style is part of the name, which is how mainWindow finds the class again:
            // "Log0", "Log8" and "Log3".
            names.push_back("Log" + std::to_string(style));
            WNDCLASS wc{};
            wc.style = style;
            wc.lpfnWndProc = logProc;
            wc.hCursor = LoadCursor(0, IDC_ARROW);
            wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = names.back().c_str();
            RegisterClass(&wc);
        }
        registered = true;
    }
}

void UserTest::TearDown() {
    // Must come first: the reaction may refer to locals of the test body, which are gone by now,
    // and destroying the windows below sends messages.
    react_ = nullptr;
    // A copy, since destroying windows changes the list being walked.
    const std::vector<HWND> tops = state().topLevels;
    for (HWND t : tops) DestroyWindow(t);
    state().posted.clear();
    state().input.clear();
    // Cleared only after the windows are destroyed, because destroying the main window posts a
    // quit that would end the next test's loop at once.
    state().quit = false;
    state().keyboard = {};
    if (OpenClipboard(0)) {
        EmptyClipboard();
        CloseClipboard();
    }
    steps_.clear();
}

// Appends, so several calls before the loop add up and run in the order given.
void UserTest::steps(std::vector<std::function<void()>> list) {
    for (auto& s : list) steps_.push_back(std::move(s));
}

void UserTest::runLoop(HWND accelWindow, HACCEL accel) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // A key taken by the accelerator table is neither translated into a character nor
        // dispatched.
        if (accel && TranslateAccelerator(accelWindow, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// `classStyle` must be one of the three styles SetUp registers, or the class name is unknown. The
// window is shown and painted before it is returned, so the log already holds those messages;
// tests that count later ones call clearLog first.
HWND UserTest::mainWindow(DWORD classStyle, bool withMenu) {
    const std::string name = "Log" + std::to_string(classStyle);
    const HMENU menu = withMenu ? LoadMenu(1, MAKEINTRESOURCE(1)) : 0;
    HWND wnd = CreateWindow(name.c_str(), "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                            CW_USEDEFAULT, 0, 0, menu, 1, nullptr);
    ShowWindow(wnd, SW_SHOWNORMAL);
    UpdateWindow(wnd);
    return wnd;
}

HWND UserTest::child(HWND parent, int x, int y, int w, int h, DWORD style) {
    // For a child window the menu argument is its id, here 7. The class is the logging one, so
    // children write to the same log.
    return CreateWindow("Log0", "", style, x, y, w, h, parent, 7, 1, nullptr);
}

std::vector<Logged> UserTest::logged(UINT msg) const {
    std::vector<Logged> out;
    for (const Logged& l : log_)
        if (l.msg == msg) out.push_back(l);
    return out;
}

std::vector<UINT> UserTest::sequence(HWND wnd, std::initializer_list<UINT> only) const {
    std::vector<UINT> out;
    // A zero `wnd` matches any window. The result keeps the order of arrival, across windows too.
    for (const Logged& l : log_)
        if ((!wnd || l.wnd == wnd) && std::find(only.begin(), only.end(), l.msg) != only.end())
            out.push_back(l.msg);
    return out;
}

std::vector<UINT> UserTest::commandIds() const {
    std::vector<UINT> out;
    for (const Logged& l : log_)
        if (l.msg == WM_COMMAND) out.push_back(l.wParam);
    return out;
}

void UserTest::click(int x, int y, unsigned modifiers) {
    display_->pointer(display::Event::Type::ButtonDown, x, y, 1, modifiers);
    display_->pointer(display::Event::Type::ButtonUp, x, y, 1, modifiers);
}

void UserTest::clickClient(HWND wnd, int x, int y) {
    const inspect::ScreenRect c = inspect::clientRect(wnd);
    click(c.left + x, c.top + y);
}

void UserTest::press(int vk, std::string text, unsigned modifiers) {
    // Only the key going down carries the text, so one press types it once.
    display_->key(true, vk, std::move(text), modifiers);
    display_->key(false, vk, "", modifiers);
}

}  // namespace user::test
