// The application object with real windows: start-up order, binding at
// creation, command numbering, closing the main window, MakeWindow failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "owl/owl.h"
#include "tests/support/null_display.h"
#include "user/resources.h"

namespace {

// Trace shared by the window and application classes below: each event appends a word with a
// trailing space, and tests compare the whole string, so both order and missing events show.
std::string log;

class TTestWindow : public TWindow {
    DECLARE_RESPONSE_TABLE(TTestWindow);

public:
    int refusals = 0;       // how many close requests CanClose turns down
    int statusOnClose = 0;  // the application's status once it agrees
    int createResult = 0;   // what WM_CREATE answers
    TWindow* child = nullptr;

    TTestWindow(TWindowsObject* parent, LPCSTR title, TModule* module)
        : TWindow(parent, title, module) {
        // Passing `this` as parent hands the child to this object's owned children, so the
        // destructor here does not delete it.
        child = new TWindow(this, "child");
        child->Attr.Id = 33;
    }
    ~TTestWindow() override { log += "~window "; }

    LPCSTR GetClassName() override { return "OwlTestWindow"; }
    void GetWindowClass(WNDCLASS& cls) override {
        TWindow::GetWindowClass(cls);
        // A name of the form "#n" selects a resource by number, so the menu has to be among the
        // resources SetUp installs.
        cls.lpszMenuName = "#1";
    }
    void SetupWindow() override {
        log += "setup ";
        TWindow::SetupWindow();
    }
    BOOL CanClose() override {
        log += "canclose ";
        // Counts down one refusal per request: with refusals at 1 the first call answers FALSE and
        // the second TRUE.
        if (refusals > 0) {
            --refusals;
            return FALSE;
        }
        // Written only on agreement, so a refused close leaves the application's status as it was.
        GetApplication()->Status = statusOnClose;
        return TRUE;
    }
    void WMCreate(TMessage& msg) {
        // Bound already: WM_CREATE comes through the object's own table.
        log += HWindow == msg.Receiver ? "create " : "create-unbound ";
        msg.Result = createResult;
    }
    void CMExit(TMessage&) { log += "exit "; }
};

DEFINE_RESPONSE_TABLE(TTestWindow, TWindow)
RESPONSE(WM_FIRST + WM_CREATE, WMCreate)
RESPONSE(CM_FIRST + 105, CMExit)
END_RESPONSE_TABLE

class TTestApp : public TApplication {
public:
    // Runs after the window object is constructed but before its window exists, so a createResult
    // set here is in place when WM_CREATE arrives.
    std::function<void(TTestWindow&)> configure = [](TTestWindow&) {};
    TTestApp() : TApplication("Test", 1, 0, nullptr, SW_SHOWNORMAL) {}
    void InitMainWindow() override {
        log += "init-main ";
        auto* window = new TTestWindow(nullptr, "Test Window", this);
        configure(*window);
        MainWindow = window;
    }
};

class Application : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useNullDisplay();
        user::installResources(user::AppResources());
        // The log is a global and would otherwise carry words over from the previous test.
        log.clear();
    }
};

TEST_F(Application, StartsInOrderAndBindsTheWindowBeforeWMCreate) {
    TTestApp app;
    // Called directly instead of Run, which would go on into the message loop and wait there for a
    // quit message.
    app.InitInstance();
    ASSERT_NE(app.MainWindow, nullptr);
    HWND wnd = app.MainWindow->HWindow;
    ASSERT_TRUE(IsWindow(wnd));
    // WM_CREATE arrives while the window is being created, and SetupWindow follows once it exists,
    // hence "create" before "setup".
    EXPECT_EQ(log, "init-main create setup ");
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ(TWindowsObject::FromHandle(wnd), app.MainWindow);
    EXPECT_EQ(GetApplicationObject(), &app);
    EXPECT_NE(GetMenu(wnd), 0) << "the class's menu";

    // SetupWindow made the child's window inside the main window.
    auto* window = static_cast<TTestWindow*>(app.MainWindow);
    ASSERT_TRUE(IsWindow(window->child->HWindow));
    EXPECT_EQ(GetParent(window->child->HWindow), wnd);
    EXPECT_EQ(GetWindowWord(window->child->HWindow, GWW_ID), 33);
    EXPECT_EQ(window->ChildWithId(33), window->child);

    WNDCLASS cls{};
    ASSERT_TRUE(GetClassInfo(1, "OwlTestWindow", &cls));
    EXPECT_EQ(cls.style, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(cls.lpfnWndProc, owl::StandardWindowProc);
    // A class background may be a system colour index plus one in place of a brush handle.
    EXPECT_EQ(cls.hbrBackground, COLOR_WINDOW + 1);
}

TEST_F(Application, MenuCommandNReachesCMFirstPlusN) {
    TTestApp app;
    app.InitInstance();
    ASSERT_NE(app.MainWindow, nullptr);
    log.clear();
    // An lParam of 0 marks a menu command rather than a control's notification, so 105 is looked
    // up as 0xA000 + 105 = 0xA069.
    SendMessage(app.MainWindow->HWindow, WM_COMMAND, 105, 0);
    EXPECT_EQ(log, "exit ");
}

TEST_F(Application, ClosingTheMainWindowQuitsWithTheApplicationStatus) {
    TTestApp app;
    app.configure = [](TTestWindow& w) {
        w.refusals = 1;
        w.statusOnClose = 7;
    };
    app.InitInstance();
    ASSERT_NE(app.MainWindow, nullptr);
    HWND wnd = app.MainWindow->HWindow;
    // The first close is refused and the window stays; the second ends the loop.
    PostMessage(wnd, WM_CLOSE, 0, 0);
    // Both requests are queued before the loop starts, since MessageLoop returns only after a quit
    // message.
    PostMessage(wnd, WM_CLOSE, 0, 0);
    log.clear();
    app.MessageLoop();
    EXPECT_EQ(log, "canclose canclose ");
    // The 7 was stored by CanClose when it agreed; the loop then overwrites Status with the quit
    // code, so this also checks that the code carried the same value.
    EXPECT_EQ(app.Status, 7);
    EXPECT_FALSE(IsWindow(wnd));
    // The main window object lives until the application goes.
    ASSERT_NE(app.MainWindow, nullptr);
    EXPECT_EQ(app.MainWindow->HWindow, 0);
}

TEST_F(Application, QueryEndSessionAnswersTheApplicationsCanClose) {
    TTestApp app;
    app.configure = [](TTestWindow& w) { w.refusals = 1; };
    app.InitInstance();
    ASSERT_NE(app.MainWindow, nullptr);
    HWND wnd = app.MainWindow->HWindow;
    // The first query uses up the single refusal, so the second one is granted.
    EXPECT_EQ(SendMessage(wnd, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_NE(SendMessage(wnd, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_TRUE(IsWindow(wnd)) << "asking does not close";
}

TEST_F(Application, MakeWindowDeletesAWindowThatCannotBeCreated) {
    TTestApp app;
    auto* window = new TTestWindow(nullptr, "Refused", &app);
    window->createResult = -1;  // WM_CREATE refuses: CreateWindow fails
    // The object is deleted inside this call, so `window` must not be used afterwards.
    EXPECT_EQ(app.MakeWindow(window), nullptr);
    // No "setup" appears: a window that refuses WM_CREATE never gets as far as SetupWindow.
    EXPECT_EQ(log, "create ~window ");

    // Run ends at once with an error status when the main window fails.
    log.clear();
    app.configure = [](TTestWindow& w) { w.createResult = -1; };
    // Run can return here only because the failed InitInstance makes Status negative, which skips
    // the message loop.
    app.Run();
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_LT(app.Status, 0);
    EXPECT_EQ(log, "init-main create ~window ");
}

TEST_F(Application, ApplicationDeletesItsMainWindowObject) {
    {
        TTestApp app;
        app.InitInstance();
        // Dropping the start-up words leaves just what the application's destructor causes at the
        // end of this block.
        log.clear();
    }
    EXPECT_EQ(log, "~window ");
    EXPECT_EQ(GetApplicationObject(), nullptr);
}

}  // namespace
