// USER: windows, messages, painting, input, menus, accelerators, message
// boxes, clipboard, cursors, help.
#pragma once
#include "win16/types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Messages.
constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
               WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
               WM_ENABLE = 0x000A, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D,
               WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F, WM_CLOSE = 0x0010,
               WM_QUERYENDSESSION = 0x0011, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014,
               WM_ENDSESSION = 0x0016, WM_SHOWWINDOW = 0x0018, WM_CTLCOLOR = 0x0019,
               WM_CANCELMODE = 0x001F, WM_SETCURSOR = 0x0020, WM_DRAWITEM = 0x002B,
               WM_MEASUREITEM = 0x002C, WM_NCCREATE = 0x0081, WM_NCDESTROY = 0x0082,
               WM_NCHITTEST = 0x0084, WM_GETDLGCODE = 0x0087, WM_NCLBUTTONDOWN = 0x00A1,
               WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_SYSKEYDOWN = 0x0104,
               WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106, WM_INITDIALOG = 0x0110,
               WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114,
               WM_VSCROLL = 0x0115, WM_INITMENU = 0x0116, WM_INITMENUPOPUP = 0x0117,
               WM_MENUSELECT = 0x011F, WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201,
               WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204,
               WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_CUT = 0x0300, WM_COPY = 0x0301,
               WM_PASTE = 0x0302, WM_CLEAR = 0x0303, WM_USER = 0x0400;

// The mouse wheel, which the classic system had not: sent to the window
// under the pointer, wParam the turn as a signed count of WHEEL_DELTA per
// notch (positive away from the user, to scroll up), lParam the pointer in
// screen coordinates. A window that leaves it to DefWindowProc hands it to
// its parent.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;

// Hit-test codes (WM_NCHITTEST's answer, WM_NCLBUTTONDOWN's wParam,
// WM_SETCURSOR's low lParam word). A child answering HTTRANSPARENT lets the
// mouse through to what lies under it (statics and group boxes do).
constexpr LRESULT HTTRANSPARENT = -1;
constexpr UINT HTCLIENT = 1, HTMENU = 5;

// WM_SYSCOMMAND codes.
constexpr UINT SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
               SC_CLOSE = 0xF060, SC_RESTORE = 0xF120;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_CHILD = 0x40000000,
                WS_MINIMIZE = 0x20000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
                WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000,
                WS_MAXIMIZE = 0x01000000, WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000,
                WS_DLGFRAME = 0x00400000, WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000,
                WS_SYSMENU = 0x00080000, WS_THICKFRAME = 0x00040000, WS_GROUP = 0x00020000,
                WS_TABSTOP = 0x00010000, WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = static_cast<int16_t>(0x8000);

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008;

// ShowWindow.
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2,
              SW_SHOWMAXIMIZED = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6,
              SW_RESTORE = 9;

// Window words.
constexpr int GWL_WNDPROC = -4, GWW_HINSTANCE = -6, GWW_HWNDPARENT = -8, GWW_ID = -12,
              GWL_STYLE = -16;

// System colours.
constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2,
              COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6,
              COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_HIGHLIGHT = 13,
              COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
              COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_BTNHIGHLIGHT = 20;

// System metrics.
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
              SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7,
              SM_CYDLGFRAME = 8, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
              SM_CYMENU = 15, SM_CXFRAME = 32, SM_CYFRAME = 33, SM_CXDOUBLECLK = 36,
              SM_CYDOUBLECLK = 37;

// Virtual keys.
constexpr int VK_LBUTTON = 0x01, VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
              VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
              VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
              VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70,
              VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76,
              VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
// Letters and digits are their upper-case ASCII codes.

// Mouse key flags in wParam.
constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;

// Menus.
constexpr UINT MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_UNCHECKED = 0x0000,
               MF_CHECKED = 0x0008, MF_STRING = 0x0000, MF_POPUP = 0x0010, MF_END = 0x0080,
               MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400, MF_SEPARATOR = 0x0800,
               MF_HELP = 0x4000;

// Accelerator flags.
constexpr BYTE FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001;

// Message boxes.
constexpr UINT MB_OK = 0x0000, MB_OKCANCEL = 0x0001, MB_ABORTRETRYIGNORE = 0x0002,
               MB_YESNOCANCEL = 0x0003, MB_YESNO = 0x0004, MB_RETRYCANCEL = 0x0005,
               MB_ICONHAND = 0x0010, MB_ICONSTOP = 0x0010, MB_ICONQUESTION = 0x0020,
               MB_ICONEXCLAMATION = 0x0030, MB_ICONASTERISK = 0x0040, MB_ICONINFORMATION = 0x0040,
               MB_DEFBUTTON1 = 0x0000, MB_DEFBUTTON2 = 0x0100, MB_DEFBUTTON3 = 0x0200,
               MB_APPLMODAL = 0x0000, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Help.
constexpr UINT HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_INDEX = 0x0003,
               HELP_HELPONHELP = 0x0004, HELP_SETINDEX = 0x0005, HELP_KEY = 0x0101,
               HELP_MULTIKEY = 0x0201;

// Clipboard formats.
constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3;

// Stock cursors and icons (resource ids).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // a brush, or a system colour index + 1
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// Classes and windows.
ATOM RegisterClass(const WNDCLASS* cls);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* cls);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND wnd);
BOOL IsWindow(HWND wnd);
BOOL ShowWindow(HWND wnd, int command);
BOOL IsWindowVisible(HWND wnd);
void UpdateWindow(HWND wnd);
HWND GetParent(HWND wnd);
LONG GetWindowLong(HWND wnd, int index);
LONG SetWindowLong(HWND wnd, int index, LONG value);
WORD GetWindowWord(HWND wnd, int index);
void SetWindowText(HWND wnd, LPCSTR text);
int GetWindowText(HWND wnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND wnd);
int GetClassName(HWND wnd, LPSTR buffer, int size);
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A window procedure in the form SetWindowLong(GWL_WNDPROC) takes: a 32-bit
// value cast to a pointer, as GetWindowLong(GWL_WNDPROC) gives one.
WNDPROC MakeProcInstance(WNDPROC proc, HINSTANCE instance);

// Geometry. Window rectangles are the outer frame in screen coordinates.
void GetClientRect(HWND wnd, RECT* rect);
void GetWindowRect(HWND wnd, RECT* rect);
void MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint);
void ClientToScreen(HWND wnd, POINT* point);
void ScreenToClient(HWND wnd, POINT* point);

// Painting.
void InvalidateRect(HWND wnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND wnd, const RECT* rect);
HDC BeginPaint(HWND wnd, PAINTSTRUCT* paint);
void EndPaint(HWND wnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND wnd);
int ReleaseDC(HWND wnd, HDC dc);
DWORD GetSysColor(int index);

// Messages.
BOOL GetMessage(MSG* msg, HWND wnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND wnd, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LONG DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Input.
BOOL EnableWindow(HWND wnd, BOOL enable);
BOOL IsWindowEnabled(HWND wnd);
HWND SetFocus(HWND wnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetCapture(HWND wnd);
void ReleaseCapture();
HWND GetCapture();
int GetKeyState(int key);
int GetAsyncKeyState(int key);  // nonzero when down or pressed since the last call
int GetSystemMetrics(int index);

// Cursors and icons.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// Menus. Item texts may hold '&' before the mnemonic and '\b' before a
// right-aligned shortcut text.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU GetMenu(HWND wnd);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);  // previous state, or -1
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);
void DrawMenuBar(HWND wnd);
BOOL DestroyMenu(HMENU menu);

// Accelerators.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
int TranslateAccelerator(HWND wnd, HACCEL table, MSG* msg);

// Message boxes and help.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void MessageBeep(UINT type);
BOOL WinHelp(HWND wnd, LPCSTR helpFile, UINT command, DWORD data);
// WinHelp(wnd, helpFile, HELP_KEY, keyword): the keyword's address does not
// fit the 32-bit argument here, so it travels as a token for the call.
BOOL WinHelpKey(HWND wnd, LPCSTR helpFile, LPCSTR keyword);

// Clipboard.
BOOL OpenClipboard(HWND wnd);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// Dialogs. Templates are resources of the program (user/resources.h), in
// dialog units: a quarter of the system font's average character width
// across, an eighth of its height down. A dialog procedure returns TRUE for
// a message it handled, FALSE for the dialog manager's default handling.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Dialog styles (the template's style, with the WS_ ones).
// DS_CENTER: centred on the owner, whatever the template's x and y.
constexpr DWORD DS_SYSMODAL = 0x02, DS_LOCALEDIT = 0x20, DS_SETFONT = 0x40, DS_MODALFRAME = 0x80,
                DS_NOIDLEMSG = 0x100, DS_CENTER = 0x0800;
// WM_GETDLGCODE answers: what keys a control takes for itself, and what it is.
constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                  DLGC_HASSETSEL = 0x0008, DLGC_DEFPUSHBUTTON = 0x0010,
                  DLGC_UNDEFPUSHBUTTON = 0x0020, DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080,
                  DLGC_STATIC = 0x0100, DLGC_BUTTON = 0x2000;
// Dialog manager messages.
constexpr UINT DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;  // DM_GETDEFID's high word when there is one

// Owner-drawn controls: WM_DRAWITEM's lParam stands for this structure (a
// pointer token, see user::paramPointer) while the message is handled.
constexpr UINT ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001, ODA_SELECT = 0x0002, ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001, ODS_GRAYED = 0x0002, ODS_DISABLED = 0x0004,
               ODS_CHECKED = 0x0008, ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData;
};

// Modal: runs the dialog's own loop while its owner is disabled and returns
// what EndDialog gave, or -1 when the dialog could not be created.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam);
// Modeless: the dialog window (0 on failure); the program's own loop feeds it
// through IsDialogMessage and DestroyWindow ends it.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam);
// Ends a modal dialog: it is hidden and its owner enabled and activated at
// once; DialogBox returns `result` when the handler that called this is done.
void EndDialog(HWND dialog, int result);
// The dialog keyboard (Tab, Shift+Tab, arrows in a group, Enter, Escape,
// mnemonics) for a message of `dialog` or of its controls: TRUE when the
// message was taken, translated and dispatched here.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
// The default handling of a dialog window's messages.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
// The next (or with `previous` the last) tab stop / group member after `control`.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of `rect` to pixels.
void MapDialogRect(HWND dialog, RECT* rect);
// The base units: average character width in the low word, height in the high.
LONG GetDialogBaseUnits();

// Scroll bars: the "ScrollBar" control (bar SB_CTL).
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2;
constexpr WPARAM SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
                 SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7,
                 SB_ENDSCROLL = 8;
int SetScrollPos(HWND wnd, int bar, int pos, BOOL redraw);  // the previous position
int GetScrollPos(HWND wnd, int bar);
void SetScrollRange(HWND wnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND wnd, int bar, int* minPos, int* maxPos);
