// A small program for the driver's tests: a main window with a menu, an
// accelerator table, a message box, help requests, an Escape poll, mouse
// capture and a read-out child. It prints what reaches it, so a test can
// see which input the driver delivered.
#include <cstdint>
#include <cstdio>

#include "owl/owl.h"
#include "user/hooks.h"
#include "user/resources.h"

namespace {

// Flushes after each line so that a test reading through a pipe sees it at once, even while the
// program sits in a message box. The values go to printf unchanged, so each must match its
// conversion in the format.
void say(const char* format, auto... values) {
    std::printf(format, values...);
    std::printf("\n");
    std::fflush(stdout);
}

// clang-format off
const user::MenuItemTemplate menu1[] = {
    {MF_POPUP, 0, "&File"},
    {0, 101, "&Open..."},
    {MF_GRAYED, 102, "&Save"},
    {MF_SEPARATOR, 0, ""},
    {MF_END, 105, "E&xit\bAlt+X"},
    {MF_POPUP, 0, "&Help"},
    {0, 601, "&Keys"},
    {0, 602, "&Topic"},
    {0, 603, "&Where"},
    {MF_END, 604, "&About..."},
    {MF_END, 300, "&Go"},
};
// clang-format on
const user::MenuResource menus[] = {{"#1", menu1}};
// clang-format off
const user::AccelEntry accel1[] = {
    {FVIRTKEY | FALT, 'X', 105},
    {FVIRTKEY | FCONTROL, VK_INSERT, 202},
};
// clang-format on
const user::AccelResource accels[] = {{"#1", accel1}};
const user::ResourceTable table{menus, accels, {}, {}};

class TReadout : public TWindow {
public:
    using TWindow::TWindow;
    LPCSTR GetClassName() override { return "DriverTest:READOUT"; }
    // The base set-up runs first; only then is HWindow handed to the user layer as the read-out.
    void SetupWindow() override {
        TWindow::SetupWindow();
        user::setReadoutWindow(HWindow);
    }
};

class TTestWindow : public TWindow {
    DECLARE_RESPONSE_TABLE(TTestWindow);

public:
    TReadout* Readout;
    // Passing this as the parent puts the read-out in the window's child list, so OWL creates and
    // destroys it along with its parent.
    TTestWindow() : TWindow(nullptr, "Driver Test", nullptr) { Readout = new TReadout(this, ""); }

    LPCSTR GetClassName() override { return "DriverTest:MAIN"; }
    BOOL CanClose() override {
        say("asked to close");
        return TRUE;
    }
    // The base fills in the structure first, so the menu name and the extra style bit must come
    // after it. Without CS_DBLCLKS Windows sends a second plain button-down and WMLButtonDblClk is
    // never reached.
    void GetWindowClass(WNDCLASS& cls) override {
        TWindow::GetWindowClass(cls);
        cls.lpszMenuName = "#1";
        cls.style |= CS_DBLCLKS;
    }

    // The low word is the client width and the high word the height: 0x00C80140 shows as "320 x
    // 200". Two ints of at most 11 characters, the separator and the terminator fit in the 40
    // bytes.
    void WMSize(TMessage& msg) {
        char text[40];
        std::snprintf(text, sizeof text, "%d x %d", msg.LP.Lo, msg.LP.Hi);
        SetWindowText(Readout->HWindow, text);
    }
    void WMKeyDown(TMessage& msg) {
        if (msg.WParam == VK_F1) {
            WinHelp(HWindow, "test.hlp", HELP_INDEX, 0);
            return;
        }
        // A modifier pressed alone prints nothing; it shows up as a suffix of the next key, where
        // a negative GetKeyState means held. Shift+Ctrl+A gives "key 65 shift ctrl".
        if (msg.WParam == VK_SHIFT || msg.WParam == VK_CONTROL || msg.WParam == VK_MENU) return;
        say("key %d%s%s%s", msg.WParam, GetKeyState(VK_SHIFT) < 0 ? " shift" : "",
            GetKeyState(VK_CONTROL) < 0 ? " ctrl" : "", GetKeyState(VK_MENU) < 0 ? " alt" : "");
    }
    void WMChar(TMessage& msg) { say("char %c", msg.WParam); }
    void WMLButtonDown(TMessage& msg) {
        // With the capture held, the release is reported even when it happens outside the window.
        // Coordinates can then be negative, hence the int16_t casts: a low word of 0xFFFB prints
        // as -5.
        SetCapture(HWindow);
        say("down %d %d", static_cast<int16_t>(msg.LP.Lo), static_cast<int16_t>(msg.LP.Hi));
    }
    void WMLButtonUp(TMessage& msg) {
        ReleaseCapture();
        say("up %d %d", static_cast<int16_t>(msg.LP.Lo), static_cast<int16_t>(msg.LP.Hi));
    }
    // Takes the place of the second button-down, so a double click prints down, up, double, up.
    void WMLButtonDblClk(TMessage& msg) {
        say("double %d %d", static_cast<int16_t>(msg.LP.Lo), static_cast<int16_t>(msg.LP.Hi));
    }
    void CMOpen(TMessage&) { say("open"); }
    void CMWhere(TMessage&) {
        RECT frame{};
        GetWindowRect(HWindow, &frame);
        RECT client{};
        GetClientRect(HWindow, &client);
        say("frame at %d %d, client %d x %d", frame.left, frame.top, client.right, client.bottom);
    }
    // SendMessage returns only after WM_CLOSE is handled, and OWL asks CanClose on the way, so
    // "exit" comes before "asked to close".
    void CMExit(TMessage&) {
        say("exit");
        SendMessage(HWindow, WM_CLOSE, 0, 0);
    }
    // Puts no data on the clipboard; "copy" means only that the command arrived and the clipboard
    // could be opened.
    void CMCopy(TMessage&) {
        if (!OpenClipboard(HWindow)) return say("clipboard busy");
        CloseClipboard();
        say("copy");
    }
    void CMGo(TMessage&) {
        for (int poll = 1; poll <= 10; ++poll) {
            // No messages are pumped between polls, so Escape must be found by the poll itself.
            // The printed number tells a test which of the ten calls saw it.
            if (GetAsyncKeyState(VK_ESCAPE)) return say("escape at poll %d", poll);
        }
        say("no escape");
    }
    // A keyword passed as a 32-bit address, and through WinHelpKey.
    void CMKeys(TMessage&) {
        static const char keyword[] = "keys";
        WinHelp(HWindow, "test.hlp", HELP_KEY,
                static_cast<DWORD>(reinterpret_cast<uintptr_t>(keyword)));
    }
    void CMTopic(TMessage&) { WinHelpKey(HWindow, "test.hlp", "topic"); }
    void CMAbout(TMessage&) {
        int answer = MessageBox(HWindow, "Really?", "Ask", MB_YESNO | MB_ICONQUESTION);
        // A failed MessageBox returns 0 and so prints "other".
        say("answer %s", answer == IDYES ? "yes" : answer == IDNO ? "no" : "other");
    }
};

// Command entries use the ids of the menu and accelerator tables. 105 is in both, while 202 has no
// menu item and comes only from Ctrl+Insert.
DEFINE_RESPONSE_TABLE(TTestWindow, TWindow)
RESPONSE(WM_FIRST + WM_SIZE, WMSize)
RESPONSE(WM_FIRST + WM_KEYDOWN, WMKeyDown)
RESPONSE(WM_FIRST + WM_CHAR, WMChar)
RESPONSE(WM_FIRST + WM_LBUTTONDOWN, WMLButtonDown)
RESPONSE(WM_FIRST + WM_LBUTTONUP, WMLButtonUp)
RESPONSE(WM_FIRST + WM_LBUTTONDBLCLK, WMLButtonDblClk)
RESPONSE(CM_FIRST + 101, CMOpen)
RESPONSE(CM_FIRST + 105, CMExit)
RESPONSE(CM_FIRST + 202, CMCopy)
RESPONSE(CM_FIRST + 300, CMGo)
RESPONSE(CM_FIRST + 601, CMKeys)
RESPONSE(CM_FIRST + 602, CMTopic)
RESPONSE(CM_FIRST + 603, CMWhere)
RESPONSE(CM_FIRST + 604, CMAbout)
END_RESPONSE_TABLE

class TTestApp : public TApplication {
public:
    TTestApp(HINSTANCE instance, LPSTR commandLine, int show)
        : TApplication("DriverTest", instance, 0, commandLine, show) {
        // Must be loaded before Run starts the message loop, which uses this table to turn Alt+X
        // and Ctrl+Insert into commands.
        HAccTable = LoadAccelerators(instance, "#1");
    }
    void InitMainWindow() override { MainWindow = new TTestWindow(); }
};

}  // namespace

const user::ResourceTable& user::AppResources() { return table; }

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    TTestApp app(instance, commandLine, show);
    app.Run();
    return app.Status;
}
