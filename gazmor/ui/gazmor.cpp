// The application object, the main window's construction, class, message
// table, close prompt, menu state, keys and help.
#include "ui/gazmor.h"

#include <cstring>
#include <string>
#include <vector>

#include <strings.h>

#include "model/convert.h"
#include "model/filename.h"
#include "model/settings.h"
#include "resources/commands.h"
#include "resources/control_ids.h"
#include "ui/dimwin.h"
#include "ui/gazmor_dialog.h"
#include "ui/invrect.h"
#include "user/hooks.h"

namespace {

// A name ending in .gmp, in any case.
bool ismapfile(const char* name) {
    const size_t n = std::strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".gmp") == 0;
}

}  // namespace

// Starts the program and ties the main window to its menu, keys and help. The application object
// creates the window and may then open a map named on the command line. From there the response
// table routes window messages and menu commands to the window's methods, many of which are
// defined in other source files. They share the window's fields: the current picture, the undo
// picture, the changed flag and the zoom state decide which menu items are enabled and whether
// closing asks to save first.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
    TGazmorApplication app("Gazmor", instance, previous, commandLine, showCommand);
    app.Run();
    return app.Status;
}

TGazmorApplication::TGazmorApplication(LPCSTR name, HINSTANCE instance, HINSTANCE previous,
                                       LPSTR commandLine, int showCommand)
    : TApplication(name, instance, previous, commandLine, showCommand) {
    HAccTable = LoadAccelerators(instance, "#1");
}

void TGazmorApplication::InitMainWindow() {
    MainWindow = new TGazmorWindow(nullptr, "Gazmor World Map", this);
}

// The command line is the name of one map file (a file manager's double
// click), taken whole, spaces and all; a file of another name is taken for
// another program's metafile. Either says at once why it cannot be read:
// nobody chose it in a dialog that would have shown it missing.
void TGazmorApplication::InitInstance() {
    TApplication::InitInstance();
    if (Status != 0 || lpCmdLine == nullptr || *lpCmdLine == '\0') return;
    auto* window = static_cast<TGazmorWindow*>(MainWindow);
    std::vector<char> name(lpCmdLine, lpCmdLine + std::strlen(lpCmdLine) + 1);
    if (ismapfile(name.data())) {
        window->OpnMap(name.data());
    } else {
        window->OpnPict(name.data());
    }
}

DEFINE_RESPONSE_TABLE(TGazmorWindow, TWindow)
RESPONSE(WM_FIRST + WM_CREATE, WMCreate)
RESPONSE(WM_FIRST + WM_SIZE, WMSize)
RESPONSE(WM_FIRST + WM_KEYDOWN, WMKeyDown)
RESPONSE(WM_FIRST + WM_INITMENUPOPUP, WMInitMenuPopup)
RESPONSE(WM_FIRST + WM_LBUTTONDOWN, WMLButtonDown)
RESPONSE(WM_FIRST + WM_MOUSEMOVE, WMMouseMove)
RESPONSE(WM_FIRST + WM_LBUTTONUP, WMLButtonUp)
RESPONSE(CM_FIRST + IDM_NEW, CMFileNew)
RESPONSE(CM_FIRST + IDM_OPEN, CMFileOpen)
RESPONSE(CM_FIRST + IDM_SAVE, CMFileSave)
RESPONSE(CM_FIRST + IDM_SAVEAS, CMFileSaveAs)
RESPONSE(CM_FIRST + IDM_PRINTSETUP, CMFileSetup)
RESPONSE(CM_FIRST + IDM_PRINT, CMFilePrint)
RESPONSE(CM_FIRST + IDM_EXIT, CMFileExit)
RESPONSE(CM_FIRST + IDM_UNDO, CMEditUndo)
RESPONSE(CM_FIRST + IDM_CUT, CMEditCut)
RESPONSE(CM_FIRST + IDM_COPY, CMEditCopy)
RESPONSE(CM_FIRST + IDM_PASTE, CMEditPaste)
RESPONSE(CM_FIRST + IDM_CLEARALL, CMEditClear)
RESPONSE(CM_FIRST + IDM_OPTIONS, CMOptions)
RESPONSE(CM_FIRST + IDM_SETDRAW, CMSetDraw)
RESPONSE(CM_FIRST + IDM_DRAWMAP, CMDrawMap)
RESPONSE(CM_FIRST + IDM_ZOOMIN, CMZoomIn)
RESPONSE(CM_FIRST + IDM_ZOOMBACK, CMZoomBack)
RESPONSE(CM_FIRST + IDM_ZOOMOUT, CMZoomOut)
RESPONSE(CM_FIRST + IDM_REDRAW, CMRedraw)
RESPONSE(CM_FIRST + IDM_HELPINDEX, CMHelpIndex)
RESPONSE(CM_FIRST + IDM_HELPKEYS, CMHelpKeys)
RESPONSE(CM_FIRST + IDM_HELPUSING, CMHelpUsing)
RESPONSE(CM_FIRST + IDM_ABOUT, CMHelpAbout)
END_RESPONSE_TABLE

TGazmorWindow::TGazmorWindow(TWindowsObject* parent, LPCSTR title, TModule* module)
    : TWindow(parent, title, module) {
    std::strcpy(FileName, "*.gmp");
    WaitCursor = LoadCursor(0, IDC_WAIT);
    // What a batch run's export writes: the picture shown, as Copy gives it.
    user::setPictureSource([this] {
        const METAFILEPICT& pict = Doc.MapPict;
        return METAFILEPICT{pict.mm, pict.xExt, pict.yExt, Doc.MapMeta};
    });
    static constexpr const char* pointFiles[PointLayerCount] = {
        "coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"};
    for (int i = 0; i < PointLayerCount; ++i) std::strcpy(DataFiles[i], pointFiles[i]);
    LoadSettings(Params);
}

TGazmorWindow::~TGazmorWindow() {
    user::setPictureSource(nullptr);
    // Only set while a drag holds the capture; the window may go mid-drag.
    delete InvRect;
}

void TGazmorWindow::GetDlgPlt() {
    ::GetDlgPlt(Params);
    if (Params.ShowDim == 1) {
        MakeDimWin();
    } else if (Params.ShowDim == 0 && DimWin) {
        DestroyWindow(DimWin->HWindow);
        delete DimWin;  // the window is gone; the object leaves its parent's children
        DimWin = nullptr;
    }
    if (Params.ShowDim == 1 && DimWin) SizeChild();
}

LPCSTR TGazmorWindow::GetClassName() { return "Gazmor:MAIN"; }

void TGazmorWindow::GetWindowClass(WNDCLASS& cls) {
    TWindow::GetWindowClass(cls);
    // No CS_HREDRAW / CS_VREDRAW: a size change repaints only uncovered strips.
    cls.style = 0;
    cls.hIcon = LoadIcon(GetModule() ? GetModule()->hInstance : 0, "world");
    cls.hCursor = LoadCursor(0, IDC_ARROW);
    // The system expects the colour index plus one here, so that index 0 is not taken for a
    // missing brush.
    cls.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    cls.lpszMenuName = "#1";
}

// Yes saves as Save does (in place when a file is behind the map), Cancel
// and Escape go back to the map.
BOOL TGazmorWindow::CanClose() {
    if (!IsChanged) return TRUE;
    switch (MessageBox(HWindow, "Do you want to save?", "Drawing has changed",
                       MB_ICONQUESTION | MB_YESNOCANCEL)) {
        case IDNO: return TRUE;
        case IDYES: break;
        default: return FALSE;
    }
    SendMessage(HWindow, WM_COMMAND, IDM_SAVE, 0);
    // Still changed: the save was cancelled or failed, so the window stays.
    return IsChanged ? FALSE : TRUE;
}

void TGazmorWindow::SetTitle() {
    static constexpr char program[] = "Gazmor World Map";
    if (!*MapFile) {
        SetWindowText(HWindow, program);
        return;
    }
    char bare[MAXPATH];
    delfilpth(std::strcpy(bare, MapFile));
    std::string title = IsChanged ? "*" : "";
    title.append(bare).append(" \u2014 ").append(program);
    SetWindowText(HWindow, title.c_str());
}

namespace {

constexpr UINT greyed = MF_GRAYED | MF_DISABLED;

UINT enabledIf(bool condition) { return condition ? MF_ENABLED : greyed; }

}  // namespace

void TGazmorWindow::WMInitMenuPopup(TMessage& msg) {
    const HMENU menu = msg.WParam;
    switch (msg.LP.Lo) {
        case 0: {  // File
            const UINT state = enabledIf(Doc.MapMeta != 0);
            EnableMenuItem(menu, IDM_SAVE, state);
            EnableMenuItem(menu, IDM_SAVEAS, state);
            EnableMenuItem(menu, IDM_PRINT, state);
            break;
        }
        case 1: {  // Edit
            EnableMenuItem(menu, IDM_UNDO, enabledIf(Doc.UndoPict.hMF != 0));
            EnableMenuItem(menu, IDM_PASTE, enabledIf(IsClipboardFormatAvailable(CF_METAFILEPICT)));
            const UINT state = enabledIf(Doc.MapMeta != 0);
            EnableMenuItem(menu, IDM_CUT, state);
            EnableMenuItem(menu, IDM_COPY, state);
            EnableMenuItem(menu, IDM_CLEARALL, state);
            break;
        }
        case 4: {  // Draw
            for (UINT id = IDM_DRAWMAP; id <= IDM_REDRAW; ++id)
                EnableMenuItem(menu, id, MF_ENABLED);
            // No map, a pasted one, or a projection chosen since drawing; and
            // no zooming from bounds that were never set (a settings file
            // naming no projection, or Undo back to a picture pasted before
            // any drawing).
            const bool unset = View.Drw.west == View.Drw.east || View.Drw.north == View.Drw.south;
            if (Params.MapOption != DrawnOption || DrawnOption < 0 || unset) {
                for (UINT id = IDM_ZOOMIN; id <= IDM_REDRAW; ++id) EnableMenuItem(menu, id, greyed);
            } else if (HasZoomRect) {
                for (UINT id : {IDM_DRAWMAP, IDM_ZOOMBACK, IDM_ZOOMOUT, IDM_REDRAW})
                    EnableMenuItem(menu, id, greyed);
            } else {
                EnableMenuItem(menu, IDM_ZOOMIN, greyed);
                if (!CanZoomBack) EnableMenuItem(menu, IDM_ZOOMBACK, greyed);
            }
            break;
        }
        default: break;
    }
}

// Measures the font and borders once for the read-out, before the base class carries on with the
// creation. SizeChild relies on these values.
void TGazmorWindow::WMCreate(TMessage& msg) {
    DimWin = nullptr;
    HDC dc = GetDC(HWindow);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(HWindow, dc);
    // Text height plus the top and bottom border: 16 + 2 * 1 = 18.
    DimHeight = static_cast<int16_t>(metrics.tmHeight + 2 * GetSystemMetrics(SM_CYBORDER));
    DimFrameWidth = static_cast<int16_t>(2 * GetSystemMetrics(SM_CXBORDER));
    DimCharWidth = metrics.tmAveCharWidth;
    TWindow::WMCreate(msg);
}

void TGazmorWindow::WMKeyDown(TMessage& msg) {
    if (msg.WParam == VK_F1) WinHelp(HWindow, "gazmor.hlp", HELP_INDEX, 0);
}

// Takes the same route as the system menu's Close, so CanClose gets to ask about unsaved changes.
void TGazmorWindow::CMFileExit(TMessage&) { SendMessage(HWindow, WM_SYSCOMMAND, SC_CLOSE, 0); }

void TGazmorWindow::CMHelpIndex(TMessage&) { WinHelp(HWindow, "gazmor.hlp", HELP_INDEX, 0); }

void TGazmorWindow::CMHelpKeys(TMessage&) { WinHelpKey(HWindow, "gazmor.hlp", "keys"); }

void TGazmorWindow::CMHelpUsing(TMessage&) { WinHelp(HWindow, "WINHELP.HLP", HELP_INDEX, 0); }

void TGazmorWindow::CMOptions(TMessage&) {
    GetDlgPlt();
    GetModule()->ExecDialog(new TGazmorDialog(this, IDD_OPTIONS));
    GetDlgPlt();
}

// The changed values are derived by the next command that needs them.
void TGazmorWindow::CMSetDraw(TMessage&) {
    GetDlgPlt();
    GetModule()->ExecDialog(new TGazmorDialog(this, IDD_SETDRAW));
}

void TGazmorWindow::CMHelpAbout(TMessage&) {
    GetModule()->ExecDialog(new TGazmorDialog(this, IDD_ABOUT));
}
