// The main window as start-up leaves it: its class, title, first state and
// the read-out made by the first size change.
#include <cstring>
#include <string>

#include "render/satview.h"
#include "ui/dimwin.h"
#include "ui/tests/ui_test_support.h"
#include "user/observe.h"

namespace {

using StartUpTest = uitest::MainWindowTest;

TEST_F(StartUpTest, WindowClassTitleAndAccelerators) {
    WNDCLASS cls{};
    // The checks below read cls, so a failed lookup ends the test here instead of comparing zeroed
    // fields.
    ASSERT_TRUE(GetClassInfo(app->hInstance, "Gazmor:MAIN", &cls));
    EXPECT_EQ(cls.style, 0u);
    EXPECT_NE(cls.hIcon, 0);
    // Differing from the stock application icon shows that the class carries an icon of its own.
    EXPECT_NE(cls.hIcon, LoadIcon(0, IDI_APPLICATION));
    // A class background may be a system colour index plus one; the one keeps colour index 0
    // distinct from a null brush.
    EXPECT_EQ(cls.hbrBackground, COLOR_WINDOW + 1);
    // "#1" is the string form of integer resource id 1.
    EXPECT_STREQ(cls.lpszMenuName, "#1");
    EXPECT_EQ(user::inspect::caption(win->HWindow), "Gazmor World Map");
    EXPECT_NE(app->HAccTable, 0);

    // Joined with a bar after each entry, so one comparison covers texts, order and count.
    std::string bar;
    for (const auto& entry : user::inspect::menuBar(win->HWindow)) bar += entry.text + "|";
    EXPECT_EQ(bar, "File|Edit|Options...|Set Draw...|Draw|Help|");
}

TEST_F(StartUpTest, FirstState) {
    // While this is 0, WMLButtonDown returns at once and no zoom drag can start.
    EXPECT_EQ(win->Doc.MapMeta, 0);
    EXPECT_EQ(win->Doc.MapPict.mm, MM_TEXT);
    EXPECT_EQ(win->Doc.UndoPict.hMF, 0);
    EXPECT_EQ(win->Doc.UndoPict.mm, MM_TEXT);
    // -1 matches no projection: a drawn map sets 0 for Equirectangular, for example.
    EXPECT_EQ(win->DrawnOption, -1);
    EXPECT_EQ(win->IsChanged, 0);
    EXPECT_STREQ(win->FileName, "*.gmp");
    EXPECT_STREQ(win->DataFiles[0], "coast.pnt");
    EXPECT_STREQ(win->DataFiles[5], "state.pnt");
    EXPECT_EQ(win->Projections.SatView().altitude, 19323);
    // Settings defaults: Equirectangular, read-out in inches.
    EXPECT_EQ(win->Params.MapOption, 0);
    EXPECT_EQ(win->Params.ShowDim, 1);
    EXPECT_EQ(win->Params.DimUnits, 2);
    // Read-out geometry from the system font and the border widths.
    EXPECT_GT(win->DimCharWidth, 0);
    EXPECT_EQ(win->DimFrameWidth, 2 * GetSystemMetrics(SM_CXBORDER));
    EXPECT_GT(win->DimHeight, 2 * GetSystemMetrics(SM_CYBORDER));
}

TEST_F(StartUpTest, SizeChangesFollowTheClientAreaAndPlaceTheReadout) {
    RECT client{};
    GetClientRect(win->HWindow, &client);
    EXPECT_EQ(win->View.MapWidth, client.right);
    EXPECT_EQ(win->View.MapHeight, client.bottom);
    ASSERT_NE(win->DimWin, nullptr);

    win->Params.ShowDim = 0;
    // A copy, because a later read-out would overwrite the text compared with it.
    const std::string before = win->DimWin->DimText;
    MoveWindow(win->HWindow, 0, 0, 300, 200, TRUE);
    EXPECT_EQ(win->DimWin->DimText, before);  // no read-out work while hidden

    win->Params.ShowDim = 1;
    win->Params.DimUnits = 1;
    MoveWindow(win->HWindow, 0, 0, 400, 300, TRUE);
    // MoveWindow takes the outer size, so the expected text comes from the client area and not
    // from 400 by 300.
    GetClientRect(win->HWindow, &client);
    EXPECT_EQ(std::string(win->DimWin->DimText),
              std::to_string(client.right) + " by " + std::to_string(client.bottom) + " px");
}

TEST_F(StartUpTest, ReadoutIsMadeOnTheFirstSizeChangeWhenMissing) {
    DestroyWindow(win->DimWin->HWindow);
    // The null pointer is what makes the read-out count as missing at the next size change.
    win->DimWin = nullptr;
    win->Params.DimUnits = 1;
    MoveWindow(win->HWindow, 0, 0, 500, 300, TRUE);
    ASSERT_NE(win->DimWin, nullptr);
    EXPECT_NE(win->DimWin->HWindow, 0);
    EXPECT_EQ(user::inspect::className(win->DimWin->HWindow), "GazmorDim:CHILD");
    EXPECT_NE(std::strstr(win->DimWin->DimText, " px"), nullptr);
}

}  // namespace
