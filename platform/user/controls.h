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

// ListBox: one column of texts, one of them selected, sorted with LBS_SORT,
// a vertical scroll bar with WS_VSCROLL. With LBS_NOTIFY it tells its parent
// of a new selection by the mouse or the keyboard (LBN_SELCHANGE) and of a
// double click (LBN_DBLCLK). Texts go in and out through pointer tokens
// (user::PointerParam) in lParam. LB_DIR adds the names a pattern matches:
// files, and with DDL_DIRECTORY the directories as "[name]", "[..]" for the
// parent; names beginning with '.' only with DDL_HIDDEN or a pattern that
// begins with '.'.
constexpr DWORD LBS_NOTIFY = 0x0001, LBS_SORT = 0x0002, LBS_STANDARD = 0x00A00003;
constexpr UINT LB_ADDSTRING = WM_USER + 1, LB_INSERTSTRING = WM_USER + 2,
               LB_DELETESTRING = WM_USER + 3, LB_RESETCONTENT = WM_USER + 5,
               LB_SETCURSEL = WM_USER + 7, LB_GETCURSEL = WM_USER + 9,
               LB_GETTEXT = WM_USER + 10, LB_GETTEXTLEN = WM_USER + 11,
               LB_GETCOUNT = WM_USER + 12, LB_SELECTSTRING = WM_USER + 13, LB_DIR = WM_USER + 14,
               LB_GETTOPINDEX = WM_USER + 15, LB_FINDSTRING = WM_USER + 16,
               LB_SETTOPINDEX = WM_USER + 24;
constexpr LRESULT LB_OKAY = 0, LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;
constexpr UINT DDL_READWRITE = 0x0000, DDL_HIDDEN = 0x0002, DDL_DIRECTORY = 0x0010,
               DDL_EXCLUSIVE = 0x8000;
