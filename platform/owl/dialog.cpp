// TDialog: a dialog object over the dialog manager, modal or modeless, with
// OK and Cancel and data transfer.
#include "owl/owl.h"
#include "owl/text_copy.h"
#include "user/lparam.h"
#include "user/resources_lookup.h"

DEFINE_RESPONSE_TABLE(TDialog, TWindowsObject)
RESPONSE(WM_FIRST + WM_INITDIALOG, WMInitDialog)
RESPONSE(WM_FIRST + WM_CLOSE, WMClose)
RESPONSE(ID_FIRST + IDOK, Ok)
RESPONSE(ID_FIRST + IDCANCEL, Cancel)
// Enter and Escape without such a button arrive as commands.
RESPONSE(CM_FIRST + IDOK, Ok)
RESPONSE(CM_FIRST + IDCANCEL, Cancel)
END_RESPONSE_TABLE

TDialog::TDialog(TWindowsObject* parent, LPCSTR name, TModule* module)
    : TWindowsObject(parent, module) {
    // The object owns this copy and frees it in the destructor, so the caller's string may go away
    // after construction.
    Attr.Name = owl::copyText(user::resourceName(name).c_str());
}

TDialog::TDialog(TWindowsObject* parent, int resourceId, TModule* module)
    : TDialog(parent, MAKEINTRESOURCE(resourceId), module) {}

TDialog::~TDialog() { delete[] Attr.Name; }

LPCSTR TDialog::GetClassName() { return "#Dialog"; }

// The dialog manager creates the controls by class name while it builds the dialog, so the
// children's classes must be registered before either kind of creation starts.
void TDialog::registerChildClasses() {
    for (TWindowsObject* child : Children()) child->Register();
}

BOOL TDialog::Create() {
    IsModal = FALSE;
    registerChildClasses();
    const user::PointerParam self(this);
    const HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    const HWND wnd = CreateDialogParam(instance, Attr.Name, Parent ? Parent->HWindow : 0,
                                       owl::StandardDlgProc, self.token());
    // The window may have been attached during a creation that then failed; detaching drops the
    // stale handle.
    if (!wnd && HWindow) Detach();
    return wnd != 0;
}

int TDialog::Execute() {
    IsModal = TRUE;
    registerChildClasses();
    const user::PointerParam self(this);
    const HINSTANCE instance = GetModule() ? GetModule()->hInstance : 0;
    // Does not return until EndDialog is called, which Destroy does for a modal dialog. Only
    // afterwards is the object detached from its window.
    const int result = DialogBoxParam(instance, Attr.Name, Parent ? Parent->HWindow : 0,
                                      owl::StandardDlgProc, self.token());
    if (HWindow) Detach();
    return result;
}

void TDialog::SetupWindow() {
    TWindowsObject::SetupWindow();
    TransferData(TF_SETDATA);
}

void TDialog::WMInitDialog(TMessage& msg) {
    RunSetupWindow();
    msg.Result = TRUE;  // the dialog manager puts the focus on the first tab stop
}

void TDialog::WMClose(TMessage&) { ShutDownWindow(IDCANCEL); }

void TDialog::Ok(TMessage&) { CloseWindow(IDOK); }

void TDialog::Cancel(TMessage&) { ShutDownWindow(IDCANCEL); }

void TDialog::CloseWindow(int retValue) {
    // A refusal from CanClose leaves the dialog open with nothing transferred. The data must be
    // fetched before the shutdown, while the controls still exist. Cancel and WMClose skip both
    // steps.
    if (!CanClose()) return;
    TransferData(TF_GETDATA);
    ShutDownWindow(retValue);
}

void TDialog::ShutDownWindow(int retValue) {
    Destroy(retValue);
    // A modeless dialog deletes itself here, so no member may be touched after this call. A modal
    // one is left to whoever called Execute.
    if (!IsModal) delete this;
}

void TDialog::Destroy(int retValue) {
    if (!HWindow) return;
    if (IsModal) {
        EndDialog(HWindow, retValue);
        return;
    }
    TWindowsObject::Destroy();
}

// Marks the message as left to default handling, with a zero result, instead of calling a window
// procedure.
void TDialog::DefWndProc(TMessage& msg) {
    msg.Result = 0;
    owl::markLeftToDefault();
}
