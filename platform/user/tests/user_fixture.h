// What the windowing tests share: a headless display driven by a list of
// input steps, a small resource table, and a window procedure that logs
// what it receives.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/headless/headless.h"
#include "user/observe.h"
#include "win16.h"

namespace user::test {

// Menu "#1": File (New 100, Save 102 "Ctrl+S", separator, Exit 105), Edit
// (Undo 200, Copy 202 "Ctrl+Ins"), Options... 300 on the bar, Draw (Map 500).
// Accelerators "#1": Ctrl+Insert 202, Alt+X 105, Ctrl+O 300.
constexpr UINT kNew = 100, kSave = 102, kExit = 105, kUndo = 200, kCopy = 202, kOptions = 300,
               kDrawMap = 500;
// Dialog "#10" "Test Dialog": OK (default), Cancel, label "&Name" and edit
// kEdit, radio group kRadio.. kRadio + 2 ("&One", "Two", "Three"), check
// box kCheck "&Check", scroll bar kBar, owner-drawn button kOwnerDrawn; all
// tab stops. Dialog "#11" names a class that does not exist; "#12" is
// "#10" centred on its owner.
constexpr int kEdit = 20, kRadio = 30, kCheck = 40, kBar = 50, kOwnerDrawn = 60;

struct Logged {
    HWND wnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// The headless display, remembering what was shown.
class RecordingBackend : public display::HeadlessBackend {
public:
    void present(display::NativeWindow window, const uint32_t*, int, int, int,
                 const display::Box& damage) override {
        presented.push_back({window, damage});
    }
    struct Shown {
        display::NativeWindow window;
        display::Box damage;
    };
    std::vector<Shown> presented;
};

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingBackend& display() { return *display_; }
    // Steps run one per wait for input; input ends after the last.
    void steps(std::vector<std::function<void()>> list);
    // Runs the message loop until it ends, offering keys to `accel`.
    void runLoop(HWND accelWindow = 0, HACCEL accel = 0);

    // A top-level window of the logging class, shown.
    HWND mainWindow(DWORD classStyle = 0, bool withMenu = true);
    HWND child(HWND parent, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE);

    std::vector<Logged> logged(UINT msg) const;
    std::vector<UINT> sequence(HWND wnd, std::initializer_list<UINT> only) const;
    std::vector<UINT> commandIds() const;  // the ids of every WM_COMMAND
    void clearLog() { log_.clear(); }

    // Pointer actions at screen coordinates.
    void click(int x, int y, unsigned modifiers = 0);
    void clickClient(HWND wnd, int x, int y);
    void press(int vk, std::string text = "", unsigned modifiers = 0);

    static std::vector<Logged> log_;
    // Per-test reactions of the logging window procedure.
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> react_;

private:
    static LRESULT logProc(HWND, UINT, WPARAM, LPARAM);
    RecordingBackend* display_ = nullptr;
    std::deque<std::function<void()>> steps_;
};

}  // namespace user::test
