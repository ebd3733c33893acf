// The states the File, Edit and Draw popups take as the map state changes.
#include <functional>
#include <string>

#include "ui/tests/ui_test_support.h"

namespace {

class MenuStateTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        bar = GetMenu(win->HWindow);
        ASSERT_NE(bar, 0);
        ASSERT_TRUE(OpenClipboard(win->HWindow));
        EmptyClipboard();
        CloseClipboard();
    }
    void TearDown() override {
        // The pictures here belong to the test, not to the window.
        if (win->Doc.MapMeta) DeleteMetaFile(std::exchange(win->Doc.MapMeta, 0));
        if (win->Doc.UndoPict.hMF) DeleteMetaFile(std::exchange(win->Doc.UndoPict.hMF, 0));
        uitest::MainWindowTest::TearDown();
    }

    // "+" for an enabled item, "-" for a greyed one, in command order.
    std::string states(int position, std::initializer_list<UINT> ids) {
        HMENU popup = GetSubMenu(bar, position);
        SendMessage(win->HWindow, WM_INITMENUPOPUP, popup, MAKELPARAM(position, 0));
        std::string out;
        for (UINT id : ids) {
            const UINT state = GetMenuState(popup, id, MF_BYCOMMAND);
            out += (state & (MF_GRAYED | MF_DISABLED)) == (MF_GRAYED | MF_DISABLED) ? '-'
                   : (state & (MF_GRAYED | MF_DISABLED)) == 0                       ? '+'
                                                                                    : '?';
        }
        return out;
    }
    std::string file() { return states(0, {100, 101, 102, 103, 104, 105}); }
    std::string edit() { return states(1, {200, 201, 202, 203, 204}); }
    std::string draw() { return states(4, {500, 501, 502, 503, 504}); }

    HMENU bar = 0;
};

struct MenuCase {
    const char* name;
    std::function<void(TGazmorWindow&)> arrange;
    const char* file;  // New, Open, Save As, Printer Setup, Print, Exit
    const char* edit;  // Undo, Cut, Copy, Paste (empty clipboard), Clear All
    const char* draw;  // Draw Map, Zoom In, Zoom Back, Zoom Out, Redraw
};

HMETAFILE picture() {
    HDC dc = CreateMetaFile(nullptr);
    LineTo(dc, 5, 5);
    return CloseMetaFile(dc);
}

// A map on show, drawn in projection `drawn` (-1: pasted).
void showMap(TGazmorWindow& w, int16_t drawn) {
    w.Doc.MapMeta = picture();
    w.DrawnOption = drawn;
    w.View.Drw.west = -180;
    w.View.Drw.north = 90;
    w.View.Drw.east = 180;
    w.View.Drw.south = -90;
}

// clang-format off
const MenuCase menuCases[] = {
    {"NoMap", [](TGazmorWindow&) {}, "++-+-+", "-----", "+----"},
    {"MapDrawn", [](TGazmorWindow& w) { showMap(w, 0); }, "++++++", "-++-+", "+--++"},
    {"MapDrawnWithUndo",
     [](TGazmorWindow& w) {
         showMap(w, 0);
         w.Doc.UndoPict.hMF = picture();
     },
     "++++++", "+++-+", "+--++"},
    {"Pasted", [](TGazmorWindow& w) { showMap(w, -1); }, "++++++", "-++-+", "+----"},
    {"ProjectionChanged",
     [](TGazmorWindow& w) {
         showMap(w, 0);
         w.Params.MapOption = 1;
     },
     "++++++", "-++-+", "+----"},
    {"ZoomRect",
     [](TGazmorWindow& w) {
         showMap(w, 0);
         w.HasZoomRect = 1;
         w.CanZoomBack = 1;
     },
     "++++++", "-++-+", "-+---"},
    {"CanZoomBack",
     [](TGazmorWindow& w) {
         showMap(w, 0);
         w.CanZoomBack = 1;
     },
     "++++++", "-++-+", "+-+++"},
    // No map behind the zoom commands: a settings file naming no projection,
    // and Undo back to a picture pasted before anything was drawn.
    {"NoProjectionNoMap", [](TGazmorWindow& w) { w.Params.MapOption = -1; }, "++-+-+", "-----",
     "+----"},
    {"UndoneToAPictureWithoutBounds",
     [](TGazmorWindow& w) {
         w.Doc.MapMeta = picture();
         w.DrawnOption = w.Params.MapOption;
     },
     "++++++", "-++-+", "+----"},
};
// clang-format on

TEST_F(MenuStateTest, FollowsTheMapState) {
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(c.name);
        // Start every case from the empty window and an empty clipboard.
        if (win->Doc.MapMeta) DeleteMetaFile(std::exchange(win->Doc.MapMeta, 0));
        if (win->Doc.UndoPict.hMF) DeleteMetaFile(std::exchange(win->Doc.UndoPict.hMF, 0));
        win->DrawnOption = -1;
        win->Params.MapOption = 0;
        win->HasZoomRect = win->CanZoomBack = 0;
        win->View.Drw.west = win->View.Drw.north = win->View.Drw.east = win->View.Drw.south = 0;
        c.arrange(*win);
        EXPECT_EQ(file(), c.file);
        EXPECT_EQ(edit(), c.edit);
        EXPECT_EQ(draw(), c.draw);
    }
}

TEST_F(MenuStateTest, PasteFollowsTheClipboard) {
    EXPECT_EQ(edit()[3], '-');
    win->Doc.MapMeta = picture();
    command(202);
    EXPECT_EQ(edit()[3], '+');
    ASSERT_TRUE(OpenClipboard(win->HWindow));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(edit()[3], '-');
}

TEST_F(MenuStateTest, OtherPopupsAreLeftAlone) {
    HMENU help = GetSubMenu(bar, 5);
    EnableMenuItem(help, 600, MF_GRAYED | MF_DISABLED);
    states(5, {});
    EXPECT_EQ(GetMenuState(help, 600, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED),
              MF_GRAYED | MF_DISABLED);
}

}  // namespace
