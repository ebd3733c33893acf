// The dialog manager: dialog windows made from templates in dialog units,
// the default handling of their messages, modal and modeless runs, and the
// dialog keyboard.
#include "user/dialog.h"

#include <cctype>

#include "gdi/screen_scale.h"
#include "user/controls.h"
#include "user/draw.h"
#include "user/modal.h"
#include "user/resources_lookup.h"

namespace user {

namespace {

// State kept for one dialog beside its Window, from createDialogWindow until WM_NCDESTROY. The run
// pointer refers to a ModalRun on the stack of runDialog, which destroys the dialog before it
// returns.
struct DialogData {
    // Stays null while the controls are being made; until then dialogWindowProc hands every
    // message to DefDlgProc.
    DLGPROC proc = nullptr;
    ModalRun* run = nullptr;  // nullptr for a modeless dialog
    WORD defaultId = IDOK;
    // Written by focusMoved and read by restoreFocus, so a dialog that is activated again returns
    // to the control the user left.
    HWND lastFocus = 0;
    bool ended = false;  // EndDialog came before the modal loop started
    int result = 0;
    const DialogHelpResource* help = nullptr;  // what F1 opens
};

// Nodes of a std::map stay where they are when others come or go, so a pointer from dataOf
// survives a nested dialog opening and ends only when its own entry is erased.
std::map<HWND, DialogData>& dialogs() {
    static std::map<HWND, DialogData> d;
    return d;
}

// Hands out a copy, so a loop over it may send messages whose handlers create or destroy controls.
// An unknown window gives an empty list.
std::vector<HWND> childrenOf(HWND wnd) {
    Window* w = findWindow(wnd);
    return w ? w->children : std::vector<HWND>{};
}

// Null for a window that is no dialog or is already destroyed. Look the data up again after
// calling the dialog procedure, which may have ended the window.
DialogData* dataOf(HWND dialog) {
    auto it = dialogs().find(dialog);
    return it == dialogs().end() ? nullptr : &it->second;
}

// The base units: the system font's height, and across the average width of
// its letters, capitals included, rounded to the nearest pixel, so that a
// label measured in dialog units holds its text in this font. Advances are
// whole pixels at every size, so on a finer screen the average grows a
// little less than the resolution: there the unit is the 96-dpi one in
// proportion, and a dialog keeps its shape.
int baseUnitX() {
    static const int x = [] {
        // The string has 52 letters, so dividing its width by 26 gives twice the average, and
        // adding 1 before halving rounds to the nearest pixel: a width of 390 gives 15, then 8.
        const int letters = draw::textWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        const int measured = std::max(draw::systemFont().aveWidth, (letters / 26 + 1) / 2);
        const int classic = (letters * gdi::kClassicDpi / gdi::screenDpi() / 26 + 1) / 2;
        return std::max(measured, gdi::scaled(classic));
    }();
    return x;
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the font
// height. Multiplying first keeps the precision: with a base of 7, 50 units are 350 / 4 = 87
// pixels.
int toPixelsX(int units) { return units * baseUnitX() / 4; }
int toPixelsY(int units) { return units * draw::systemFont().height / 8; }

bool takesPart(HWND control) {
    Window* w = findWindow(control);
    return w && w->visible && w->enabled();
}

// Asks the control itself instead of checking its class, so anything that answers with one of
// these codes takes part in the default button handling.
bool isPushButton(HWND control) {
    return (dialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void setButtonLook(HWND button, bool isDefault) {
    if (!isPushButton(button)) return;
    const bool now = (dialogCode(button) & DLGC_DEFPUSHBUTTON) != 0;
    // The style is sent only when the look really changes, which spares the buttons a repaint on
    // each move of the focus.
    if (now != isDefault)
        SendMessage(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// The first control that takes the focus when the dialog opens.
HWND firstTabStop(HWND dialog) {
    for (HWND c : childrenOf(dialog)) {
        Window* w = findWindow(c);
        if (w && takesPart(c) && (w->style & WS_TABSTOP)) return c;
    }
    return 0;
}

void focusControl(HWND control) {
    if (!control) return;
    SetFocus(control);
    // Selects the whole text of a control that supports it, so typing replaces the old value. The
    // -1 arrives as 0xFFFF, which the edit control reads as the end of its text.
    if (dialogCode(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

// Prefers the remembered control, but only while it still belongs to the dialog and is visible and
// enabled; otherwise the first tab stop is used. Focus that already lies within the dialog is left
// alone.
void restoreFocus(HWND dialog) {
    DialogData* d = dataOf(dialog);
    HWND target = d && isWithin(d->lastFocus, dialog) && takesPart(d->lastFocus) ? d->lastFocus : 0;
    if (!target) target = firstTabStop(dialog);
    if (target && !isWithin(GetFocus(), dialog)) focusControl(target);
}

// Plays a press of the space bar, so the button runs its own click handling, check marks and
// notifications included, as if the user had pressed it.
void clickByKey(HWND button) {
    SetFocus(button);
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
    // The key-up value carries a repeat count of 1 with the two top bits set, which mark a key
    // that was down and is now released.
    SendMessage(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
}

// Enter presses the focused push button if there is one, otherwise the default. The default is
// asked for by message, so the dialog procedure can answer DM_GETDEFID itself.
void pressDefault(HWND dialog) {
    HWND focus = GetFocus();
    HWND button = isWithin(focus, dialog) && isPushButton(focus) ? focus : 0;
    WORD id =
        button ? GetWindowWord(button, GWW_ID) : LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0));
    // No control needs to have this id: the command is then sent with a zero handle, so Enter
    // still yields IDOK in a dialog without such a button. A disabled button only beeps.
    if (!button) button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(button, BN_CLICKED));
}

// Alt+letter, or a letter for a control that types none: the control whose
// text underlines it, searched from the focus on.
bool mnemonic(HWND dialog, char letter) {
    const std::vector<HWND> all = childrenOf(dialog);
    if (all.empty() || !letter) return false;
    // The search begins just after the control with the focus, so pressing a letter again moves on
    // to the next control that shares it. With five children and the focus in child 3, the order
    // is 4, 0, 1, 2, 3.
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (isWithin(GetFocus(), all[i])) start = i + 1;
    for (size_t k = 0; k < all.size(); ++k) {
        const size_t i = (start + k) % all.size();
        Window* w = findWindow(all[i]);
        if (!w || !takesPart(all[i])) continue;
        const LRESULT code = dialogCode(all[i]);
        // A static control with SS_NOPREFIX shows '&' as it is, so its text names no mnemonic.
        const bool labelled =
            (code & DLGC_BUTTON) || ((code & DLGC_STATIC) && !(w->style & SS_NOPREFIX));
        if (!labelled || draw::mnemonicOf(w->text) != letter) continue;
        if (code & DLGC_STATIC) {
            // A label hands the focus to the control it names: the next one.
            for (size_t j = i + 1; j < all.size(); ++j)
                if (takesPart(all[j]) && !(dialogCode(all[j]) & DLGC_STATIC)) {
                    focusControl(all[j]);
                    return true;
                }
            // The letter counts as used even when no control follows the label, so the caller
            // neither beeps nor passes the character on.
            return true;
        }
        clickByKey(all[i]);
        return true;
    }
    return false;
}

// Walks the list as a ring from the entry that holds `from` and returns the first eligible one.
// The last step comes back to the start, so a sole eligible control is its own successor; 0 means
// none is eligible.
HWND stepWithin(const std::vector<HWND>& list, HWND from, bool previous, bool (*eligible)(HWND)) {
    const int n = static_cast<int>(list.size());
    if (!n) return 0;
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (isWithin(from, list[i])) at = i;
    for (int k = 1; k <= n; ++k) {
        // When `from` is in no entry, the walk starts at the first one, or at the last going back.
        // The extra + n is needed because % keeps the sign: stepping back from 0 among 4 gives -1,
        // then 3.
        const int i = at < 0 ? (previous ? n - k : k - 1) : ((at + (previous ? -k : k)) % n + n) % n;
        if (eligible(list[i])) return list[i];
    }
    return 0;
}

bool isTabStop(HWND c) {
    Window* w = findWindow(c);
    return w && takesPart(c) && (w->style & WS_TABSTOP);
}

// Needs no WS_TABSTOP: arrows must also reach the group members that Tab passes over. Labels are
// left out.
bool isGroupMember(HWND c) { return takesPart(c) && !(dialogCode(c) & DLGC_STATIC); }

}  // namespace

LRESULT dialogCode(HWND control) { return SendMessage(control, WM_GETDLGCODE, 0, 0); }

// Empty for a window that is not a child or is missing from its parent's list. With children A, B,
// C, D, E where A and D have WS_GROUP, C yields A, B, C and D yields D, E.
std::vector<HWND> groupOf(HWND control) {
    Window* w = findWindow(control);
    Window* parent = w && w->isChild() ? findWindow(w->parent) : nullptr;
    if (!parent) return {};
    const std::vector<HWND>& all = parent->children;
    size_t at = 0;
    while (at < all.size() && all[at] != control) ++at;
    if (at == all.size()) return {};
    // The backward walk tests the control itself first, so one that opens a group stays its first
    // member. Both walks rely on each entry of the children list being a live window.
    size_t first = at;
    while (first > 0 && !(findWindow(all[first])->style & WS_GROUP)) --first;
    // Starts one past the control, because its own WS_GROUP must not end the group it opens.
    size_t end = at + 1;
    while (end < all.size() && !(findWindow(all[end])->style & WS_GROUP)) ++end;
    return {all.begin() + static_cast<ptrdiff_t>(first), all.begin() + static_cast<ptrdiff_t>(end)};
}

void focusMoved(HWND focus) {
    Window* top = topLevelOf(findWindow(focus));
    // Focus on the dialog window itself is not recorded, so the last control that had it stays
    // remembered.
    if (!top || top->kind != WindowKind::Dialog || top->hwnd == focus) return;
    DialogData* d = dataOf(top->hwnd);
    if (!d) return;
    d->lastFocus = focus;
    const bool onPush = isPushButton(focus);
    for (HWND c : top->children) {
        if (!isPushButton(c)) continue;
        // Only the look moves, never defaultId. If OK is the default and Cancel gets the focus,
        // Cancel looks default; when an edit control gets it next, OK looks default again.
        setButtonLook(c, onPush ? c == focus : GetWindowWord(c, GWW_ID) == d->defaultId);
    }
}

LRESULT dialogWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogData* d = dataOf(wnd);
    if (d && d->proc) {
        // A nonzero answer becomes the result of the message, and zero passes it on to DefDlgProc.
        // The data is not touched after this call, since the procedure may have destroyed the
        // dialog.
        const BOOL handled = d->proc(wnd, msg, wParam, lParam);
        if (handled) return handled;
    }
    return DefDlgProc(wnd, msg, wParam, lParam);
}

namespace {

// Makes the dialog window and its controls from the template, then sends
// WM_INITDIALOG; 0 when the template or a control class is missing.
HWND createDialogWindow(HINSTANCE instance, const DialogResource* t, HWND owner, DLGPROC proc,
                        LPARAM param, ModalRun* run) {
    if (!t) return 0;
    Window* ownerTop = topLevelOf(findWindow(owner));
    display::Backend& b = display::backend();
    // The window is always a popup and starts hidden, so it is not seen half built. It is shown at
    // the end for a WS_VISIBLE template, or by runDialog.
    const DWORD dialogStyle = (t->style | WS_POPUP) & ~(WS_VISIBLE | WS_CHILD);
    const display::FrameExtents e = expectedFrame(WindowKind::Dialog, dialogStyle);
    const int clientW = toPixelsX(t->cx), clientH = toPixelsY(t->cy);
    // The template measures the client area, so the frame is added to get the outer size that
    // window creation takes.
    const int frameW = clientW + e.left + e.right, frameH = clientH + e.top + e.bottom;
    const display::ScreenInfo scr = b.screen();
    int x = toPixelsX(t->x), y = toPixelsY(t->y);
    if (t->style & DS_CENTER) {
        // Centres on the screen unless the owner can be seen. For an owner from 100 to 500 and a
        // dialog 200 wide, x is (100 + 500 - 200) / 2 = 200.
        RECT area{0, 0, static_cast<int16_t>(scr.width), static_cast<int16_t>(scr.height)};
        if (ownerTop && ownerTop->visible && ownerTop->show != ShowState::Minimized)
            GetWindowRect(ownerTop->hwnd, &area);
        x = (area.left + area.right - frameW) / 2;
        y = (area.top + area.bottom - frameH) / 2;
    } else if (ownerTop) {
        // Without DS_CENTER the template position counts from the owner's client area, or from the
        // screen corner when there is no owner.
        const POINT origin = clientOriginOnScreen(*ownerTop);
        x += origin.x;
        y += origin.y;
    }
    // Keeps the whole frame on the screen. The inner max stops the upper bound from falling below
    // 0, which std::clamp does not allow; a dialog wider than the screen starts at 0.
    x = std::clamp(x, 0, std::max(0, scr.width - frameW));
    y = std::clamp(y, 0, std::max(0, scr.height - frameH));
    const HWND dialog =
        createWindowOf(WindowKind::Dialog, kDialogClass, t->caption ? t->caption : "", dialogStyle,
                       x, y, frameW, frameH, ownerTop ? ownerTop->hwnd : 0, 0, instance, nullptr);
    if (!dialog) return 0;
    DialogData& d = dialogs()[dialog];
    d.run = run;
    d.help = findDialogHelp(t->name);
    for (const DialogItemTemplate& item : t->items) {
        // Each control is made a visible child whatever the template says, so one that should
        // start hidden has to be hidden by the dialog procedure.
        const DWORD style = (item.style | WS_CHILD | WS_VISIBLE) & ~WS_POPUP;
        const HWND control =
            CreateWindow(item.className, item.text ? item.text : "", style, toPixelsX(item.x),
                         toPixelsY(item.y), toPixelsX(item.cx), toPixelsY(item.cy), dialog,
                         static_cast<HMENU>(item.id), instance, nullptr);
        // One control that cannot be made gives up the whole dialog. Destroying the window also
        // removes its DialogData, through WM_NCDESTROY.
        if (!control) {
            DestroyWindow(dialog);
            return 0;
        }
        // If several controls report themselves as default, the last one in the template wins; if
        // none does, IDOK stays.
        if ((dialogCode(control) & DLGC_DEFPUSHBUTTON)) d.defaultId = item.id;
    }
    // The procedure sees every message from WM_INITDIALOG on.
    dataOf(dialog)->proc = proc;
    const HWND first = firstTabStop(dialog);
    // A nonzero answer accepts the proposed first control, unless the procedure has already moved
    // the focus and so filled lastFocus. Both checks are needed because the procedure may destroy
    // the dialog here.
    if (SendMessage(dialog, WM_INITDIALOG, first, param) && IsWindow(dialog)) {
        if (DialogData* again = dataOf(dialog); again && !again->lastFocus)
            again->lastFocus = first;
    }
    if (!IsWindow(dialog)) return 0;
    if (t->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

}  // namespace

}  // namespace user

using namespace user;

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogData* d = dataOf(dialog);
    switch (msg) {
        case WM_CLOSE:
            // Closing becomes a Cancel command instead of destroying the window, so the procedure
            // has one way out to handle. It is posted, so it arrives after the current message is
            // done.
            PostMessage(dialog, WM_COMMAND, IDCANCEL,
                        MAKELONG(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
            return 0;
        case WM_ACTIVATE:
            if (wParam) restoreFocus(dialog);
            return 0;
        case WM_SETFOCUS: restoreFocus(dialog); return 0;
        case WM_SHOWWINDOW:
            if (wParam && GetActiveWindow() == dialog) restoreFocus(dialog);
            return 0;
        // DC_HASDEFID in the high word tells the caller that the low word holds a real id.
        case DM_GETDEFID: return d ? static_cast<LRESULT>(MAKELONG(d->defaultId, DC_HASDEFID)) : 0;
        case DM_SETDEFID:
            if (d) {
                d->defaultId = wParam;
                // Runs the focus handling again so that the new default button gets its look at
                // once, without waiting for the focus to move.
                focusMoved(GetFocus());
            }
            return TRUE;
        // Ends the life of the DialogData; pointers to it taken earlier are dead from here on.
        case WM_NCDESTROY: dialogs().erase(dialog); return 0;
        default: return DefWindowProc(dialog, msg, wParam, lParam);
    }
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
    return runDialog(instance, findDialogResource(templateName), owner, proc, initParam);
}

int user::dialogBoxIndirect(const DialogResource& dialog, HWND owner, DLGPROC proc,
                            LPARAM initParam) {
    return runDialog(0, &dialog, owner, proc, initParam);
}

// Gives -1 when the dialog could not be made or was destroyed during WM_INITDIALOG. The caller's
// stack holds the run until the dialog has ended.
int user::runDialog(HINSTANCE instance, const DialogResource* t, HWND owner, DLGPROC proc,
                    LPARAM initParam) {
    ModalRun run;
    Window* ownerTop = topLevelOf(findWindow(owner));
    run.owner = ownerTop ? ownerTop->hwnd : 0;
    run.resultWhenInputEnds = IDCANCEL;
    const HWND dialog = createDialogWindow(instance, t, owner, proc, initParam, &run);
    if (!dialog) return -1;
    run.window = dialog;
    run.filter = [dialog](MSG& m) { return IsDialogMessage(dialog, &m) != FALSE; };
    DialogData* d = dataOf(dialog);
    // EndDialog may have been called from WM_INITDIALOG, before there was a loop to stop. Its
    // result was parked in the data, so the loop is skipped.
    int result = d && d->ended ? d->result : 0;
    if (d && !d->ended) {
        // The ended flag is not read again past this point, so an EndDialog made while the window
        // is being shown can reach the loop only through the run. That is why entering comes
        // before ShowWindow.
        enterModal(run);
        ShowWindow(dialog, SW_SHOW);
        UpdateWindow(dialog);
        presentDamage();
        result = runModal(run);
    }
    // The procedure may have destroyed the window itself. If not, it has to go now, because its
    // data points to the local run.
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
    return createDialogWindow(instance, findDialogResource(templateName), owner, proc, initParam,
                              nullptr);
}

// Never destroys the window. In an entered modal run it stops the loop and runDialog cleans up;
// otherwise it stores the result and hides the dialog, which for a modeless one leaves destroying
// it to its owner.
void EndDialog(HWND dialog, int result) {
    DialogData* d = dataOf(dialog);
    if (!d) return;
    if (d->run && d->run->entered) {
        endModal(*d->run, result);
        return;
    }
    d->ended = true;
    d->result = result;
    if (IsWindowVisible(dialog)) ShowWindow(dialog, SW_HIDE);
}

// TRUE means the message is dealt with, dispatched or consumed, and the caller must not dispatch
// it again. FALSE means that it does not belong to this dialog.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !dataOf(dialog) || !isWithin(msg->hwnd, dialog)) return FALSE;
    const LRESULT code = msg->hwnd == dialog ? 0 : dialogCode(msg->hwnd);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Keys handled below skip this step and are not translated, so no WM_CHAR follows them into
    // the control.
    auto dispatch = [&] {
        TranslateMessage(msg);
        DispatchMessage(msg);
        return TRUE;
    };
    // Tested before DLGC_WANTALLKEYS, so F1 opens the help even from a control that takes all
    // keys. Without a help entry it is treated as an ordinary key.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
        if (const DialogHelpResource* help = dataOf(dialog)->help) {
            WinHelp(dialog, help->helpFile, HELP_CONTEXT, help->context);
            return TRUE;
        }
    }
    if (code & DLGC_WANTALLKEYS) return dispatch();
    switch (msg->message) {
        case WM_KEYDOWN:
            switch (msg->wParam) {
                case VK_TAB:
                    if (code & DLGC_WANTTAB) return dispatch();
                    focusControl(GetNextDlgTabItem(dialog, GetFocus(), shift));
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (code & DLGC_WANTARROWS) return dispatch();
                    const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    const HWND next = GetNextDlgGroupItem(dialog, GetFocus(), back);
                    if (!next) return TRUE;
                    // Moving onto an automatic radio button checks it.
                    const Window* w = findWindow(next);
                    // The low four bits hold the button type, but in another class the same bits
                    // may mean something else, so the control must also report itself as a radio
                    // button.
                    if (w && (w->style & 0x0F) == BS_AUTORADIOBUTTON &&
                        (dialogCode(next) & DLGC_RADIOBUTTON))
                        clickByKey(next);
                    else
                        focusControl(next);
                    return TRUE;
                }
                case VK_RETURN: pressDefault(dialog); return TRUE;
                case VK_ESCAPE:
                    SendMessage(dialog, WM_COMMAND, IDCANCEL,
                                MAKELONG(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
                    return TRUE;
                default: return dispatch();
            }
        case WM_CHAR: {
            // A control that takes text gets its letters first; from there a mnemonic needs Alt,
            // which comes as WM_SYSCHAR.
            if (code & DLGC_WANTCHARS) return dispatch();
            const char letter = draw::mnemonicTyped(msg->wParam);
            if (std::isalnum(static_cast<unsigned char>(letter)) && mnemonic(dialog, letter))
                return TRUE;
            return dispatch();
        }
        case WM_SYSCHAR: {
            const char letter = draw::mnemonicTyped(msg->wParam);
            if (!letter || !mnemonic(dialog, letter)) MessageBeep(0);
            return TRUE;
        }
        default: return dispatch();
    }
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = findWindow(dialog);
    if (!w) return 0;
    // Looks at direct children only and returns the first match when ids repeat. The id is
    // compared as 16 bits, so -1 finds 65535.
    for (HWND c : w->children)
        if (Window* child = findWindow(c); child && child->id == static_cast<WORD>(id)) return c;
    return 0;
}

int GetDlgCtrlID(HWND control) { return GetWindowWord(control, GWW_ID); }

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, msg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND c = GetDlgItem(dialog, id)) SetWindowText(c, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    const HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // A missing control still leaves an empty string behind, so the caller never reads an
        // unset buffer.
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return GetWindowText(c, buffer, size);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    // Ids in the range that have no control are passed over, and a checkId outside the range
    // clears all the buttons.
    for (int id = firstId; id <= lastId; ++id) CheckDlgButton(dialog, id, id == checkId ? 1 : 0);
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return stepWithin(childrenOf(dialog), control, previous, isTabStop);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!isWithin(control, dialog) || control == dialog) return 0;
    // The focus may lie deeper, in a child of a control. Climbing to the dialog's direct child
    // gives groupOf a window whose siblings are the dialog's controls.
    HWND child = control;
    while (Window* w = findWindow(child)) {
        if (w->parent == dialog) break;
        child = w->parent;
    }
    return stepWithin(groupOf(child), child, previous, isGroupMember);
}

// The window is not used, since all dialogs share the system font. Each edge is rounded down by
// itself: with a base width of 7, 1 and 3 become 1 and 5, four pixels apart, while a width of 2
// units alone gives 3.
void MapDialogRect(HWND, RECT* rect) {
    if (!rect) return;
    *rect = {static_cast<int16_t>(toPixelsX(rect->left)), static_cast<int16_t>(toPixelsY(rect->top)),
             static_cast<int16_t>(toPixelsX(rect->right)),
             static_cast<int16_t>(toPixelsY(rect->bottom))};
}

LONG GetDialogBaseUnits() {
    return static_cast<LONG>(MAKELONG(baseUnitX(), draw::systemFont().height));
}
