// TModule and TApplication: the program's module, its application object,
// the start-up order and the message loop.
#include "owl/owl.h"
#include "owl/text_copy.h"

namespace {

// Set by the TApplication constructor and reset by its destructor, so it is null before an
// application exists and after it is gone.
TApplication* applicationObject = nullptr;

// Status of an application whose main window could not be created.
constexpr int EM_INVALIDMAINWINDOW = -2;

}  // namespace

TApplication* GetApplicationObject() { return applicationObject; }

TModule::TModule(LPCSTR name, HINSTANCE instance, LPSTR commandLine)
    : Name(owl::copyText(name)), hInstance(instance), lpCmdLine(commandLine) {}

TModule::~TModule() { delete[] Name; }

TWindowsObject* TModule::MakeWindow(TWindowsObject* object) {
    if (!object) return nullptr;
    // An object whose constructor left a nonzero Status is never created; it goes straight to the
    // delete below.
    if (object->Status == 0 && object->Create()) return object;
    delete object;
    return nullptr;
}

int TModule::ExecDialog(TWindowsObject* dialog) {
    // The cast gives null for a null pointer and for an object that is no TDialog; both end as -1,
    // and the delete accepts null.
    auto* modal = dynamic_cast<TDialog*>(dialog);
    const int result = modal && modal->Status == 0 ? modal->Execute() : -1;
    delete dialog;
    return result;
}

TApplication::TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                           int showCommand)
    : TModule(name, instance, commandLine), hPrevInstance(previous), nCmdShow(showCommand) {
    applicationObject = this;
}

TApplication::~TApplication() {
    delete MainWindow;
    // The test keeps a later application's registration intact if this one is destroyed after it.
    if (applicationObject == this) applicationObject = nullptr;
}

void TApplication::Run() {
    if (!hPrevInstance) InitApplication();
    // Each step runs only while Status is 0, so a failed start skips the loop and its error stays
    // in Status.
    if (Status == 0) InitInstance();
    if (Status == 0) MessageLoop();
}

void TApplication::InitApplication() {}

void TApplication::InitInstance() {
    InitMainWindow();
    // On failure MakeWindow has already deleted the object; storing its null result keeps the
    // destructor from deleting it again.
    MainWindow = MakeWindow(MainWindow);
    if (!MainWindow) {
        Status = EM_INVALIDMAINWINDOW;
        return;
    }
    ShowWindow(MainWindow->HWindow, nCmdShow);
}

void TApplication::InitMainWindow() { MainWindow = new TWindow(nullptr, Name, this); }

void TApplication::MessageLoop() {
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!ProcessAppMsg(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // GetMessage returned 0 for WM_QUIT, whose wParam is the quit code; the cast keeps its sign,
    // so 0xFFFF becomes -1.
    Status = static_cast<int16_t>(msg.wParam);
}

namespace {

// The top-level window that `wnd` belongs to.
HWND topLevelOf(HWND wnd) {
    while (wnd && (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD)) wnd = GetParent(wnd);
    return wnd;
}

// The modeless dialog a message is for, or 0.
HWND modelessDialogOf(HWND wnd) {
    const HWND top = topLevelOf(wnd);
    auto* dialog = dynamic_cast<TDialog*>(TWindowsObject::FromHandle(top));
    return dialog && !dialog->IsModal ? top : 0;
}

}  // namespace

BOOL TApplication::ProcessAppMsg(MSG* msg) {
    if (const HWND dialog = msg ? modelessDialogOf(msg->hwnd) : 0)
        return IsDialogMessage(dialog, msg);
    if (!HAccTable || !MainWindow || !MainWindow->HWindow) return FALSE;
    // The main window's keys are its own: in the help window beside it,
    // Ctrl+Del must not clear the map.
    if (msg && msg->hwnd && topLevelOf(msg->hwnd) != MainWindow->HWindow) return FALSE;
    return TranslateAccelerator(MainWindow->HWindow, HAccTable, msg) != 0;
}

BOOL TApplication::CanClose() { return MainWindow ? MainWindow->CanClose() : TRUE; }
