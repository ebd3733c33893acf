// The read-out's text and its place in the lower right corner.
#include <string>

#include "tests/support/case_name.h"
#include "ui/dimwin.h"
#include "ui/tests/ui_test_support.h"

namespace {

struct Readout {
    const char* name;
    // Units 1, 2 and 3 read as pixels, inches and millimetres; the case with 7 falls back to
    // pixels.
    int16_t width, height, units;
    const char* text;
    int x, y, w;  // in the parent's client area; the height is always 18
};

class SizeChildTest : public uitest::MainWindowTest,
                      public ::testing::WithParamInterface<Readout> {};

TEST_P(SizeChildTest, TextAndPlacement) {
    const Readout& c = GetParam();
    // The window may have made its read-out already; SizeChild works on the one DimWin points to.
    if (!win->DimWin) {
        win->DimWin = static_cast<TDimWindow*>(app->MakeWindow(new TDimWindow(win, nullptr)));
    }
    ASSERT_NE(win->DimWin, nullptr);
    // The metrics of the classic system font with one-pixel borders.
    win->DimCharWidth = 7;
    // Set after the window exists, because WMCreate fills these from the real metrics: two borders
    // of 1 make 2, and a text height of 16 plus 2 makes 18.
    win->DimFrameWidth = 2;
    win->DimHeight = 18;
    win->View.MapWidth = c.width;
    win->View.MapHeight = c.height;
    win->Params.DimUnits = c.units;

    win->SizeChild();

    EXPECT_STREQ(win->DimWin->DimText, c.text);
    char shown[40] = {};
    GetWindowText(win->DimWin->HWindow, shown, sizeof shown);
    EXPECT_STREQ(shown, c.text);

    RECT box{};
    GetWindowRect(win->DimWin->HWindow, &box);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates; subtracting the parent's client origin makes
    // them comparable with the table.
    ClientToScreen(win->HWindow, &origin);
    EXPECT_EQ(box.left - origin.x, c.x);
    EXPECT_EQ(box.top - origin.y, c.y);
    EXPECT_EQ(box.right - box.left, c.w);
    EXPECT_EQ(box.bottom - box.top, 18);
}

// The width has room for two characters more than the text, plus the frame, but never exceeds the
// map: 13 characters give 15 * 7 + 2 = 107. The box ends one pixel past the map's corner: 600 -
// 107 + 1 = 494 and 400 - 18 + 1 = 383. A pixel counts as 0.3 mm, so 600 make 180.0 mm or 7.09 in.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeChildTest,
    ::testing::Values(Readout{"Pixels", 600, 400, 1, "600 by 400 px", 494, 383, 107},
                      Readout{"Inches", 600, 400, 2, "7.09 by 4.72 in", 480, 383, 121},
                      Readout{"Millimetres", 600, 400, 3, "180.0 by 120.0 mm", 466, 383, 135},
                      Readout{"OtherUnitsArePixels", 600, 400, 7, "600 by 400 px", 494, 383, 107},
                      // Just wide enough: 14 characters' room plus the borders is 100.
                      Readout{"ExactFit", 100, 50, 1, "100 by 50 px", 1, 33, 100},
                      Readout{"NarrowerThanNeeded", 90, 50, 1, "90 by 50 px", 1, 33, 90},
                      Readout{"Minimised", 0, 0, 1, "0 by 0 px", 1, -17, 0}),
    testsupport::CaseName());

using DimWindowTest = uitest::MainWindowTest;

TEST_F(DimWindowTest, DrwWindowCutsTextToTheField) {
    auto* dim = static_cast<TDimWindow*>(app->MakeWindow(new TDimWindow(win, nullptr)));
    ASSERT_NE(dim, nullptr);
    const std::string longText(40, 'x');
    dim->DrwWindow(longText.c_str());
    // The last byte of the field is left for the terminating null.
    EXPECT_EQ(std::string(dim->DimText), longText.substr(0, sizeof dim->DimText - 1));
}

TEST_F(DimWindowTest, ReadoutFollowsShowDimensions) {
    win->Params.ParamBlockB.isDimCheck = 1;
    win->GetDlgPlt();
    ASSERT_NE(win->DimWin, nullptr);
    // Kept apart because GetDlgPlt clears DimWin, and the old handle is needed to see that the
    // window is gone.
    const HWND readout = win->DimWin->HWindow;
    EXPECT_TRUE(IsWindow(readout));
    EXPECT_STRNE(win->DimWin->DimText, "");

    win->Params.ParamBlockB.isDimCheck = 0;
    win->GetDlgPlt();
    EXPECT_EQ(win->DimWin, nullptr);
    EXPECT_FALSE(IsWindow(readout));
    for (TWindowsObject* child : win->Children())
        EXPECT_EQ(dynamic_cast<TDimWindow*>(child), nullptr);

    // Showing it again relies on DimWin having been cleared, as MakeDimWin makes a read-out only
    // when none exists.
    win->Params.ParamBlockB.isDimCheck = 1;
    win->GetDlgPlt();
    ASSERT_NE(win->DimWin, nullptr);
    EXPECT_TRUE(IsWindow(win->DimWin->HWindow));
}

}  // namespace
