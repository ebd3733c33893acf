// The layer's predefined control classes "Button" and "Static" (class names
// match without regard to case): their styles, messages and notifications.
#pragma once
#include "win16/user.h"

// Button styles (the low four bits select the kind).
constexpr DWORD BS_PUSHBUTTON = 0x00, BS_DEFPUSHBUTTON = 0x01, BS_CHECKBOX = 0x02,
                BS_AUTOCHECKBOX = 0x03, BS_RADIOBUTTON = 0x04, BS_3STATE = 0x05,
                BS_AUTO3STATE = 0x06, BS_GROUPBOX = 0x07, BS_AUTORADIOBUTTON = 0x09,
                BS_OWNERDRAW = 0x0B, BS_LEFTTEXT = 0x20;
// Button messages and notification codes (in the high word of lParam of the
// WM_COMMAND the parent receives, the control's handle in the low word).
constexpr UINT BM_GETCHECK = WM_USER + 0, BM_SETCHECK = WM_USER + 1, BM_GETSTATE = WM_USER + 2,
               BM_SETSTATE = WM_USER + 3, BM_SETSTYLE = WM_USER + 4;
constexpr WORD BN_CLICKED = 0, BN_DOUBLECLICKED = 5;

// Static styles.
constexpr DWORD SS_LEFT = 0x00, SS_CENTER = 0x01, SS_RIGHT = 0x02, SS_NOPREFIX = 0x80;
