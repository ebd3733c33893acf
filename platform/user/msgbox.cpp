// MessageBox: a modal window of the layer with an icon, the wrapped text and
// a row of push buttons, run in a nested loop while its owner is disabled.
#include "user/msgbox.h"
#include "gdi/screen_scale.h"

#include <map>
#include <vector>

#include "display/backend.h"
#include "user/canvas.h"
#include "user/classes.h"
#include "user/controls.h"
#include "user/modal.h"

namespace user {

namespace {

// Measures a message box, creates its window and buttons, and waits for an answer. MessageBox
// keeps the BoxData on its stack and enters it in boxes(), where the window procedure and the
// painting find it by handle. Answers come by two ways, keys through the run's filter to boxKey
// and clicks or a close through messageBoxProc; both call finish, which ends the modal run with
// the result. MessageBox then removes the entry and destroys the window.
constexpr gdi::ClassicPixels kMargin{16}, kIconSize{32}, kButtonHeight{26}, kButtonGap{10},
    kMinButtonWidth{72};

struct BoxButton {
    const char* label;
    int id;
};

// Everything one open box needs. It is a local of MessageBox and boxes() holds a bare pointer to
// it, so the entry must be gone before MessageBox returns.
struct BoxData {
    std::string text;
    std::vector<std::string> lines;
    UINT icon = 0;
    std::vector<HWND> buttons;
    int escapeResult = 0;  // 0: Escape does nothing
    ModalRun run;
    Rect textArea;
};
std::map<HWND, BoxData*>& boxes() {
    static std::map<HWND, BoxData*> b;
    return b;
}

std::vector<BoxButton> buttonsFor(UINT type) {
    switch (type & 0x0F) {
        case MB_OKCANCEL: return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
        case MB_ABORTRETRYIGNORE:
            return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
        case MB_YESNOCANCEL: return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
        case MB_YESNO: return {{"&Yes", IDYES}, {"&No", IDNO}};
        case MB_RETRYCANCEL: return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
        default: return {{"OK", IDOK}};
    }
}

// Escape means Cancel, or the only button; a Yes/No box has no answer for
// it, so that Escape never says No to a question such as "save?".
int escapeResultFor(const std::vector<BoxButton>& buttons) {
    for (const BoxButton& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    return buttons.size() == 1 ? buttons[0].id : 0;
}

// When the display goes away the question is answered the cautious way:
// Cancel, else No, else the only button.
int answerWhenInputEnds(const std::vector<BoxButton>& buttons, int defaultId) {
    // The ids form the outer loop, so Cancel wins over No wherever the two stand in the row.
    // Abort/Retry/Ignore has neither and more than one button, so it gives the default button's
    // id.
    for (int id : {IDCANCEL, IDNO})
        for (const BoxButton& b : buttons)
            if (b.id == id) return id;
    return buttons.size() == 1 ? buttons[0].id : defaultId;
}

void drawIcon(Canvas& c, UINT icon, int left, int top) {
    COLORREF disc = RGB(0, 0, 255), glyphColor = RGB(255, 255, 255);
    const char* glyph = "i";
    switch (icon) {
        case MB_ICONHAND: disc = RGB(255, 0, 0), glyph = "X"; break;
        case MB_ICONQUESTION: disc = RGB(0, 128, 0), glyph = "?"; break;
        case MB_ICONEXCLAMATION:
            disc = RGB(255, 255, 0), glyph = "!", glyphColor = RGB(0, 0, 0);
            break;
        default: break;
    }
    const int size = kIconSize;
    const double centre = (size - 1) / 2.0, k = size / 32.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre, dy = y - centre, d2 = dx * dx + dy * dy;
            // Squared distances from the centre give a disc with a black rim one unit wide. At
            // size 32 the centre is 15.5 and k is 1: in row 15, column 0 has d2 = 240.5, outside
            // 240.25; column 1 has 210.5, at least 210.25 and so rim; column 2 has 182.5 and gets
            // the disc colour.
            if (d2 < 15.5 * 15.5 * k * k)
                c.fill({left + x, top + y, left + x + 1, top + y + 1},
                       d2 >= 14.5 * 14.5 * k * k ? RGB(0, 0, 0) : disc);
        }
    const int gw = draw::textWidth(glyph), gh = draw::systemFont().height;
    c.text(left + (kIconSize - gw) / 2, top + (kIconSize - gh) / 2, glyph, glyphColor, false,
           {left, top, left + kIconSize, top + kIconSize});
}

void paintBox(HWND wnd) {
    PAINTSTRUCT ps;
    BeginPaint(wnd, &ps);
    Window* w = findWindow(wnd);
    auto it = boxes().find(wnd);
    if (w && it != boxes().end()) {
        const BoxData& data = *it->second;
        Canvas c(*w, Rect::of(ps.rcPaint));
        if (data.icon) drawIcon(c, data.icon, kMargin, kMargin);
        int y = data.textArea.top;
        for (const std::string& line : data.lines) {
            c.text(data.textArea.left, y, line, GetSysColor(COLOR_WINDOWTEXT), false, data.textArea);
            y += draw::systemFont().height;
        }
    }
    EndPaint(wnd, &ps);
}

void finish(BoxData& data, int result) { endModal(data.run, result); }

// The button that has the focus, else the default one.
int focusedButton(const BoxData& data) {
    for (size_t i = 0; i < data.buttons.size(); ++i)
        if (data.buttons[i] == GetFocus()) return static_cast<int>(i);
    for (size_t i = 0; i < data.buttons.size(); ++i)
        if ((GetWindowLong(data.buttons[i], GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            return static_cast<int>(i);
    return 0;
}

void focusButton(BoxData& data, int index) {
    const int n = static_cast<int>(data.buttons.size());
    // Wraps at both ends: with 3 buttons, -1 becomes 2 and 3 becomes 0. The loop then restyles the
    // whole row, so that just one button is marked as the default.
    index = ((index % n) + n) % n;
    for (int i = 0; i < n; ++i)
        SendMessage(data.buttons[i], BM_SETSTYLE, i == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                    TRUE);
    SetFocus(data.buttons[index]);
}

// Keys for the box; false when the message should go its ordinary way.
bool boxKey(BoxData& data, const MSG& m) {
    if (m.message == WM_KEYDOWN) {
        const int at = focusedButton(data);
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        switch (m.wParam) {
            case VK_RETURN: finish(data, GetWindowWord(data.buttons[at], GWW_ID)); return true;
            case VK_ESCAPE:
                // Without an Escape answer the key is still taken, so it does nothing rather than
                // reach the focused button.
                if (data.escapeResult) finish(data, data.escapeResult);
                return true;
            case VK_TAB: focusButton(data, at + (shift ? -1 : 1)); return true;
            case VK_RIGHT:
            case VK_DOWN: focusButton(data, at + 1); return true;
            case VK_LEFT:
            case VK_UP: focusButton(data, at - 1); return true;
            default: return false;
        }
    }
    if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
        const char letter = draw::mnemonicTyped(m.wParam);
        for (HWND b : data.buttons) {
            char label[32];
            GetWindowText(b, label, sizeof label);
            // The test of `letter` keeps a key that gives no letter from matching a label that has
            // no mnemonic.
            if (draw::mnemonicOf(label) == letter && letter) {
                finish(data, GetWindowWord(b, GWW_ID));
                return true;
            }
        }
        return m.message == WM_SYSCHAR;
    }
    // Other keys pressed with Alt stop here, while Alt+F4 goes its ordinary way.
    return m.message == WM_SYSKEYDOWN && m.wParam != VK_F4;
}

struct Layout {
    int clientW = 0, clientH = 0, buttonW = 0;
    Rect text;
};

// Also fills data.lines, which paintBox draws. With the constants at face value, three buttons of
// 72 make a row of 3 * 72 + 2 * 10 = 236, and if that is the widest part the client area is 236 +
// 32 = 268 wide. An icon beside one short line gives a height of 16 + 32 + 16 + 26 + 12 = 102.
Layout layOut(BoxData& data, const std::vector<BoxButton>& buttons, const std::string& caption) {
    const display::ScreenInfo scr = display::backend().screen();
    const int lineH = draw::systemFont().height;
    const int wrapWidth = scr.width * 5 / 8;
    data.lines = draw::wrap(data.text, wrapWidth);
    // A word longer than a line keeps a line of its own, cut at the box's edge.
    int textW = 0;
    for (const std::string& l : data.lines)
        textW = std::max(textW, std::min(draw::textWidth(l), wrapWidth));
    const int textH = static_cast<int>(data.lines.size()) * lineH;
    Layout l;
    for (const BoxButton& b : buttons)
        l.buttonW =
            std::max(l.buttonW, draw::textWidth(draw::stripMnemonic(b.label)) + gdi::scaled(24));
    l.buttonW = std::max<int>(l.buttonW, kMinButtonWidth);
    const int n = static_cast<int>(buttons.size());
    const int rowW = n * l.buttonW + (n - 1) * kButtonGap;
    const int iconW = data.icon ? kIconSize + kMargin : 0;
    const int bodyH = std::max(textH, data.icon ? kIconSize : 0);
    // The caption must show whole beside a window manager's icon and buttons.
    constexpr gdi::ClassicPixels kTitleBarExtras{96};
    l.clientW =
        std::max({iconW + textW, rowW, draw::textWidth(caption) + kTitleBarExtras}) + 2 * kMargin;
    l.clientH = kMargin + bodyH + kMargin + kButtonHeight + kMargin * 3 / 4;
    // Centres the text beside a taller icon: a height of 16 next to 32 starts 8 below the margin.
    // Taller text starts at the margin itself.
    const int textTop = kMargin + (bodyH - textH) / 2;
    l.text = {kMargin + iconW, textTop, l.clientW - kMargin, textTop + textH};
    return l;
}

}  // namespace

const std::string* messageBoxText(HWND box) {
    auto it = boxes().find(box);
    return it == boxes().end() ? nullptr : &it->second->text;
}

// `data` is null for messages that arrive before MessageBox has made the entry or after it has
// removed it. WM_CLOSE never destroys the window here: it gives the Escape answer, or is ignored
// where there is none.
LRESULT messageBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = boxes().find(wnd);
    BoxData* data = it == boxes().end() ? nullptr : it->second;
    switch (msg) {
        case WM_PAINT: paintBox(wnd); return 0;
        case WM_COMMAND:
            if (data && HIWORD(lParam) == BN_CLICKED) finish(*data, wParam);
            return 0;
        case WM_CLOSE:
            if (data && data->escapeResult) finish(*data, data->escapeResult);
            return 0;
        default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

}  // namespace user

using namespace user;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    BoxData data;
    data.text = text ? text : "";
    data.icon = type & 0xF0;
    if (data.icon > MB_ICONASTERISK) data.icon = 0;
    const std::string title = caption ? caption : "Error";
    const std::vector<BoxButton> buttons = buttonsFor(type);
    data.escapeResult = escapeResultFor(buttons);
    // The second hex digit group of `type` counts the default button from 0 and is held to the
    // last one: MB_DEFBUTTON3 gives 2, which becomes 1 in an OK/Cancel box.
    const int defaultIndex =
        std::min(static_cast<int>((type >> 8) & 0x0F), static_cast<int>(buttons.size()) - 1);
    const Layout l = layOut(data, buttons, title);
    data.textArea = l.text;

    Window* ownerTop = topLevelOf(findWindow(owner));
    const HWND ownerWnd = ownerTop ? ownerTop->hwnd : 0;
    display::Backend& b = display::backend();
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const display::FrameExtents e = expectedFrame(WindowKind::MessageBox, kStyle);
    const int frameW = l.clientW + e.left + e.right, frameH = l.clientH + e.top + e.bottom;
    const display::ScreenInfo scr = b.screen();
    int x = (scr.width - frameW) / 2, y = (scr.height - frameH) / 2;
    if (ownerTop && ownerTop->visible && ownerTop->show != ShowState::Minimized) {
        RECT r;
        GetWindowRect(ownerWnd, &r);
        x = (r.left + r.right - frameW) / 2;
        y = (r.top + r.bottom - frameH) / 2;
    }
    // The inner min keeps the right edge on the screen and the outer max wins over it, so a box
    // larger than the screen starts at 0.
    x = std::max(0, std::min(x, scr.width - frameW));
    y = std::max(0, std::min(y, scr.height - frameH));

    const HWND box = createWindowOf(WindowKind::MessageBox, kMessageBoxClass, title.c_str(), kStyle,
                                    x, y, frameW, frameH, ownerWnd, 0, 0, nullptr);
    if (!box) return 0;
    // Entered before the box is shown, so that its first paint finds the text.
    boxes()[box] = &data;
    const int n = static_cast<int>(buttons.size());
    const int rowW = n * l.buttonW + (n - 1) * kButtonGap;
    const int buttonY = l.clientH - kMargin * 3 / 4 - kButtonHeight;
    for (int i = 0; i < n; ++i) {
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                            (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        data.buttons.push_back(CreateWindow(
            "BUTTON", buttons[i].label, style, (l.clientW - rowW) / 2 + i * (l.buttonW + kButtonGap),
            buttonY, l.buttonW, kButtonHeight, box, static_cast<HMENU>(buttons[i].id), 0, nullptr));
    }

    data.run.window = box;
    data.run.owner = ownerWnd;
    data.run.resultWhenInputEnds = answerWhenInputEnds(buttons, buttons[defaultIndex].id);
    // Only messages for the box or its children are tried as keys; others pass on untouched.
    data.run.filter = [&data, box](MSG& m) { return isWithin(m.hwnd, box) && boxKey(data, m); };
    enterModal(data.run);
    ShowWindow(box, SW_SHOW);
    SetFocus(data.buttons[defaultIndex]);
    UpdateWindow(box);
    presentDamage();
    messageBoxShown(box);
    const int result = runModal(data.run);
    // The entry goes before the window, so that messages sent during destruction find no data.
    // Left behind, it would point at a dead local.
    boxes().erase(box);
    DestroyWindow(box);
    return result;
}
