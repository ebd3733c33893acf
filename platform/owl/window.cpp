// TWindow: a general window with attributes, a window class and painting.
#include "owl/owl.h"
#include "owl/text_copy.h"

// Creates and paints general windows. Create registers the class, picks a menu or child id, makes
// the window with this object as its create parameter and then runs the setup, which creates the
// children. WM_PAINT reaches the object through the table and ends in Paint, which is empty here
// for derived classes to override.
DEFINE_RESPONSE_TABLE(TWindow, TWindowsObject)
RESPONSE(WM_FIRST + WM_CREATE, WMCreate)
RESPONSE(WM_FIRST + WM_PAINT, WMPaint)
END_RESPONSE_TABLE

TWindow::TWindow(TWindowsObject* parent, LPCSTR title, TModule* module)
    : TWindowsObject(parent, module) {
    Title = owl::copyText(title);
    if (parent) {
        Attr.Style = WS_CHILD | WS_VISIBLE;
        Attr.X = Attr.Y = Attr.W = Attr.H = 0;
    }
}

TWindow::~TWindow() = default;

LPCSTR TWindow::GetClassName() { return "OWLWindow"; }

void TWindow::GetWindowClass(WNDCLASS& cls) {
    TWindowsObject::GetWindowClass(cls);
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.hIcon = LoadIcon(0, IDI_APPLICATION);
    cls.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
}

BOOL TWindow::Create() {
    if (!Register()) return FALSE;
    HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    HMENU menu = 0;
    if (Attr.Style & WS_CHILD) {
        // For a child window CreateWindow takes the control id in the menu parameter.
        menu = static_cast<HMENU>(Attr.Id);
    } else if (Attr.Menu) {
        menu = LoadMenu(instance, Attr.Menu);
    } else if (WNDCLASS cls{}; GetClassInfo(instance, GetClassName(), &cls) && cls.lpszMenuName) {
        menu = LoadMenu(instance, cls.lpszMenuName);
    }
    HWND parent = Parent ? Parent->HWindow : 0;
    HWND wnd = CreateWindow(GetClassName(), Title ? Title : "", Attr.Style, Attr.X, Attr.Y, Attr.W,
                            Attr.H, parent, menu, instance, this);
    if (!wnd) {
        // A window owns its menu only once it exists, so a failed creation must free it here; a
        // child's value is an id and must not be destroyed.
        if (menu && !(Attr.Style & WS_CHILD)) DestroyMenu(menu);
        Detach();
        return FALSE;
    }
    // The framework's procedure has already attached the object during WM_NCCREATE.
    if (!HWindow) Attach(wnd);  // a window procedure other than the framework's
    RunSetupWindow();
    return TRUE;
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

void TWindow::WMCreate(TMessage& msg) { DefWndProc(msg); }

void TWindow::WMPaint(TMessage&) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(HWindow, &paint);
    Paint(dc, paint);
    // EndPaint must follow BeginPaint even when Paint draws nothing.
    EndPaint(HWindow, &paint);
}
