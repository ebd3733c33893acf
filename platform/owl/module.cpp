// TModule and TApplication: the program's module, its application object,
// the start-up order and the message loop.
#include "owl/owl.h"
#include "owl/text_copy.h"

namespace {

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
    if (object->Status == 0 && object->Create()) return object;
    delete object;
    return nullptr;
}

// Modal dialogs are not built yet: the dialog is dismissed as cancelled.
int TModule::ExecDialog(TWindowsObject* dialog) {
    delete dialog;
    return IDCANCEL;
}

TApplication::TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE previous,
                           LPSTR commandLine, int showCommand)
    : TModule(name, instance, commandLine), hPrevInstance(previous), nCmdShow(showCommand) {
    applicationObject = this;
}

TApplication::~TApplication() {
    delete MainWindow;
    if (applicationObject == this) applicationObject = nullptr;
}

void TApplication::Run() {
    if (!hPrevInstance) InitApplication();
    if (Status == 0) InitInstance();
    if (Status == 0) MessageLoop();
}

void TApplication::InitApplication() {}

void TApplication::InitInstance() {
    InitMainWindow();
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
    Status = static_cast<int16_t>(msg.wParam);
}

BOOL TApplication::ProcessAppMsg(MSG* msg) {
    if (!HAccTable || !MainWindow || !MainWindow->HWindow) return FALSE;
    return TranslateAccelerator(MainWindow->HWindow, HAccTable, msg) != 0;
}

BOOL TApplication::CanClose() { return MainWindow ? MainWindow->CanClose() : TRUE; }
