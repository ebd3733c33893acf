// The control objects: TControl and the predefined controls' classes, with
// their data transfer.
#include <algorithm>
#include <cstring>
#include <string>

#include "owl/owl.h"

// Only WM_PAINT is claimed here; the derived classes chain their own tables to this one.
DEFINE_RESPONSE_TABLE(TControl, TWindow)
RESPONSE(WM_FIRST + WM_PAINT, WMPaint)
END_RESPONSE_TABLE

TControl::TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module) {
    Attr.Id = id;
    Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
    // Assigns the whole style, replacing what the base constructor set. Derived constructors run
    // later and either adjust this value or assign their own.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    EnableTransfer();
}

// For a control that a dialog template describes. Position and style stay unset, since the window
// already exists by the time Create looks it up by its id.
TControl::TControl(TWindowsObject* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), fromResource_(true) {
    Attr.Id = resourceId;
    EnableTransfer();
}

// Makes a new window, or for a resource control adopts the parent's existing item. The adopting
// path needs the parent's window first and returns FALSE without it or without an item of that id.
// The attach precedes the set-up because overrides such as TEdit::SetupWindow send messages to
// HWindow.
BOOL TControl::Create() {
    if (!fromResource_) return TWindow::Create();
    const HWND item = Parent && Parent->HWindow ? GetDlgItem(Parent->HWindow, Attr.Id) : 0;
    if (!item) return FALSE;
    AttachSubclassed(item);
    RunSetupWindow();
    return TRUE;
}

void TControl::WMPaint(TMessage& msg) {
    // A control with an underlying window procedure is painted by that procedure; one without it
    // takes the ordinary TWindow painting path.
    if (DefaultProc)
        DefWndProc(msg);
    else
        TWindow::WMPaint(msg);
}

void TControl::DrawItem(DRAWITEMSTRUCT& item) {
    switch (item.itemAction) {
        case ODA_DRAWENTIRE: ODADrawEntire(item); break;
        case ODA_FOCUS: ODAFocus(item); break;
        case ODA_SELECT: ODASelect(item); break;
        default: break;
    }
}

// Empty, so an owner-draw action without a handler of its own draws nothing.
void TControl::ODADrawEntire(DRAWITEMSTRUCT&) {}
void TControl::ODAFocus(DRAWITEMSTRUCT&) {}
void TControl::ODASelect(DRAWITEMSTRUCT&) {}

// ---- Buttons ----

TButton::TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                 BOOL isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindowsObject* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

TCheckBox::TCheckBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                     TGroupBox* group, TModule* module)
    : TButton(parent, id, text, x, y, w, h, FALSE, module), Group(group) {
    // The low four bits hold one button type as a number, not as separate flags, so the type set
    // by TButton must be cleared before another goes in.
    Attr.Style = (Attr.Style & ~0x0Fu) | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindowsObject* parent, int resourceId, TGroupBox* group, TModule* module)
    : TButton(parent, resourceId, module), Group(group) {}

WORD TCheckBox::GetCheck() { return static_cast<WORD>(SendMessage(HWindow, BM_GETCHECK, 0, 0)); }

void TCheckBox::SetCheck(WORD state) { SendMessage(HWindow, BM_SETCHECK, state, 0); }

// Moves one WORD, the check state, between control and buffer. The size is returned for every
// direction, including one that moves nothing, so it can also serve as a size query. memcpy is
// used because the buffer position need not be aligned for a WORD. Radio buttons inherit this.
WORD TCheckBox::Transfer(void* buffer, WORD direction) {
    if (direction == TF_GETDATA) {
        const WORD state = GetCheck();
        std::memcpy(buffer, &state, sizeof state);
    } else if (direction == TF_SETDATA) {
        WORD state;
        std::memcpy(&state, buffer, sizeof state);
        SetCheck(state);
    }
    return sizeof(WORD);
}

TRadioButton::TRadioButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                           TGroupBox* group, TModule* module)
    : TCheckBox(parent, id, text, x, y, w, h, group, module) {
    // TCheckBox has already stored its own type, 3. Adding BS_AUTORADIOBUTTON, 9, without clearing
    // would give 11, which is BS_OWNERDRAW.
    Attr.Style = (Attr.Style & ~0x0Fu) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindowsObject* parent, int resourceId, TGroupBox* group, TModule* module)
    : TCheckBox(parent, resourceId, group, module) {}

// ---- Texts ----

TStatic::TStatic(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h,
                 WORD textLen, TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), TextLen(textLen) {
    // Takes back the tab stop that TControl gives, since plain text should not receive the focus.
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | SS_LEFT;
}

TStatic::TStatic(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : TControl(parent, resourceId, module), TextLen(textLen) {}

// TextLen is the size of the control's slice of the buffer, terminator included. With 8, at most 7
// characters travel either way. Zero means the control takes no part in the transfer and uses no
// bytes.
WORD TStatic::Transfer(void* buffer, WORD direction) {
    if (!TextLen) return 0;
    auto* bytes = static_cast<char*>(buffer);
    if (direction == TF_GETDATA) {
        GetWindowText(HWindow, bytes, TextLen);
    } else if (direction == TF_SETDATA) {
        // The buffer's text need not end within its slice.
        SetWindowText(HWindow, std::string(bytes, strnlen(bytes, TextLen - 1u)).c_str());
    }
    return TextLen;
}

TEdit::TEdit(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
             TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLen, module) {
    // Assigned whole rather than adjusted: the tab stop that TStatic removed comes back, and
    // WS_GROUP from TControl is dropped.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
}

TEdit::TEdit(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : TStatic(parent, resourceId, textLen, module) {}

void TEdit::SetupWindow() {
    TStatic::SetupWindow();
    // Leaves one byte for the terminator, so a TextLen of 20 admits 19 typed characters and the
    // text fits its transfer slice. Zero leaves the control's own limit in place.
    if (TextLen) SendMessage(HWindow, EM_LIMITTEXT, TextLen - 1, 0);
}

// ---- Scroll bars ----

DEFINE_RESPONSE_TABLE(TScrollBar, TControl)
RESPONSE(NF_FIRST + SB_LINEUP, SBLineUp)
RESPONSE(NF_FIRST + SB_LINEDOWN, SBLineDown)
RESPONSE(NF_FIRST + SB_PAGEUP, SBPageUp)
RESPONSE(NF_FIRST + SB_PAGEDOWN, SBPageDown)
RESPONSE(NF_FIRST + SB_THUMBPOSITION, SBThumbPosition)
RESPONSE(NF_FIRST + SB_THUMBTRACK, SBThumbTrack)
RESPONSE(NF_FIRST + SB_TOP, SBTop)
RESPONSE(NF_FIRST + SB_BOTTOM, SBBottom)
END_RESPONSE_TABLE

TScrollBar::TScrollBar(TWindowsObject* parent, int id, int x, int y, int w, int h,
                       BOOL isHScrollBar, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isHScrollBar ? SBS_HORZ : SBS_VERT);
}

TScrollBar::TScrollBar(TWindowsObject* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

void TScrollBar::SetupWindow() {
    TControl::SetupWindow();
    // A starting range for every scroll bar, set after the base set-up; a later SetRange or a
    // transfer replaces it.
    SetRange(0, 100);
}

void TScrollBar::GetRange(int& low, int& high) { GetScrollRange(HWindow, SB_CTL, &low, &high); }

int TScrollBar::GetPosition() { return GetScrollPos(HWindow, SB_CTL); }

// Passes FALSE for the redraw, so a new range is not painted by this call.
void TScrollBar::SetRange(int low, int high) { SetScrollRange(HWindow, SB_CTL, low, high, FALSE); }

// Keeps the position inside the control's current range: 130 in 0 to 100 becomes 100. std::clamp
// requires low not to exceed high, so a reversed range is reduced to its low end. An unchanged
// position is not set again, which saves a repaint.
void TScrollBar::SetPosition(int position) {
    int low = 0, high = 0;
    GetRange(low, high);
    position = std::clamp(position, low, std::max(low, high));
    if (position != GetPosition()) SetScrollPos(HWindow, SB_CTL, position, TRUE);
}

WORD TScrollBar::Transfer(void* buffer, WORD direction) {
    TScrollBarData data{};
    if (direction == TF_GETDATA) {
        int low = 0, high = 0;
        GetRange(low, high);
        data = {static_cast<int16_t>(low), static_cast<int16_t>(high),
                static_cast<int16_t>(GetPosition())};
        std::memcpy(buffer, &data, sizeof data);
    } else if (direction == TF_SETDATA) {
        std::memcpy(&data, buffer, sizeof data);
        // The range has to go first, because SetPosition clamps against the range in force. With a
        // new range of 0 to 200 and a position of 150, the other order would cut the position to
        // 100 under the old 0 to 100.
        SetRange(data.LowValue, data.HighValue);
        SetPosition(data.Position);
    }
    return sizeof(TScrollBarData);
}

void TScrollBar::SBLineUp(TMessage&) { DeltaPos(-LineMagnitude); }
void TScrollBar::SBLineDown(TMessage&) { DeltaPos(LineMagnitude); }
void TScrollBar::SBPageUp(TMessage&) { DeltaPos(-PageMagnitude); }
void TScrollBar::SBPageDown(TMessage&) { DeltaPos(PageMagnitude); }
// The position arrives as an unsigned word, and the cast restores its sign: 0xFFF6 becomes -10.
// Without it, negative ranges would jump to their high end.
void TScrollBar::SBThumbPosition(TMessage& msg) { SetPosition(static_cast<int16_t>(msg.LP.Lo)); }
void TScrollBar::SBThumbTrack(TMessage& msg) { SetPosition(static_cast<int16_t>(msg.LP.Lo)); }

void TScrollBar::SBTop(TMessage&) {
    int low = 0, high = 0;
    // Asks the control for its range, as the object keeps no copy that could go stale.
    GetRange(low, high);
    SetPosition(low);
}

void TScrollBar::SBBottom(TMessage&) {
    int low = 0, high = 0;
    GetRange(low, high);
    SetPosition(high);
}
