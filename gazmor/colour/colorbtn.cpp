// The colour swatch, the colour button and the colour picker.
#include "colour/colorbtn.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "resources/control_ids.h"

namespace {

// clang-format off
constexpr COLORREF palette[20] = {
    RGB(0, 0, 0),       RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255),
    RGB(0, 255, 255),   RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(166, 202, 240),
    RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 128, 128), RGB(128, 0, 0),
    RGB(0, 128, 0),     RGB(0, 0, 128),     RGB(0, 128, 128),   RGB(128, 0, 128),
    RGB(128, 128, 0),   RGB(192, 220, 192), RGB(160, 160, 164), RGB(255, 251, 240),
};
// clang-format on

WORD transferColor(COLORREF& color, void* buffer, WORD direction) {
    // Copies the colour out to the buffer or in from it; another direction copies nothing. The
    // size is returned in every case, so it can be asked for without moving data.
    if (direction == TF_GETDATA)
        std::memcpy(buffer, &color, sizeof color);
    else if (direction == TF_SETDATA)
        std::memcpy(&color, buffer, sizeof color);
    return sizeof(COLORREF);
}

// Packs the parts in COLORREF order, red in the lowest byte: 255, 251, 240 gives 0x00F0FBFF.
COLORREF fromComponents(int red, int green, int blue) {
    return static_cast<COLORREF>(red & 255) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue & 255) << 16);
}

}  // namespace

// ---- TColorControl ----

DEFINE_RESPONSE_TABLE(TColorControl, TControl)
RESPONSE(WM_FIRST + WM_LBUTTONDOWN, WMLButtonDown)
RESPONSE(WM_FIRST + WM_LBUTTONDBLCLK, WMLButtonDblClk)
END_RESPONSE_TABLE

TColorControl::TColorControl(TWindowsObject* parent, int resourceId, COLORREF color, TModule* module)
    : TControl(parent, resourceId, module), Color(color) {
    // A swatch stays out of its parent's transfer unless it is enabled again, as the picker does
    // for CurrentSwatch alone.
    DisableTransfer();
}

TColorControl::~TColorControl() = default;

WORD TColorControl::Transfer(void* buffer, WORD direction) {
    return transferColor(Color, buffer, direction);
}

void TColorControl::GetWindowClass(WNDCLASS& cls) {
    TControl::GetWindowClass(cls);
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style; without it the second click
    // would arrive as another button-down and WMLButtonDblClk would not run.
    cls.style |= CS_DBLCLKS;
}

LPCSTR TColorControl::GetClassName() { return "ColorControl"; }

void TColorControl::Paint(HDC dc, PAINTSTRUCT& paint) {
    LOGBRUSH logBrush{BS_SOLID, Color, 0};
    const HBRUSH brush = CreateBrushIndirect(&logBrush);
    const HGDIOBJ previous = SelectObject(dc, brush);
    Rectangle(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom);
    // The old brush goes back first, because GDI must not delete an object that is still selected
    // into a device context.
    SelectObject(dc, previous);
    DeleteObject(brush);
}

void TColorControl::SetColor(COLORREF color) {
    Color = color;
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TColorControl::WMLButtonDown(TMessage&) {
    // Reports a click to the parent as a control notification: the window in the low word of
    // LPARAM, the code in the high word. Code 0 is a single click, 1 a double click;
    // TColorDialog::DefChildProc reads it as msg.LP.Hi.
    SendMessage(Parent->HWindow, WM_COMMAND, static_cast<WPARAM>(Attr.Id), MAKELONG(HWindow, 0));
}

void TColorControl::WMLButtonDblClk(TMessage&) {
    SendMessage(Parent->HWindow, WM_COMMAND, static_cast<WPARAM>(Attr.Id), MAKELONG(HWindow, 1));
}

// ---- TColorButton ----

DEFINE_RESPONSE_TABLE(TColorButton, TButton)
RESPONSE(WM_FIRST + WM_LBUTTONDOWN, WMLButtonDown)
RESPONSE(WM_FIRST + WM_KEYUP, WMKeyUp)
END_RESPONSE_TABLE

TColorButton::TColorButton(TWindowsObject* parent, int resourceId, COLORREF color,
                           int16_t useNearest)
    : TButton(parent, resourceId), Color(color), UseNearest(useNearest) {}

TColorButton::~TColorButton() = default;

WORD TColorButton::Transfer(void* buffer, WORD direction) {
    return transferColor(Color, buffer, direction);
}

void TColorButton::ODADrawEntire(DRAWITEMSTRUCT& item) {
    const COLORREF color = UseNearest ? GetNearestColor(item.hDC, Color) : Color;
    const HBRUSH brush = CreateSolidBrush(color);
    const RECT& r = item.rcItem;
    RECT band = r;
    // The colour fills the middle half of the height: an item from 0 to 20 gets a band from 5 to
    // 15.
    band.top = static_cast<int16_t>((3 * r.top + r.bottom) / 4);
    band.bottom = static_cast<int16_t>((r.top + 3 * r.bottom) / 4);
    FillRect(item.hDC, &band, brush);
    DeleteObject(brush);
}

void TColorButton::ODAFocus(DRAWITEMSTRUCT& item) { DrawFocusRect(item.hDC, &item.rcItem); }

void TColorButton::ODASelect(DRAWITEMSTRUCT&) {}

void TColorButton::SetColor(COLORREF color) {
    Color = color;
    InvalidateRect(HWindow, nullptr, TRUE);
}

// Runs the picker modally on a local copy, which the dialog uses as its transfer buffer. Color
// changes only after IDOK, so cancelling leaves the button as it was and returns false.
bool TColorButton::pick() {
    COLORREF chosen = Color;
    if (GetModule()->ExecDialog(new TColorDialog(this, chosen)) != IDOK) return false;
    Color = chosen;
    InvalidateRect(HWindow, nullptr, TRUE);
    // Repaints at once instead of waiting for the message loop to deliver the paint.
    SendMessage(HWindow, WM_PAINT, 0, 0);
    return true;
}

void TColorButton::WMLButtonDown(TMessage& msg) {
    // The picker runs before the default handling of the press. That handling captures the mouse,
    // though the button may have been let go while the dialog was open, so the capture is given up
    // straight after.
    pick();
    DefWndProc(msg);
    ReleaseCapture();
}

// The keyboard's click (Space) opens the picker too, so that a colour can
// be chosen without the mouse.
void TColorButton::WMKeyUp(TMessage& msg) {
    // Space counts as a click only if the button is still shown pressed when the key comes up (bit
    // 0x04 of its state); every other key-up gets the default handling.
    const bool click = msg.WParam == VK_SPACE && (SendMessage(HWindow, BM_GETSTATE, 0, 0) & 0x04);
    if (!click) return DefWndProc(msg);
    // This key-up does not reach the default procedure, so the pressed look has to be cleared
    // here.
    SendMessage(HWindow, BM_SETSTATE, 0, 0);
    pick();
}

// ---- TColorDialog ----

TColorDialog::TColorDialog(TWindowsObject* parent, COLORREF& color)
    : TDialog(parent, "COLORDIALOG") {
    // Swatch k shows palette[k], so the 20 control ids must run on from IDC_FIRSTSWATCH without a
    // gap.
    for (int k = 0; k < 20; ++k) new TColorControl(this, IDC_FIRSTSWATCH + k, palette[k]);
    NearestSwatch = new TColorControl(this, IDC_NEAREST, GetNearest(color));
    RedBar = new TScrollBar(this, IDC_REDBAR);
    GreenBar = new TScrollBar(this, IDC_GREENBAR);
    BlueBar = new TScrollBar(this, IDC_BLUEBAR);
    RedEdit = new TEdit(this, IDC_REDEDIT, 5);
    GreenEdit = new TEdit(this, IDC_GREENEDIT, 5);
    BlueEdit = new TEdit(this, IDC_BLUEEDIT, 5);
    // The transfer buffer is a single COLORREF. Every child made so far is taken out of the
    // transfer, and CurrentSwatch, created after this loop, is the only one enabled; another
    // enabled child would read or write beyond the colour.
    for (TWindowsObject* child : Children()) child->DisableTransfer();
    CurrentSwatch = new TColorControl(this, IDC_CURRENT, color);
    CurrentSwatch->EnableTransfer();
    SetTransferBuffer(&color);
}

TColorDialog::~TColorDialog() = default;

COLORREF TColorDialog::GetNearest(COLORREF color) {
    const HDC dc = GetDC(HWindow);
    const COLORREF nearest = GetNearestColor(dc, color);
    ReleaseDC(HWindow, dc);
    return nearest;
}

int TColorDialog::Edit2Col(TEdit* edit) {
    char text[5] = {};
    edit->GetText(text, sizeof text);
    // Through the unsigned 16-bit cast a negative entry becomes large and ends at 255, as "300"
    // does: "-1" turns into 65535. Empty or non-numeric text gives 0.
    const auto value = static_cast<uint16_t>(std::atol(text));
    return value > 255 ? 255 : value;
}

void TColorDialog::UpdateBars(COLORREF color) {
    RedBar->SetPosition(GetRValue(color));
    GreenBar->SetPosition(GetGValue(color));
    BlueBar->SetPosition(GetBValue(color));
}

void TColorDialog::UpdateEdits(COLORREF color) {
    char text[8];
    for (auto [edit, value] :
         {std::pair{RedEdit, GetRValue(color)}, std::pair{GreenEdit, GetGValue(color)},
          std::pair{BlueEdit, GetBValue(color)}}) {
        std::snprintf(text, sizeof text, "%d", value);
        edit->SetText(text);
    }
}

void TColorDialog::SetupWindow() {
    TDialog::SetupWindow();
    // Ranges come before positions, since a scroll bar limits its position to its range.
    for (TScrollBar* bar : {RedBar, GreenBar, BlueBar}) bar->SetRange(0, 255);
    CurrentSwatch->SetColor(CurrentSwatch->Color);
    UpdateBars(CurrentSwatch->Color);
    UpdateEdits(CurrentSwatch->Color);
}

void TColorDialog::TransferData(WORD direction) {
    TDialog::TransferData(direction);
    // Only CurrentSwatch takes part in the transfer, so the bars and edits are brought into line
    // with its new colour here.
    if (direction == TF_SETDATA) {
        UpdateBars(CurrentSwatch->Color);
        UpdateEdits(CurrentSwatch->Color);
    }
}

void TColorDialog::DefChildProc(TMessage& msg) {
    // Whichever child reports, the colour is read from its group, stored in CurrentSwatch and
    // copied to the other controls. The tests depend on the order of the ids: bars up to
    // IDC_BLUEBAR, edits up to IDC_BLUEEDIT, swatches above.
    const WORD id = msg.WParam;
    if (id <= IDC_BLUEBAR) {
        CurrentSwatch->SetColor(
            fromComponents(RedBar->GetPosition(), GreenBar->GetPosition(), BlueBar->GetPosition()));
        NearestSwatch->SetColor(GetNearest(CurrentSwatch->Color));
        UpdateEdits(CurrentSwatch->Color);
    } else if (id <= IDC_BLUEEDIT) {
        // The edits themselves are not rewritten here, which would disturb the text being typed.
        const COLORREF color =
            fromComponents(Edit2Col(RedEdit), Edit2Col(GreenEdit), Edit2Col(BlueEdit));
        CurrentSwatch->SetColor(color);
        NearestSwatch->SetColor(GetNearest(color));
        UpdateBars(color);
    } else {
        // A child that is not a swatch yields null from the cast and is ignored.
        auto* swatch =
            id == IDC_NEAREST ? NearestSwatch : dynamic_cast<TColorControl*>(ChildWithId(id));
        if (!swatch) return;
        CurrentSwatch->SetColor(swatch->Color);
        UpdateBars(swatch->Color);
        UpdateEdits(swatch->Color);
        // A double click both takes the colour and accepts the dialog.
        if (msg.LP.Hi == 1) CloseWindow(IDOK);
    }
}
