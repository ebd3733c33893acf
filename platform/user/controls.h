// The layer's predefined control classes "Button", "Static", "Edit",
// "ScrollBar" and "ListBox" (class names match without regard to case):
// their styles, messages and notifications. A control tells its parent with WM_COMMAND
// (wParam its id, lParam MAKELONG(its handle, the notification code)); a
// scroll bar with WM_HSCROLL / WM_VSCROLL (wParam the SB_ code, lParam
// MAKELONG(the thumb position, its handle)).
//
// A new control class registers with RegisterClass like any window class
// and answers WM_GETDLGCODE with the DLGC_ bits of the keys it wants, so
// that the dialog keyboard leaves them to it.
#pragma once
#include "win16/user.h"

// Button styles (the low four bits select the kind).
constexpr DWORD BS_PUSHBUTTON = 0x00, BS_DEFPUSHBUTTON = 0x01, BS_CHECKBOX = 0x02,
                BS_AUTOCHECKBOX = 0x03, BS_RADIOBUTTON = 0x04, BS_3STATE = 0x05,
                BS_AUTO3STATE = 0x06, BS_GROUPBOX = 0x07, BS_AUTORADIOBUTTON = 0x09,
                BS_OWNERDRAW = 0x0B, BS_LEFTTEXT = 0x20;
// Button messages and notification codes. An owner-drawn button asks its
// parent to draw it with WM_DRAWITEM (ODA_DRAWENTIRE when painted,
// ODA_SELECT when pressed or released, ODA_FOCUS when the focus comes or goes).
constexpr UINT BM_GETCHECK = WM_USER + 0, BM_SETCHECK = WM_USER + 1, BM_GETSTATE = WM_USER + 2,
               BM_SETSTATE = WM_USER + 3, BM_SETSTYLE = WM_USER + 4;
constexpr WORD BN_CLICKED = 0, BN_DOUBLECLICKED = 5;

// Static styles: text (left, centred, right), an icon (the text names the
// icon resource), or a frame or filled rectangle.
constexpr DWORD SS_LEFT = 0x00, SS_CENTER = 0x01, SS_RIGHT = 0x02, SS_ICON = 0x03,
                SS_BLACKRECT = 0x04, SS_GRAYRECT = 0x05, SS_WHITERECT = 0x06, SS_BLACKFRAME = 0x07,
                SS_GRAYFRAME = 0x08, SS_WHITEFRAME = 0x09, SS_NOPREFIX = 0x80;

// Edit: a single line of UTF-8 text with a caret, a selection, horizontal
// scrolling and the clipboard (Ctrl+Insert / Ctrl+C copy, Shift+Insert /
// Ctrl+V paste, Shift+Delete / Ctrl+X cut, Ctrl+A selects all). The caret,
// Backspace and Delete go a character at a time. The text is the window text.
constexpr DWORD ES_LEFT = 0x0000, ES_AUTOHSCROLL = 0x0080;
// EM_GETSEL answers MAKELONG(start, end); EM_SETSEL takes them in lParam
// (end -1: to the end of the text); both count characters. EM_LIMITTEXT's
// wParam is the most characters the user may type or paste (0: 30000).
constexpr UINT EM_GETSEL = WM_USER + 0, EM_SETSEL = WM_USER + 1, EM_REPLACESEL = WM_USER + 18,
               EM_LIMITTEXT = WM_USER + 21;
constexpr WORD EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
               EN_MAXTEXT = 0x0501;

// ScrollBar: arrows at both ends, a trough for page clicks and a thumb to
// drag. The bar tells its parent and leaves moving the thumb to it
// (SetScrollPos); the keyboard gives lines (arrows), pages (Page Up/Down)
// and the ends (Home, End). Each action ends with SB_ENDSCROLL.
constexpr DWORD SBS_HORZ = 0x0000, SBS_VERT = 0x0001;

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
               LB_SETCURSEL = WM_USER + 7, LB_GETCURSEL = WM_USER + 9, LB_GETTEXT = WM_USER + 10,
               LB_GETTEXTLEN = WM_USER + 11, LB_GETCOUNT = WM_USER + 12,
               LB_SELECTSTRING = WM_USER + 13, LB_DIR = WM_USER + 14, LB_GETTOPINDEX = WM_USER + 15,
               LB_FINDSTRING = WM_USER + 16, LB_SETTOPINDEX = WM_USER + 24;
constexpr LRESULT LB_OKAY = 0, LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;
constexpr UINT DDL_READWRITE = 0x0000, DDL_HIDDEN = 0x0002, DDL_DIRECTORY = 0x0010,
               DDL_EXCLUSIVE = 0x8000;
