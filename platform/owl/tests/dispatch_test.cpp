// Dispatch of messages, menu commands and control notifications.
#include <gtest/gtest.h>

#include <string>

#include "owl/owl.h"
#include "tests/support/null_display.h"
#include "user/resources.h"

namespace {

// Names of the handlers that ran, in order, each followed by a space; cleared before each routing
// case.
std::string ran;

// A window object bound to a made-up handle: dispatch needs no real window.
class TBound : public TWindow {
public:
    TBound(TWindowsObject* parent, HWND fake) : TWindow(parent, "bound") { Attach(fake); }
    // Releases the made-up handle, so the next test's fixture can bind the same number to a new
    // object.
    ~TBound() override { Detach(); }
};

// Inside this namespace the name hides the framework's own TControl, so the table and fixture
// below use this class.
class TControl : public TBound {
    DECLARE_RESPONSE_TABLE(TControl);

public:
    using TBound::TBound;
    void NFClicked(TMessage& msg) {
        ran += "control-clicked ";
        // A value no default produces, so the routing test can tell that the handler's result
        // comes back through the message.
        msg.Result = 11;
    }
};

class TFrame : public TBound {
    DECLARE_RESPONSE_TABLE(TFrame);

public:
    using TBound::TBound;
    void CMExit(TMessage&) { ran += "cm-exit "; }
    void IDControl(TMessage&) { ran += "id-control "; }
    void IDOther(TMessage&) { ran += "id-other "; }
    void WMSize(TMessage& msg) {
        ran += "wm-size ";
        msg.Result = 42;
    }
    // The three defaults only record that they were reached; the inherited processing would be
    // working on a handle without a window.
    void DefWndProc(TMessage&) override { ran += "def-wnd "; }
    void DefCommandProc(TMessage&) override { ran += "def-command "; }
    void DefChildProc(TMessage&) override { ran += "def-child "; }
};

constexpr int kClicked = 0, kChanged = 1;

// The base named here is TWindow because TBound declares no table of its own.
DEFINE_RESPONSE_TABLE(TControl, TWindow)
RESPONSE(NF_FIRST + kClicked, NFClicked)
END_RESPONSE_TABLE

DEFINE_RESPONSE_TABLE(TFrame, TWindow)
RESPONSE(CM_FIRST + 105, CMExit)
RESPONSE(ID_FIRST + 7, IDControl)
RESPONSE(ID_FIRST + 8, IDOther)
RESPONSE(WM_FIRST + WM_SIZE, WMSize)
END_RESPONSE_TABLE

TMessage message(HWND to, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Zeroed so that Result starts at 0, which is what the cases expect when no handler sets it.
    TMessage m{};
    m.Receiver = to;
    m.Message = static_cast<WORD>(msg);
    m.WParam = wParam;
    m.LParam = static_cast<DWORD>(lParam);
    return m;
}

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useNullDisplay();
        user::installResources(user::AppResources());
        ran.clear();
    }
    // Each handle fits in 16 bits, because a notification carries it in the low word of lParam.
    static constexpr HWND kFrame = 0x7101, kControl = 0x7102, kPlain = 0x7103;
    // Must stay declared before the two children: members are initialised in this order, and both
    // children register with the frame when constructed.
    TFrame frame{nullptr, kFrame};
    TControl* control = new TControl(&frame, kControl);  // owned by frame
    TBound* plain = new TBound(&frame, kPlain);          // owned by frame
};

TEST_F(Dispatch, RoutesEachKindOfMessageToItsHandlerOrDefault) {
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
        LONG result;
    };
    // clang-format off
    const Case cases[] = {
        // A menu command or accelerator (lParam 0) n is CM_FIRST + n.
        {"menu command", WM_COMMAND, 105, 0, "cm-exit ", 0},
        {"unknown menu command", WM_COMMAND, 106, 0, "def-command ", 0},
        // A control's notification: the control's NF_FIRST + code first.
        {"notification the control handles", WM_COMMAND, 7, MAKELPARAM(kControl, kClicked),
         "control-clicked ", 11},
        // ...then the parent's ID_FIRST + id.
        {"notification the control leaves", WM_COMMAND, 7, MAKELPARAM(kControl, kChanged),
         "id-control ", 0},
        {"control without a table of its own", WM_COMMAND, 8, MAKELPARAM(kPlain, kClicked),
         "id-other ", 0},
        {"notification nobody handles", WM_COMMAND, 9, MAKELPARAM(kPlain, kClicked), "def-child ",
         0},
        {"other message", WM_SIZE, 0, MAKELPARAM(10, 20), "wm-size ", 42},
        {"unhandled message", WM_KEYDOWN, VK_F1, 0, "def-wnd ", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        ran.clear();
        TMessage msg = message(kFrame, c.msg, c.wParam, c.lParam);
        // For control 7 sending kChanged, the control has no entry for 0x9000 + 1, so the frame's
        // entry for 0x8000 + 7 runs IDControl.
        frame.Dispatch(msg);
        EXPECT_EQ(ran, c.expected) << c.what;
        EXPECT_EQ(msg.Result, c.result) << c.what;
    }
}

TEST_F(Dispatch, BindsHandlesToObjects) {
    EXPECT_EQ(TWindowsObject::FromHandle(kFrame), &frame);
    EXPECT_EQ(TWindowsObject::FromHandle(kControl), control);
    EXPECT_EQ(TWindowsObject::FromHandle(0x7FFF), nullptr);
    // The frame owns this child, so the test relies on the child leaving the frame's list as it
    // dies; otherwise the frame would delete it a second time. From here on only the handle is
    // used, not the pointer.
    delete control;
    EXPECT_EQ(TWindowsObject::FromHandle(kControl), nullptr);
}

}  // namespace
