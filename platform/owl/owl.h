// The application framework: application object and message loop, window
// objects bound to their windows, and dispatch of messages and commands to
// member functions through response tables.
#pragma once
#include <span>
#include <vector>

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
#define DECLARE_RESPONSE_TABLE(cls)                         \
public:                                                     \
    static const owl::ResponseTable& ResponseTableOf();     \
    const owl::ResponseTable* GetResponseTable() const override { return &cls::ResponseTableOf(); }

#define DEFINE_RESPONSE_TABLE(cls, baseCls)             \
    const owl::ResponseTable& cls::ResponseTableOf() {  \
        using Self = cls;                               \
        using Base = baseCls;                           \
        static const owl::ResponseEntry entries[] = {
#define RESPONSE(id, method) \
    {(id), [](TWindowsObject* o, TMessage& m) { static_cast<Self*>(o)->method(m); }},
#define END_RESPONSE_TABLE                                                        \
    };                                                                            \
    static const owl::ResponseTable responses{&Base::ResponseTableOf(), entries}; \
    return responses;                                                             \
    }

// Directions of data transfer between a dialog's controls and its buffer.
constexpr WORD TF_SETDATA = 0, TF_GETDATA = 1, TF_SIZEDATA = 2;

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

    void SetTransferBuffer(void* buffer) { TransferBuffer = buffer; }
    void EnableTransfer() { transferEnabled_ = true; }
    bool IsTransferEnabled() const { return transferEnabled_; }
    // Moves this control's value to or from `buffer`; returns its size.
    virtual WORD Transfer(void* buffer, WORD direction);
    // Runs Transfer over the children in construction order.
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

    // The object bound to a window, nullptr if none.
    static TWindowsObject* FromHandle(HWND wnd);

protected:
    // Binds this object to its window; the framework's window procedure
    // dispatches every message of the window to it from then on.
    void Attach(HWND wnd);
    void Detach();
    // Runs SetupWindow once, after the window exists.
    void RunSetupWindow();

private:
    friend LRESULT owl::StandardWindowProc(HWND, UINT, WPARAM, LPARAM);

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

    // Creates the window of `object`; on failure deletes the object and
    // returns nullptr.
    TWindowsObject* MakeWindow(TWindowsObject* object);
    // Runs a modal dialog object and deletes it; returns its result.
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
