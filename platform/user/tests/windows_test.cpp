// Windows: creation, geometry, painting, destruction.
#include <chrono>
#include <thread>

#include "gdi/surface.h"
#include "user/lparam.h"
#include "user_fixture.h"

namespace user::test {
namespace {

using Windows = UserTest;

// The address of `param` is compared rather than its value, so the pointer itself must travel from
// CreateWindow through the CREATESTRUCT to WM_CREATE. The reaction only looks on and returns
// false, which leaves the message unclaimed.
TEST_F(Windows, CreationSendsCreateThenSizeThenMoveWithTheParam) {
    int param = 42;
    void* seenParam = nullptr;
    react_ = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
        if (msg == WM_CREATE)
            seenParam = static_cast<CREATESTRUCT*>(paramPointer(lParam))->lpCreateParams;
        return false;
    };
    HWND wnd = CreateWindow("Log0", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                            0, 0, 1, &param);
    ASSERT_TRUE(wnd);
    EXPECT_EQ(seenParam, &param);
    EXPECT_EQ(sequence(wnd, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));

    // Three quarters of the 1024 x 768 screen at (24, 24), frame included.
    RECT frame, client;
    GetWindowRect(wnd, &frame);
    GetClientRect(wnd, &client);
    EXPECT_EQ(frame.left, 24);
    EXPECT_EQ(frame.top, 24);
    EXPECT_EQ(frame.right - frame.left, 768);
    EXPECT_EQ(frame.bottom - frame.top, 576);
    const auto f = display::HeadlessBackend::kFrame;
    // The window was made with menu 0, so only the frame separates the outer size from the client
    // size.
    EXPECT_EQ(client.right, 768 - f.left - f.right);
    EXPECT_EQ(client.bottom, 576 - f.top - f.bottom);
    const Logged size = logged(WM_SIZE).at(0);
    EXPECT_EQ(size.wParam, 0);
    EXPECT_EQ(LOWORD(size.lParam), client.right);
    EXPECT_EQ(HIWORD(size.lParam), client.bottom);

    // Creation has already sent the first WM_SIZE. Clearing the log here means that any WM_SIZE
    // found below comes from ShowWindow.
    clearLog();
    ShowWindow(wnd, SW_SHOWNORMAL);
    EXPECT_TRUE(logged(WM_SIZE).empty()) << "showing at the same size sends no WM_SIZE";
    EXPECT_EQ(GetActiveWindow(), wnd);
    EXPECT_EQ(GetFocus(), wnd);
    EXPECT_EQ(inspect::mainWindow(), wnd);
}

// A window manager that remembers the size opens the main window at it, so
// that its first WM_SIZE and back buffer are already the final ones; owned
// and later windows get the default.
TEST_F(Windows, AMainWindowLeftToTheWindowManagerOpensAtTheSizeItRemembers) {
    // This must come before the first CreateWindow. The size is an outer one: 500 x 400 with the
    // frame included, so the client is smaller by the frame's extents, as the last checks show.
    display().setMainWindowSize({500, 400});
    HWND main = CreateWindow("Log0", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT,
                             0, 0, 0, 1, nullptr);
    HWND owned = CreateWindow("Log0", "Owned", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                              CW_USEDEFAULT, 0, main, 0, 1, nullptr);
    HWND next = CreateWindow("Log0", "Next", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT,
                             0, 0, 0, 1, nullptr);
    ASSERT_TRUE(main && owned && next);
    auto outerSize = [](HWND wnd) {
        RECT r;
        GetWindowRect(wnd, &r);
        return std::pair{r.right - r.left, r.bottom - r.top};
    };
    EXPECT_EQ(outerSize(main), (std::pair{500, 400}));
    EXPECT_EQ(outerSize(owned), (std::pair{768, 576}));
    EXPECT_EQ(outerSize(next), (std::pair{768, 576})) << "the size is for the first one only";
    const auto f = display::HeadlessBackend::kFrame;
    // The log mixes the messages of all three windows. Its first WM_SIZE must belong to `main` and
    // already carry the remembered size, not the default followed by a correction.
    const Logged size = logged(WM_SIZE).at(0);
    EXPECT_EQ(size.wnd, main);
    EXPECT_EQ(LOWORD(size.lParam), 500 - f.left - f.right);
    EXPECT_EQ(HIWORD(size.lParam), 400 - f.top - f.bottom);
}

// Answering WM_CREATE with -1 refuses the window: CreateWindow returns 0, yet the half-made window
// still gets its single WM_NCDESTROY so that a procedure can free what it set up. An unknown class
// also gives 0.
TEST_F(Windows, AFailedCreateDestroysTheWindow) {
    react_ = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_CREATE) return false;
        r = -1;
        return true;
    };
    EXPECT_EQ(CreateWindow("Log0", "", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 1, nullptr), 0);
    EXPECT_EQ(logged(WM_NCDESTROY).size(), 1u);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
}

TEST_F(Windows, MenuBarTakesItsHeightFromTheClientArea) {
    HWND wnd = mainWindow();
    MoveWindow(wnd, 10, 20, 400, 300, TRUE);
    const auto f = display::HeadlessBackend::kFrame;
    RECT frame, client;
    GetWindowRect(wnd, &frame);
    GetClientRect(wnd, &client);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.top, 20);
    EXPECT_EQ(frame.right, 410);
    EXPECT_EQ(frame.bottom, 320);
    // Without this check a menu height of zero would let the height and origin checks below pass
    // with no menu bar at all.
    const int menu = GetSystemMetrics(SM_CYMENU);
    EXPECT_GT(menu, 0);
    EXPECT_EQ(client.right, 400 - f.left - f.right);
    EXPECT_EQ(client.bottom, 300 - f.top - f.bottom - menu);

    // The client origin is checked in two coordinate systems. On screen it is the window corner
    // plus the frame plus the menu bar. In the back buffer it is the menu bar alone, because the
    // buffer holds the inside of the window and no frame.
    const inspect::ScreenRect screen = inspect::clientRect(wnd);
    EXPECT_EQ(screen.left, 10 + f.left);
    EXPECT_EQ(screen.top, 20 + f.top + menu);
    POINT p{0, 0};
    ClientToScreen(wnd, &p);
    EXPECT_EQ(p.x, screen.left);
    EXPECT_EQ(p.y, screen.top);
    const display::Box inside = display().inside(inspect::nativeWindow(wnd));
    EXPECT_EQ(inside.height, client.bottom + menu);
    EXPECT_EQ(inspect::clientInBuffer(wnd).top, menu);

    // Creating the window logged a WM_SIZE as well, so the last one is the one MoveWindow caused.
    const Logged last = logged(WM_SIZE).back();
    EXPECT_EQ(LOWORD(last.lParam), client.right);
    EXPECT_EQ(HIWORD(last.lParam), client.bottom);
}

// Shared checks for the two ways to minimise, ShowWindow and an event from the display. Both
// helpers read the newest WM_SIZE of any window, so no other window may be resized between the
// action and the check.
class Minimising : public UserTest {
protected:
    // The client area is empty and the window heard SIZE_MINIMIZED.
    void expectMinimised(HWND wnd) {
        RECT r;
        GetClientRect(wnd, &r);
        EXPECT_EQ(r.right, 0);
        EXPECT_EQ(r.bottom, 0);
        // back() on an empty vector is undefined, hence an ASSERT. It leaves only this helper; the
        // calling test runs on.
        ASSERT_FALSE(logged(WM_SIZE).empty());
        EXPECT_EQ(logged(WM_SIZE).back().wParam, 1);  // SIZE_MINIMIZED
        EXPECT_EQ(logged(WM_SIZE).back().lParam, 0);
    }
    // The window heard its client size `before` again.
    void expectRestored(const RECT& before) {
        ASSERT_FALSE(logged(WM_SIZE).empty());
        EXPECT_EQ(logged(WM_SIZE).back().wParam, 0);
        EXPECT_EQ(LOWORD(logged(WM_SIZE).back().lParam), before.right);
        EXPECT_EQ(HIWORD(logged(WM_SIZE).back().lParam), before.bottom);
    }
};

TEST_F(Minimising, TheClientIsEmptyAndRestoreBringsItBack) {
    HWND wnd = mainWindow();
    RECT before;
    GetClientRect(wnd, &before);
    clearLog();
    // The child is made before minimising, so a WM_SIZE of its own cannot be the newest when the
    // helper reads the log.
    HWND kid = child(wnd, 0, 0, 10, 10);
    ShowWindow(wnd, SW_MINIMIZE);
    EXPECT_TRUE(IsWindowVisible(kid)) << "a minimised window is still shown";
    expectMinimised(wnd);
    ShowWindow(wnd, SW_RESTORE);
    expectRestored(before);
}

TEST_F(Minimising, TheWindowManagerIconifyingAndRestoringReachesWmSize) {
    HWND wnd = mainWindow();
    RECT before;
    GetClientRect(wnd, &before);
    clearLog();
    display::Event iconified;
    iconified.type = display::Event::Type::Minimized;
    iconified.window = inspect::nativeWindow(wnd);
    // The copy keeps the native window handle; only the type changes.
    display::Event restored = iconified;
    restored.type = display::Event::Type::Restored;
    // Each step runs at a separate wait for input, so an event queued in one step has been handled
    // by the time the next one checks it. The lambdas hold references to locals, which is fine
    // because runLoop() returns before they go out of scope.
    steps({[&] { display().queue(iconified); },
           [&] {
               expectMinimised(wnd);
               display().queue(restored);
           },
           [&] { expectRestored(before); }});
    runLoop();
}

// Reads a pixel given in client coordinates of `wnd`, which may be a child, from the back buffer
// of its top-level window `top`. The row is multiplied by the stride, counted in pixels, not by
// the width. For a bordered child at (50, 40) in a parent without a menu, (0, 0) is buffer pixel
// (51, 41). Coordinates are not range-checked.
uint32_t pixelAt(HWND top, HWND wnd, int x, int y) {
    const gdi::Surface* s = inspect::backBuffer(top);
    const inspect::ScreenRect c = inspect::clientInBuffer(wnd);
    return s->pixels[(c.top + y) * s->stride + c.left + x];
}

TEST_F(Windows, ParentPaintsBeforeItsChildAndTheChildShowsOnTop) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // One reaction serves both windows: a window with a parent paints blue, the top-level one red.
    // BeginPaint also clears the pending update; without it WM_PAINT would come back and the
    // PeekMessage loop below would not end.
    react_ = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT all;
        GetClientRect(wnd, &all);
        HBRUSH brush = CreateSolidBrush(GetParent(wnd) ? blue : red);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EndPaint(wnd, &ps);
        return true;
    };
    HWND main = mainWindow(0, false);
    HWND kid = child(main, 50, 40, 30, 20, WS_CHILD | WS_VISIBLE | WS_BORDER);
    clearLog();
    InvalidateRect(main, nullptr, TRUE);
    MSG msg;
    std::vector<HWND> painted;
    // Runs until no message is left and notes each WM_PAINT as it is taken, before dispatching, so
    // `painted` holds the order in which the windows were chosen.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_PAINT) painted.push_back(msg.hwnd);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(painted, (std::vector<HWND>{main, kid}));

    RECT kidClient;
    GetClientRect(kid, &kidClient);
    // The border takes one pixel on each side: 30 x 20 becomes 28 x 18, which makes (27, 17) the
    // last client pixel.
    EXPECT_EQ(kidClient.right, 28);
    EXPECT_EQ(kidClient.bottom, 18);
    EXPECT_EQ(pixelAt(main, main, 10, 10), gdi::pixelFromColor(red));
    EXPECT_EQ(pixelAt(main, kid, 0, 0), gdi::pixelFromColor(blue));
    EXPECT_EQ(pixelAt(main, kid, 27, 17), gdi::pixelFromColor(blue));
    // The child covers x 50 to 79 and y 40 to 59 of the parent, so (50, 40) and (79, 59) are
    // opposite corners of its border and (80, 60) is the first parent pixel diagonally beyond it.
    EXPECT_EQ(pixelAt(main, main, 50, 40), 0u) << "the border is black";
    EXPECT_EQ(pixelAt(main, main, 79, 59), 0u);
    EXPECT_EQ(pixelAt(main, main, 80, 60), gdi::pixelFromColor(red));
}

TEST_F(Windows, AChildPaintsAgainWhenItsParentPaintsOverIt) {
    HWND main = mainWindow(0, false);
    HWND kid = child(main, 50, 40, 30, 20);
    // This child is there only to stay out of the log: at (200, 200) it lies clear of the
    // rectangle invalidated below.
    HWND apart = child(main, 200, 200, 10, 10);
    UpdateWindow(main);
    // Painting the child by itself first leaves it nothing pending, so its WM_PAINT below can only
    // come from the parent painting over it.
    InvalidateRect(kid, nullptr, TRUE);
    UpdateWindow(kid);
    // Overlaps the child, which spans (50, 40) to (80, 60), only in the corner from (50, 40) to
    // (60, 50). A partial overlap is enough to make the child paint again.
    RECT overKid{40, 30, 60, 50};
    InvalidateRect(main, &overKid, TRUE);
    clearLog();
    UpdateWindow(main);
    ASSERT_EQ(logged(WM_PAINT).size(), 2u);
    EXPECT_EQ(logged(WM_PAINT)[0].wnd, main);
    EXPECT_EQ(logged(WM_PAINT)[1].wnd, kid) << "not the child away from the painted area";
    (void)apart;
}

TEST_F(Windows, EraseFillsTheClassBackgroundOnlyWhenAsked) {
    HWND main = mainWindow(0, false);
    clearLog();
    RECT part{0, 0, 10, 10};
    // The last argument asks for an erase. With FALSE the window gets WM_PAINT alone; the same
    // rectangle with TRUE below adds one WM_ERASEBKGND and leaves the class's white background.
    InvalidateRect(main, &part, FALSE);
    UpdateWindow(main);
    EXPECT_TRUE(logged(WM_ERASEBKGND).empty());
    EXPECT_EQ(logged(WM_PAINT).size(), 1u);
    InvalidateRect(main, &part, TRUE);
    UpdateWindow(main);
    EXPECT_EQ(logged(WM_ERASEBKGND).size(), 1u);
    EXPECT_EQ(pixelAt(main, main, 5, 5), 0xFFFFFFu);
    // A null rectangle validates the whole client area, so a peek limited to WM_PAINT must find
    // nothing.
    ValidateRect(main, nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

class Resizing : public UserTest, public ::testing::WithParamInterface<UINT> {};

// The window has no menu, so the inside grows by 50 exactly as the client does. With style 0 the
// paint rectangle starts at the old right edge and covers just the new 50-pixel strip; with the
// redraw styles it starts at 0.
TEST_P(Resizing, RepaintsOnlyTheUncoveredStripsUnlessTheClassRedraws) {
    const UINT style = GetParam();
    HWND main = mainWindow(style, false);
    RECT before;
    GetClientRect(main, &before);
    std::vector<RECT> painted;
    // Records the rectangle BeginPaint reports. One entry is expected, so the resize must lead to
    // a single paint and not one per step of the change.
    react_ = [&](HWND wnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg != WM_PAINT || wnd != main) return false;
        PAINTSTRUCT ps;
        BeginPaint(wnd, &ps);
        painted.push_back(ps.rcPaint);
        EndPaint(wnd, &ps);
        return true;
    };
    const display::NativeWindow native = inspect::nativeWindow(main);
    const display::Box inside = display().inside(native);
    steps({[&] { display().userResize(native, inside.width + 50, inside.height); }});
    clearLog();
    runLoop();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(LOWORD(logged(WM_SIZE).back().lParam), before.right + 50);
    EXPECT_EQ(painted[0].left, style == 0 ? before.right : 0);
    EXPECT_EQ(painted[0].right, before.right + 50);
    EXPECT_EQ(inspect::backBuffer(main)->width, inside.width + 50);
}

INSTANTIATE_TEST_SUITE_P(ClassStyles, Resizing,
                         ::testing::Values(0u, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW)));

TEST_F(Windows, DestroyTellsTheParentFirstAndReleasesChildrenFirst) {
    HWND main = mainWindow(0, false);
    HWND kid = child(main, 0, 0, 10, 10);
    clearLog();
    DestroyWindow(main);
    std::vector<std::pair<HWND, UINT>> order;
    // sequence() follows a single window, and the point here is how the messages of parent and
    // child interleave, so the log is read directly.
    for (const Logged& l : log_)
        if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY) order.emplace_back(l.wnd, l.msg);
    const std::vector<std::pair<HWND, UINT>> expected{
        {main, WM_DESTROY}, {kid, WM_DESTROY}, {kid, WM_NCDESTROY}, {main, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(kid));
    EXPECT_EQ(display().window(inspect::nativeWindow(main)), nullptr);
}

TEST_F(Windows, CloseFromTheDisplayGoesThroughSysCommandAndClose) {
    HWND main = mainWindow();
    bool refuse = true;
    // Returning true claims WM_CLOSE, so the default handling that would destroy the window is not
    // reached. `refuse` is captured by reference, which lets the second step change the answer.
    react_ = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) { return msg == WM_CLOSE && refuse; };
    const display::NativeWindow native = inspect::nativeWindow(main);
    steps({[&] { display().requestClose(native); },
           [&] {
               EXPECT_TRUE(IsWindow(main)) << "a window that handles WM_CLOSE itself stays";
               refuse = false;
               display().requestClose(native);
           }});
    clearLog();
    runLoop();
    // The first two entries are the refused close, which stops at WM_CLOSE. The other four are the
    // accepted one.
    EXPECT_EQ(sequence(main, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY,
                                 WM_NCDESTROY}));
    EXPECT_EQ(logged(WM_SYSCOMMAND).at(0).wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(Windows, TextAndWindowWords) {
    HWND main = mainWindow();
    HWND kid = child(main, 1, 2, 3, 4);
    SetWindowText(main, "Gazmor World Map");
    char buffer[8];
    // Eight bytes hold seven characters and the terminating null. The result counts the characters
    // copied, while GetWindowTextLength still gives the full 16.
    EXPECT_EQ(GetWindowText(main, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Gazmor ");
    EXPECT_EQ(GetWindowTextLength(main), 16);
    EXPECT_EQ(display().window(inspect::nativeWindow(main))->desc.title, "Gazmor World Map");
    EXPECT_EQ(GetWindowWord(kid, GWW_ID), 7);
    EXPECT_EQ(GetParent(kid), main);
    EXPECT_TRUE(GetWindowLong(kid, GWL_STYLE) & WS_CHILD);
    const WNDPROC proc =
        reinterpret_cast<WNDPROC>(static_cast<uintptr_t>(GetWindowLong(kid, GWL_WNDPROC)));
    clearLog();
    // Calling through the value read from GWL_WNDPROC must reach the logging procedure, which
    // shows that the number converts back to a usable procedure. The count of 2 further down shows
    // that the procedure was still in place after the bad value.
    CallWindowProc(proc, kid, WM_USER + 5, 0, 0);
    EXPECT_EQ(logged(WM_USER + 5).size(), 1u);
    SetWindowLong(kid, GWL_WNDPROC, -5);  // not a procedure: ignored
    SendMessage(kid, WM_USER + 5, 0, 0);
    EXPECT_EQ(logged(WM_USER + 5).size(), 2u);
    char name[16];
    GetClassName(kid, name, sizeof name);
    EXPECT_STREQ(name, "Log0");
}

TEST_F(Windows, DrawingIsShownBeforeTheProgramWaitsAndWhileItPollsEscape) {
    HWND main = mainWindow(0, false);
    const display::NativeWindow native = inspect::nativeWindow(main);
    // Drops what was presented while the window was being made, so that only output from the
    // polling can satisfy the check.
    display().presented.clear();
    HDC dc = GetDC(main);
    RECT r{0, 0, 20, 20};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Long work with the DC still held: the poll shows what is drawn so far.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // The clock is looked at once in every 64 polls.
    for (int poll = 0; poll < 64; ++poll) GetAsyncKeyState(VK_ESCAPE);
    // The 40 ms sleep exceeds the roughly 30 ms between presents during long work, and 64 polls
    // guarantee one look at the clock. Fewer polls or a shorter sleep could leave nothing shown.
    ASSERT_FALSE(display().presented.empty());
    EXPECT_EQ(display().presented.back().window, native);
    ReleaseDC(main, dc);

    display().presented.clear();
    InvalidateRect(main, &r, TRUE);
    // The step runs inside the wait for input, so finding something presented here proves that
    // painting and presenting came first.
    steps({[&] {
        ASSERT_FALSE(display().presented.empty()) << "painted and shown before the wait";
        const display::Box d = display().presented.back().damage;
        const inspect::ScreenRect c = inspect::clientInBuffer(main);
        // The damage may be larger than the invalidated 20 x 20 square but must contain it, hence
        // the inequalities.
        EXPECT_LE(d.x, c.left);
        EXPECT_LE(d.y, c.top);
        EXPECT_GE(d.x + d.width, c.left + 20);
        EXPECT_GE(d.y + d.height, c.top + 20);
    }});
    runLoop();
}

// The DC is taken at the old size and used after the shrink. The line, the fill and the text all
// reach past the 100 x 80 window and must be clipped to the new buffer, or they would write
// outside its pixels.
TEST_F(Windows, ADCHeldAcrossAShrinkDrawsOnlyIntoTheNewBuffer) {
    HWND main = mainWindow(0, false);
    HDC dc = GetDC(main);
    MoveWindow(main, 0, 0, 100, 80, FALSE);
    MoveTo(dc, 0, 0);
    LineTo(dc, 700, 500);
    RECT all{0, 0, 700, 500};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOut(dc, 50, 50, "beyond", 6);
    ReleaseDC(main, dc);
    const gdi::Surface* s = inspect::backBuffer(main);
    // The 8 is the left and right frame together; the buffer holds only the inside.
    EXPECT_EQ(s->width, 100 - 8);
    // Black at the first pixel shows that the old DC does draw into the new buffer and is not
    // merely cut off.
    EXPECT_EQ(s->pixels[0], 0u);
}

TEST_F(Windows, MovingByTheWindowManagerSendsOnlyMove) {
    HWND main = mainWindow();
    const display::NativeWindow native = inspect::nativeWindow(main);
    steps({[&] { display().userMove(native, 100, 50); }});
    clearLog();
    runLoop();
    EXPECT_TRUE(logged(WM_SIZE).empty());
    ASSERT_EQ(logged(WM_MOVE).size(), 1u);
    const inspect::ScreenRect client = inspect::clientRect(main);
    // userMove places the frame's corner at (100, 50), but WM_MOVE reports the client origin,
    // which lies further in by the frame and the menu bar.
    EXPECT_EQ(logged(WM_MOVE)[0].lParam, MAKELPARAM(client.left, client.top));
    RECT frame;
    GetWindowRect(main, &frame);
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 50);
}

TEST_F(Windows, PeekWithoutRemovingLeavesTheMessage) {
    HWND main = mainWindow();
    PostMessage(main, WM_USER + 1, 0, 0);
    PostMessage(main, WM_USER + 2, 0, 0);
    MSG msg;
    // The filter skips the older message and PM_NOREMOVE keeps the match queued. The next two
    // peeks therefore still return the messages in posting order, and the last finds the queue
    // empty.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessage(&msg, main, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(Windows, TheEndOfTheSessionAsksThenDestroys) {
    HWND main = mainWindow();
    steps({[&] { display().endSession(); }});
    runLoop();
    // A window that agrees when asked is told the session ends, with wParam TRUE, and is destroyed
    // only after that.
    EXPECT_EQ(sequence(main, {WM_QUERYENDSESSION, WM_ENDSESSION, WM_DESTROY}),
              (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION, WM_DESTROY}));
    EXPECT_EQ(logged(WM_ENDSESSION).at(0).wParam, TRUE);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(Windows, TheClassIconGoesToTheDisplayWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = LoadIcon(1, "world");
    wc.lpszClassName = "WithIcon";
    ASSERT_TRUE(wc.hIcon);
    RegisterClass(&wc);
    EXPECT_FALSE(RegisterClass(&wc)) << "a class registers once";
    EXPECT_EQ(LoadIcon(1, "nothing"), 0);
    // Class names are matched without regard to case: "WithIcon" is found here as "withicon" and
    // by GetClassInfo as "WITHICON".
    HWND wnd = CreateWindow("withicon", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 1, nullptr);
    const auto* native = display().window(inspect::nativeWindow(wnd));
    ASSERT_TRUE(native);
    EXPECT_EQ(native->desc.iconWidth, 2);
    // The display receives ARGB pixels, so this value is opaque white.
    EXPECT_EQ(native->desc.icon.at(1), 0xFFFFFFFFu);
    WNDCLASS info;
    EXPECT_TRUE(GetClassInfo(1, "WITHICON", &info));
    EXPECT_EQ(info.hIcon, wc.hIcon);
    DestroyWindow(wnd);
}

// The back buffer keeps the pixels both sizes share at their places and is
// white elsewhere, whether it is rearranged in place or made anew.
TEST_F(Windows, ResizedBackBufferKeepsTheCommonPixels) {
    HWND main = mainWindow(0, false);
    RECT frame;
    GetWindowRect(main, &frame);
    const gdi::Surface* first = inspect::backBuffer(main);
    const int w0 = first->width, h0 = first->height;
    // MoveWindow takes outer sizes while the test thinks in buffer sizes; these differences
    // convert one to the other.
    const int frameW = frame.right - frame.left - w0, frameH = frame.bottom - frame.top - h0;
    // Gives each pixel its own value while y stays below 4096, so a pixel that ends up in the
    // wrong place shows up as wrong.
    const auto pattern = [](int x, int y) { return uint32_t(x) << 12 | uint32_t(y); };
    // Each size starts from the one before it. The second step, for example, goes from w0 - 40 to
    // w0 - 10 and from h0 + 10 to h0 - 30: 30 columns wider and 40 rows shorter, so one side grows
    // while the other shrinks.
    const struct {
        int w, h;
    } sizes[] = {{w0 - 40, h0 + 10}, {w0 - 10, h0 - 30}, {w0 / 4, h0 / 4}, {w0 + 60, h0 + 60}};
    for (const auto& size : sizes) {
        const gdi::Surface* before = inspect::backBuffer(main);
        for (int y = 0; y < before->height; ++y)
            for (int x = 0; x < before->width; ++x)
                before->pixels[size_t(y) * before->stride + x] = pattern(x, y);
        // Copied before the move, because the surface behind `before` may be changed or replaced
        // by it.
        const int oldW = before->width, oldH = before->height;
        MoveWindow(main, frame.left, frame.top, size.w + frameW, size.h + frameH, FALSE);
        const gdi::Surface* after = inspect::backBuffer(main);
        ASSERT_EQ(after->width, size.w);
        ASSERT_EQ(after->height, size.h);
        int wrong = 0;
        for (int y = 0; y < after->height; ++y)
            for (int x = 0; x < after->width; ++x) {
                // A pixel inside both sizes keeps its pattern. In the second step the columns from
                // w0 - 40 on are new and must be white.
                const uint32_t want = x < oldW && y < oldH ? pattern(x, y) : 0xFFFFFFu;
                // Mismatches are counted so that a failure gives one message for each size and not
                // one for each pixel.
                wrong += after->pixels[size_t(y) * after->stride + x] != want;
            }
        EXPECT_EQ(wrong, 0) << "from " << oldW << " x " << oldH << " to " << size.w << " x "
                            << size.h;
    }
}

}  // namespace
}  // namespace user::test
