// The application framework: application object and message loop, window
// objects bound to their windows, and dispatch of messages and commands to
// member functions through response tables.
#pragma once
#include <span>
#include <vector>

#include "user/controls.h"
#include "win16.h"

// Dispatch numbers: a message m is looked up as WM_FIRST + m, a menu or
// accelerator command n as CM_FIRST + n, a notification from child control n
// as ID_FIRST + n.
constexpr UINT WM_FIRST = 0x0000;
constexpr UINT ID_FIRST = 0x8000;
constexpr UINT NF_FIRST = 0x9000;
constexpr UINT CM_FIRST = 0xA000;

struct TMessage {
    HWND Receiver;
    WORD Message;
    union {
        WORD WParam;
        struct {
            BYTE Lo, Hi;
        } WP;
    };
    union {
        DWORD LParam;
        struct {
            WORD Lo, Hi;
        } LP;
    };
    union {
        LONG Result;
        struct {
            WORD Lo, Hi;
        } R;
    };
};
using RTMessage = TMessage&;

class TWindowsObject;
class TApplication;
class TModule;

namespace owl {

// The window procedure of every framework window class: binds the window
// being created to its object and dispatches each message to it.
LRESULT StandardWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog procedure of every framework dialog: binds the dialog to its
// object at WM_INITDIALOG (lParam stands for the object) and dispatches;
// FALSE for what the object left to the default handling.
BOOL StandardDlgProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
// Called by a dialog object's DefWndProc: the message goes on to the
// dialog manager's default handling.
void markLeftToDefault();

using Handler = void (*)(TWindowsObject*, TMessage&);
struct ResponseEntry {
    UINT id;
    Handler handler;
};
// One class's table; `base` is its base class's table (nullptr at the root).
struct ResponseTable {
    const ResponseTable* base;
    std::span<const ResponseEntry> entries;
    // The handler for `id` in this table or a base table, nullptr if none.
    Handler find(UINT id) const;
};

}  // namespace owl

// In the class:  DECLARE_RESPONSE_TABLE(TMyWindow);
// In a source:   DEFINE_RESPONSE_TABLE(TMyWindow, TWindow)
//                  RESPONSE(WM_FIRST + WM_SIZE, WMSize)
//                  RESPONSE(CM_FIRST + 105, CMFileExit)
//                END_RESPONSE_TABLE
#define DECLARE_RESPONSE_TABLE(cls)                     \
public:                                                 \
    static const owl::ResponseTable& ResponseTableOf(); \
    const owl::ResponseTable* GetResponseTable() const override { return &cls::ResponseTableOf(); }

#define DEFINE_RESPONSE_TABLE(cls, baseCls)            \
    const owl::ResponseTable& cls::ResponseTableOf() { \
        using Self = cls;                              \
        using Base = baseCls;                          \
        static const owl::ResponseEntry entries[] = {
#define RESPONSE(id, method) \
    {(id), [](TWindowsObject* o, TMessage& m) { static_cast<Self*>(o)->method(m); }},
#define END_RESPONSE_TABLE                                                        \
    }                                                                             \
    ;                                                                             \
    static const owl::ResponseTable responses{&Base::ResponseTableOf(), entries}; \
    return responses;                                                             \
    }

// Directions of data transfer between a dialog's controls and its buffer:
// controls to buffer, buffer to controls, and only the size.
constexpr WORD TF_GETDATA = 0, TF_SETDATA = 1, TF_SIZEDATA = 2;

class TWindowsObject {
public:
    HWND HWindow = 0;
    LPSTR Title = nullptr;  // owned copy
    TWindowsObject* Parent;
    int Status = 0;
    void* TransferBuffer = nullptr;

    TWindowsObject(TWindowsObject* parent, TModule* module = nullptr);
    virtual ~TWindowsObject();

    static const owl::ResponseTable& ResponseTableOf();
    virtual const owl::ResponseTable* GetResponseTable() const;

    // Creates the window (and its children); false on failure.
    virtual BOOL Create() = 0;
    // Called once the window exists, before it is shown.
    virtual void SetupWindow();
    // Nonzero when the window may close; asks every child by default.
    virtual BOOL CanClose();
    virtual LPCSTR GetClassName() = 0;
    virtual void GetWindowClass(WNDCLASS& cls);
    BOOL Register();

    // Closes the window if CanClose agrees (the main window asks the
    // application's CanClose).
    virtual void CloseWindow();
    virtual void ShutDownWindow();
    virtual void Destroy();

    // Finds and runs the handler for `msg`, or the default processing.
    void Dispatch(TMessage& msg);
    virtual void DefWndProc(TMessage& msg);
    virtual void DefCommandProc(TMessage& msg);
    virtual void DefChildProc(TMessage& msg);

    // The window procedure a subclassed control had before the framework's;
    // its default processing goes there (nullptr: DefWindowProc).
    WNDPROC DefaultProc = nullptr;

    void SetTransferBuffer(void* buffer) { TransferBuffer = buffer; }
    void EnableTransfer() { transferEnabled_ = true; }
    void DisableTransfer() { transferEnabled_ = false; }
    bool IsTransferEnabled() const { return transferEnabled_; }
    // Moves this control's value to or from `buffer`; returns its size.
    virtual WORD Transfer(void* buffer, WORD direction);
    // Runs Transfer over the transfer-enabled children in construction
    // order, each taking the next slice of TransferBuffer.
    virtual void TransferData(WORD direction);

    TModule* GetModule() const { return module_; }
    TApplication* GetApplication() const;
    const std::vector<TWindowsObject*>& Children() const { return children_; }
    TWindowsObject* ChildWithId(int id) const;
    // The control id: the window's id once it exists.
    virtual int GetId();
    // Creates the windows of the children that have none yet.
    BOOL CreateChildren();

    void WMClose(TMessage& msg);
    void WMDestroy(TMessage& msg);
    void WMQueryEndSession(TMessage& msg);
    // Hands an owner-draw request to the control object it names.
    void WMDrawItem(TMessage& msg);

    // The object bound to a window, nullptr if none.
    static TWindowsObject* FromHandle(HWND wnd);

protected:
    // Binds this object to its window; the framework's window procedure
    // dispatches every message of the window to it from then on.
    void Attach(HWND wnd);
    void Detach();
    // Attach for a window made elsewhere (a dialog's item): its messages
    // come to this object first, then to its own procedure.
    void AttachSubclassed(HWND wnd);
    // Runs SetupWindow once, after the window exists.
    void RunSetupWindow();

private:
    friend LRESULT owl::StandardWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend BOOL owl::StandardDlgProc(HWND, UINT, WPARAM, LPARAM);
    // A scroll bar's notification: to the bar's object, else DefChildProc.
    bool dispatchScroll(TMessage& msg);

    void addChild(TWindowsObject* child);
    void removeChild(TWindowsObject* child);
    bool isMainWindow() const;

    TModule* module_;
    std::vector<TWindowsObject*> children_;  // owned
    bool transferEnabled_ = false;
    bool setupDone_ = false;
};

struct TWindowAttr {
    DWORD Style = WS_OVERLAPPEDWINDOW;
    DWORD ExStyle = 0;
    int X = CW_USEDEFAULT, Y = 0, W = CW_USEDEFAULT, H = 0;
    void* Param = nullptr;
    int Id = 0;
    LPCSTR Menu = nullptr;
};

class TWindow : public TWindowsObject {
    DECLARE_RESPONSE_TABLE(TWindow);

public:
    TWindowAttr Attr;

    TWindow(TWindowsObject* parent, LPCSTR title, TModule* module = nullptr);
    ~TWindow() override;

    BOOL Create() override;
    int GetId() override { return Attr.Id; }
    LPCSTR GetClassName() override;
    void GetWindowClass(WNDCLASS& cls) override;
    // Draws the window's contents; the background is already erased.
    virtual void Paint(HDC dc, PAINTSTRUCT& paint);

    void WMCreate(TMessage& msg);
    void WMPaint(TMessage& msg);
};

class TModule {
public:
    LPSTR Name;  // owned copy
    HINSTANCE hInstance;
    LPSTR lpCmdLine;
    int Status = 0;

    TModule(LPCSTR name, HINSTANCE instance, LPSTR commandLine);
    virtual ~TModule();

    // Creates the window of `object` (a modeless dialog too); on failure
    // deletes the object and returns nullptr.
    TWindowsObject* MakeWindow(TWindowsObject* object);
    // Runs a modal dialog object (TDialog::Execute) and deletes it; returns
    // its result, -1 when it could not run.
    int ExecDialog(TWindowsObject* dialog);
};

class TApplication : public TModule {
public:
    HINSTANCE hPrevInstance;
    int nCmdShow;
    TWindowsObject* MainWindow = nullptr;
    HACCEL HAccTable = 0;

    TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                 int showCommand);
    ~TApplication() override;

    // Initialises, creates and shows the main window, runs the message loop.
    virtual void Run();
    virtual BOOL CanClose();
    virtual void InitApplication();
    virtual void InitInstance();
    virtual void InitMainWindow();
    virtual void MessageLoop();
    // Offers a message to the accelerator table (and modeless dialogs);
    // true when it was handled there.
    virtual BOOL ProcessAppMsg(MSG* msg);
};

// The running application object.
TApplication* GetApplicationObject();

// ---- Dialogs and controls ----

struct TDialogAttr {
    LPSTR Name = nullptr;  // the template's name, owned copy ("#n" for a number)
    DWORD Param = 0;
};

// A dialog made from a template. Its children are usually control objects
// constructed with a resource id, attached to the template's items when the
// dialog is set up; data transfer then fills them from TransferBuffer.
// Modal: TModule::ExecDialog (or Execute). Modeless: MakeWindow (or Create);
// the application's loop gives it the dialog keyboard.
class TDialog : public TWindowsObject {
    DECLARE_RESPONSE_TABLE(TDialog);

public:
    TDialogAttr Attr;
    BOOL IsModal = FALSE;

    TDialog(TWindowsObject* parent, LPCSTR name, TModule* module = nullptr);
    TDialog(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    ~TDialog() override;

    BOOL Create() override;
    virtual int Execute();
    LPCSTR GetClassName() override;
    // Attaches the children and transfers data in.
    void SetupWindow() override;

    // OK: CloseWindow(IDOK). Cancel and Escape: ends with IDCANCEL, no transfer.
    virtual void Ok(TMessage& msg);
    virtual void Cancel(TMessage& msg);
    // Asks CanClose, transfers data out and ends the dialog with `retValue`.
    virtual void CloseWindow(int retValue);
    void CloseWindow() override { CloseWindow(IDCANCEL); }
    // Ends the dialog without transfer: EndDialog when modal, else destroys
    // the window and the object.
    virtual void ShutDownWindow(int retValue);
    void ShutDownWindow() override { ShutDownWindow(IDCANCEL); }
    virtual void Destroy(int retValue);
    void Destroy() override { Destroy(IDCANCEL); }

    HWND GetItemHandle(int id) { return GetDlgItem(HWindow, id); }
    LRESULT SendDlgItemMsg(int id, UINT msg, WPARAM wParam, LPARAM lParam) {
        return SendDlgItemMessage(HWindow, id, msg, wParam, lParam);
    }

    // What the object leaves unhandled goes to the dialog manager's default.
    void DefWndProc(TMessage& msg) override;

    void WMInitDialog(TMessage& msg);
    void WMClose(TMessage& msg);

private:
    void registerChildClasses();
};

class TGroupBox;

// A control: a child window of a predefined or framework class, made by
// the object or (with a resource id) taken from a dialog template.
// Owner-drawn controls get their WM_DRAWITEM requests as DrawItem, split
// by action into ODADrawEntire, ODASelect and ODAFocus.
class TControl : public TWindow {
    DECLARE_RESPONSE_TABLE(TControl);

public:
    TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h,
             TModule* module = nullptr);
    TControl(TWindowsObject* parent, int resourceId, TModule* module = nullptr);

    BOOL Create() override;
    BOOL IsFromResource() const { return fromResource_; }

    virtual void DrawItem(DRAWITEMSTRUCT& item);
    virtual void ODADrawEntire(DRAWITEMSTRUCT& item);
    virtual void ODAFocus(DRAWITEMSTRUCT& item);
    virtual void ODASelect(DRAWITEMSTRUCT& item);

    // A predefined control paints itself; a framework class through Paint.
    void WMPaint(TMessage& msg);

private:
    bool fromResource_ = false;
};

class TButton : public TControl {
public:
    TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, BOOL isDefault,
            TModule* module = nullptr);
    TButton(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    LPCSTR GetClassName() override { return "BUTTON"; }
};

// Transfers one WORD: the check state.
class TCheckBox : public TButton {
public:
    TGroupBox* Group;

    TCheckBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
              TGroupBox* group, TModule* module = nullptr);
    TCheckBox(TWindowsObject* parent, int resourceId, TGroupBox* group, TModule* module = nullptr);

    WORD GetCheck();
    void SetCheck(WORD state);
    void Check() { SetCheck(1); }
    void Uncheck() { SetCheck(0); }
    void Toggle() { SetCheck(GetCheck() ? 0 : 1); }
    WORD Transfer(void* buffer, WORD direction) override;
};

class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                 TGroupBox* group, TModule* module = nullptr);
    TRadioButton(TWindowsObject* parent, int resourceId, TGroupBox* group,
                 TModule* module = nullptr);
};

// Transfers TextLen bytes: the text and its NUL.
class TStatic : public TControl {
public:
    WORD TextLen;

    TStatic(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, WORD textLen,
            TModule* module = nullptr);
    TStatic(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
    LPCSTR GetClassName() override { return "STATIC"; }

    int GetText(LPSTR buffer, int size) { return GetWindowText(HWindow, buffer, size); }
    void SetText(LPCSTR text) { SetWindowText(HWindow, text); }
    WORD Transfer(void* buffer, WORD direction) override;
};

// A single-line edit holding at most TextLen - 1 characters; transfers
// TextLen bytes.
class TEdit : public TStatic {
public:
    TEdit(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
          TModule* module = nullptr);
    TEdit(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
    LPCSTR GetClassName() override { return "EDIT"; }
    void SetupWindow() override;
};

// What a scroll bar transfers: its range and position.
struct TScrollBarData {
    int16_t LowValue, HighValue, Position;
};

// Moves its own thumb for lines, pages, the thumb and the ends; only the
// end of an action (SB_ENDSCROLL) goes on to the parent's DefChildProc.
class TScrollBar : public TControl {
    DECLARE_RESPONSE_TABLE(TScrollBar);

public:
    int LineMagnitude = 1, PageMagnitude = 10;

    TScrollBar(TWindowsObject* parent, int id, int x, int y, int w, int h, BOOL isHScrollBar,
               TModule* module = nullptr);
    TScrollBar(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    LPCSTR GetClassName() override { return "SCROLLBAR"; }
    // The range starts as 0 to 100.
    void SetupWindow() override;

    void GetRange(int& low, int& high);
    int GetPosition();
    void SetRange(int low, int high);
    void SetPosition(int position);
    void DeltaPos(int delta) { SetPosition(GetPosition() + delta); }
    WORD Transfer(void* buffer, WORD direction) override;

    void SBLineUp(TMessage& msg);
    void SBLineDown(TMessage& msg);
    void SBPageUp(TMessage& msg);
    void SBPageDown(TMessage& msg);
    void SBThumbPosition(TMessage& msg);
    void SBThumbTrack(TMessage& msg);
    void SBTop(TMessage& msg);
    void SBBottom(TMessage& msg);
};
