// Colour selection: the colour swatch control ("ColorControl"), the
// owner-drawn colour button of the parameter dialog and the colour picker
// dialog ("COLORDIALOG") the button opens.
#pragma once
#include "owl/owl.h"

// These classes let the user choose a colour and hand it back as a COLORREF. A press or a Space
// click on TColorButton runs TColorDialog on a copy of its colour, which is kept only after OK.
// Inside the dialog, TColorControl swatches report clicks to their parent as WM_COMMAND, and the
// dialog keeps bars, edits and swatches in step with them.
class TColorControl : public TControl {
    DECLARE_RESPONSE_TABLE(TColorControl);

public:
    COLORREF Color;

    TColorControl(TWindowsObject* parent, int resourceId, COLORREF color, TModule* module = nullptr);
    ~TColorControl() override;

    WORD Transfer(void* buffer, WORD direction) override;
    void GetWindowClass(WNDCLASS& cls) override;
    LPCSTR GetClassName() override;
    void Paint(HDC dc, PAINTSTRUCT& paint) override;
    virtual void SetColor(COLORREF color);

    void WMLButtonDown(TMessage& msg);
    void WMLButtonDblClk(TMessage& msg);
};

class TColorButton : public TButton {
    DECLARE_RESPONSE_TABLE(TColorButton);

public:
    COLORREF Color;
    // When nonzero, the button paints the nearest colour the device has; Color itself is
    // unchanged.
    int16_t UseNearest;

    TColorButton(TWindowsObject* parent, int resourceId, COLORREF color, int16_t useNearest);
    ~TColorButton() override;

    WORD Transfer(void* buffer, WORD direction) override;
    void ODADrawEntire(DRAWITEMSTRUCT& item) override;
    void ODAFocus(DRAWITEMSTRUCT& item) override;
    void ODASelect(DRAWITEMSTRUCT& item) override;
    virtual void SetColor(COLORREF color);

    void WMLButtonDown(TMessage& msg);
    void WMKeyUp(TMessage& msg);

private:
    // Runs the picker on the colour; true when the user chose one.
    bool pick();
};

class TColorDialog : public TDialog {
public:
    TScrollBar* RedBar;
    TScrollBar* GreenBar;
    TScrollBar* BlueBar;
    TEdit* RedEdit;
    TEdit* GreenEdit;
    TEdit* BlueEdit;
    // Holds the dialog's working colour and is the only child in the data transfer, so its Color
    // is what OK returns.
    TColorControl* CurrentSwatch;
    TColorControl* NearestSwatch;

    TColorDialog(TWindowsObject* parent, COLORREF& color);
    ~TColorDialog() override;

    void TransferData(WORD direction) override;
    void DefChildProc(TMessage& msg) override;
    void SetupWindow() override;
    virtual void UpdateBars(COLORREF color);
    virtual void UpdateEdits(COLORREF color);

    COLORREF GetNearest(COLORREF color);
    // Gives the edit's number as a component from 0 to 255 without changing its text.
    int Edit2Col(TEdit* edit);
};
