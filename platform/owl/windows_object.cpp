// TWindowsObject: the part of every window, dialog and control object that
// owns children, closes, transfers data and dispatches messages.
#include <algorithm>

#include "owl/owl.h"
#include "user/lparam.h"

namespace {

// clang-format off
const owl::ResponseEntry rootEntries[] = {
    {WM_FIRST + WM_CLOSE, [](TWindowsObject* o, TMessage& m) { o->WMClose(m); }},
    {WM_FIRST + WM_DESTROY, [](TWindowsObject* o, TMessage& m) { o->WMDestroy(m); }},
    {WM_FIRST + WM_QUERYENDSESSION,
     [](TWindowsObject* o, TMessage& m) { o->WMQueryEndSession(m); }},
    {WM_FIRST + WM_DRAWITEM, [](TWindowsObject* o, TMessage& m) { o->WMDrawItem(m); }},
};
// clang-format on

}  // namespace

// The module is the given one, else the parent's, else the global application object. Registering
// with the parent here is what fixes the construction order that CreateChildren, CanClose and
// TransferData follow.
TWindowsObject::TWindowsObject(TWindowsObject* parent, TModule* module)
    : Parent(parent),
      module_(module   ? module
              : parent ? parent->GetModule()
                       : GetApplicationObject()) {
    if (Parent) Parent->addChild(this);
}

// The loop ends because each child's destructor calls removeChild on this object, which shrinks
// children_. Deleting a child on its own takes the same path, so the parent is not left with a
// dangling pointer.
TWindowsObject::~TWindowsObject() {
    // Children go first, last constructed first, each with its window.
    while (!children_.empty()) delete children_.back();
    if (HWindow) {
        HWND wnd = HWindow;
        // Unbind first: this object is half destroyed, so the window's last
        // messages get the default processing.
        Detach();
        if (IsWindow(wnd)) DestroyWindow(wnd);
    }
    if (Parent) Parent->removeChild(this);
    if (TApplication* app = GetApplication(); app && app->MainWindow == this)
        app->MainWindow = nullptr;
    delete[] Title;
}

const owl::ResponseTable& TWindowsObject::ResponseTableOf() {
    static const owl::ResponseTable table{nullptr, rootEntries};
    return table;
}

const owl::ResponseTable* TWindowsObject::GetResponseTable() const { return &ResponseTableOf(); }

void TWindowsObject::addChild(TWindowsObject* child) { children_.push_back(child); }

void TWindowsObject::removeChild(TWindowsObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// The module need not be an application; if it is not, the global application object is used,
// which the callers check for null.
TApplication* TWindowsObject::GetApplication() const {
    if (auto* app = dynamic_cast<TApplication*>(module_)) return app;
    return GetApplicationObject();
}

bool TWindowsObject::isMainWindow() const {
    TApplication* app = GetApplication();
    return app && app->MainWindow == this;
}

void TWindowsObject::SetupWindow() { CreateChildren(); }

// The flag is set before SetupWindow runs, so a nested call during the setup returns at once
// instead of running it twice.
void TWindowsObject::RunSetupWindow() {
    if (setupDone_) return;
    setupDone_ = true;
    SetupWindow();
}

// Children that already have a window are skipped. The first failure stops the walk and leaves the
// windows created so far in place.
BOOL TWindowsObject::CreateChildren() {
    for (TWindowsObject* child : children_) {
        if (!child->HWindow && !child->Create()) return FALSE;
    }
    return TRUE;
}

// Stops at the first child that refuses, so later ones are not asked. Without children the answer
// is TRUE.
BOOL TWindowsObject::CanClose() {
    return std::all_of(children_.begin(), children_.end(),
                       [](TWindowsObject* child) { return child->CanClose() != FALSE; });
}

void TWindowsObject::GetWindowClass(WNDCLASS& cls) {
    cls = WNDCLASS{};
    cls.lpfnWndProc = owl::StandardWindowProc;
    cls.hInstance = module_ ? module_->hInstance : 0;
    cls.hCursor = LoadCursor(0, IDC_ARROW);
    cls.lpszClassName = GetClassName();
}

// GetWindowClass is consulted only if the instance does not know the class name yet. Objects that
// share a name therefore share the first registration, and a class with different attributes needs
// its own name.
BOOL TWindowsObject::Register() {
    WNDCLASS cls{};
    HINSTANCE instance = module_ ? module_->hInstance : 0;
    if (GetClassInfo(instance, GetClassName(), &cls)) return TRUE;
    GetWindowClass(cls);
    return RegisterClass(&cls) != 0;
}

// The main window asks the application, other windows ask themselves and their children. Only the
// latter are deleted along with their window.
void TWindowsObject::CloseWindow() {
    if (isMainWindow()) {
        // The application deletes its main window object after the loop.
        if (GetApplication()->CanClose()) Destroy();
    } else if (CanClose()) {
        ShutDownWindow();
    }
}

// The object must come from new, and nothing may touch it after this call.
void TWindowsObject::ShutDownWindow() {
    Destroy();
    delete this;
}

// The window's last message normally detaches the object already, which sets HWindow to 0. The
// comparison covers a window whose procedure did not do so.
void TWindowsObject::Destroy() {
    HWND wnd = HWindow;
    if (!wnd) return;
    DestroyWindow(wnd);
    if (HWindow == wnd) Detach();
}

int TWindowsObject::GetId() { return HWindow ? GetWindowWord(HWindow, GWW_ID) : 0; }

TWindowsObject* TWindowsObject::ChildWithId(int id) const {
    for (TWindowsObject* child : children_) {
        if (child->GetId() == id) return child;
    }
    return nullptr;
}

// Returns the number of bytes used in the buffer; 0 means the object takes no part.
WORD TWindowsObject::Transfer(void*, WORD) { return 0; }

// Each enabled child starts where the previous one stopped, so the buffer's layout must follow the
// construction order. With children x, y, z, w of one byte each and y disabled, x uses offset 0, z
// offset 1 and w offset 2.
void TWindowsObject::TransferData(WORD direction) {
    if (!TransferBuffer) return;
    auto* cursor = static_cast<char*>(TransferBuffer);
    for (TWindowsObject* child : children_) {
        if (child->IsTransferEnabled()) cursor += child->Transfer(cursor, direction);
    }
}

// The high word of lParam names the scroll bar control. If no other object is bound to that
// handle, the result is false and Dispatch treats the message as the window's own.
bool TWindowsObject::dispatchScroll(TMessage& msg) {
    TWindowsObject* bar = FromHandle(msg.LP.Hi);
    if (!bar || bar == this) return false;
    if (owl::Handler h = bar->GetResponseTable()->find(NF_FIRST + msg.WParam))
        h(bar, msg);
    else
        DefChildProc(msg);
    return true;
}

// Scroll messages try the bar's object first. Commands are split by the low word of lParam, which
// holds the control's handle, or 0 for a menu or accelerator. Whatever finds no entry ends in one
// of the Def procedures.
void TWindowsObject::Dispatch(TMessage& msg) {
    const owl::ResponseTable* table = GetResponseTable();
    if ((msg.Message == WM_HSCROLL || msg.Message == WM_VSCROLL) && dispatchScroll(msg)) return;
    if (msg.Message != WM_COMMAND) {
        if (owl::Handler h = table->find(WM_FIRST + msg.Message)) return h(this, msg);
        return DefWndProc(msg);
    }
    if (msg.LP.Lo == 0) {  // a menu item or an accelerator
        if (owl::Handler h = table->find(CM_FIRST + msg.WParam)) return h(this, msg);
        return DefCommandProc(msg);
    }
    // A control's notification: the control's own table first.
    if (TWindowsObject* control = FromHandle(msg.LP.Lo); control && control != this) {
        // Here the handler runs on the control object, not on this one, and the parent's entry for
        // the same id is then not consulted.
        if (owl::Handler h = control->GetResponseTable()->find(NF_FIRST + msg.LP.Hi)) {
            return h(control, msg);
        }
    }
    if (owl::Handler h = table->find(ID_FIRST + msg.WParam)) return h(this, msg);
    DefChildProc(msg);
}

// A subclassed window continues with the procedure it had before AttachSubclassed; other windows
// get the system's default.
void TWindowsObject::DefWndProc(TMessage& msg) {
    const auto lParam = static_cast<LPARAM>(msg.LParam);
    msg.Result = DefaultProc
                     ? CallWindowProc(DefaultProc, msg.Receiver, msg.Message, msg.WParam, lParam)
                     : DefWindowProc(msg.Receiver, msg.Message, msg.WParam, lParam);
}

// The system sends this message to the owner, so it is passed on to the control that has to draw
// itself. TRUE reports it as processed.
void TWindowsObject::WMDrawItem(TMessage& msg) {
    auto* item = static_cast<DRAWITEMSTRUCT*>(user::paramPointer(static_cast<LPARAM>(msg.LParam)));
    auto* control = item ? dynamic_cast<TControl*>(FromHandle(item->hwndItem)) : nullptr;
    if (!control) return DefWndProc(msg);
    control->DrawItem(*item);
    msg.Result = TRUE;
}

void TWindowsObject::DefCommandProc(TMessage& msg) { DefWndProc(msg); }

void TWindowsObject::DefChildProc(TMessage& msg) { DefWndProc(msg); }

void TWindowsObject::WMClose(TMessage&) { CloseWindow(); }

// Destroying the main window ends the message loop. When the object is deleted first, its
// destructor has already unbound it, so this handler does not run.
void TWindowsObject::WMDestroy(TMessage& msg) {
    if (isMainWindow()) PostQuitMessage(GetApplication()->Status);
    DefWndProc(msg);
}

void TWindowsObject::WMQueryEndSession(TMessage& msg) {
    msg.Result = isMainWindow() ? GetApplication()->CanClose() : CanClose();
}
