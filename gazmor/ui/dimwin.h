// The dimension read-out: a small child window in the lower right corner
// of the main window that shows the size of the next map.
#pragma once
#include "owl/owl.h"

class TDimWindow : public TWindow {
public:
    char DimText[30] = {};

    TDimWindow(TWindowsObject* parent, LPCSTR title);
    ~TDimWindow() override = default;

    void SetupWindow() override;
    void GetWindowClass(WNDCLASS& cls) override;
    LPCSTR GetClassName() override;
    void Paint(HDC dc, PAINTSTRUCT& paint) override;

    // Shows `text` (cut to the field) and repaints.
    void DrwWindow(const char* text);
};
