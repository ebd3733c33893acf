// The drawing pass: the picture it records, the undo slot, and the window
// showing what the picture shows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/tests/ui_test_support.h"

namespace {

// Runs DrwMap on a live window and inspects what it leaves in Doc: the recorded metafile, its size
// and the undo slot. The fixture fixes the map at 300 x 150 pixels so that extents can be worked
// out by hand. One helper lists a picture's records and the other reads the window back pixel by
// pixel. The parameterised tests at the end use the pixels to compare a fresh drawing with a
// repaint, once per projection.
class DrwMapTest : public uitest::WindowDrawingTest {
protected:
    void SetUp() override {
        WindowDrawingTest::SetUp();
        win->Params.ParamBlockB.isDimCheck = 0;  // nothing over the map
        win->GetDlgPlt();
        win->View.MapWidth = 300;
        win->View.MapHeight = 150;
    }
    // The function numbers of a memory metafile's records, from a copy.
    static std::vector<int> records(HMETAFILE mf) {
        // GetMetaFileBits takes over the handle it is given, so it gets a copy and the window's
        // own picture stays valid.
        const HGLOBAL bits = GetMetaFileBits(CopyMetaFile(mf, nullptr));
        const auto* p = static_cast<const uint8_t*>(GlobalLock(bits));
        const DWORD size = GlobalSize(bits);
        std::vector<int> out;
        // Records follow the 18-byte header. Each starts with its size in 16-bit words (4 bytes),
        // then its function number (2 bytes).
        for (DWORD at = 18; at + 6 <= size;) {
            const DWORD words = p[at] | p[at + 1] << 8 | p[at + 2] << 16 | uint32_t(p[at + 3]) << 24;
            out.push_back(p[at + 4] | p[at + 5] << 8);
            // A record is at least 3 words long; a size of 0 would otherwise keep the loop on the
            // same spot for ever.
            if (words < 3) break;
            at += words * 2;
        }
        GlobalUnlock(bits);
        GlobalFree(bits);
        return out;
    }
    std::vector<COLORREF> pixels() {
        HDC dc = GetDC(win->HWindow);
        std::vector<COLORREF> out;
        for (int y = 0; y < win->View.MapHeight; ++y)
            for (int x = 0; x < win->View.MapWidth; ++x) out.push_back(GetPixel(dc, x, y));
        ReleaseDC(win->HWindow, dc);
        return out;
    }
};

TEST_F(DrwMapTest, NothingSelectedRecordsOnlyTheWindowExtent) {
    for (int i = 0; i < LayerCount; ++i) win->Params.ParamBlockA.sel()[i] = 0;
    win->DrwMap();
    ASSERT_NE(win->Doc.MapMeta, 0);
    // 0x020C is SetWindowExt and 0x0000 the closing record.
    EXPECT_EQ(records(win->Doc.MapMeta), (std::vector<int>{0x020C, 0x0000}));
    EXPECT_EQ(win->IsChanged, 1);
    EXPECT_EQ(win->DrawnOption, win->Params.MapOption);
    EXPECT_EQ(win->Doc.MapPict.mm, MM_ANISOTROPIC);
    // 192 mm over 640 pixels: 300 pixels give 9000, and the 150 below give 4500.
    EXPECT_EQ(win->Doc.MapPict.xExt, 192 * 300 * 100 / 640);  // 0.01 mm at 0.3 mm a pixel
    EXPECT_EQ(win->Doc.MapPict.yExt, 144 * 150 * 100 / 480);
}

TEST_F(DrwMapTest, PreviousMapGoesToTheUndoSlotWithTheNewParameters) {
    win->DrwMap();
    const HMETAFILE first = win->Doc.MapMeta;
    // Both changes fall between the two drawings, so the comparisons below can tell the new
    // parameters from those of the first map.
    std::strcpy(win->Params.ParamBlockA.sizCoast, "3");
    win->View.Drw.west = -100;
    win->DrwMap();
    // The same handle moves to the undo slot; it is not a copy.
    EXPECT_EQ(win->Doc.UndoPict.hMF, first);
    EXPECT_EQ(win->Doc.UndoPict.mm, MM_ANISOTROPIC);
    EXPECT_NE(win->Doc.MapMeta, first);
    EXPECT_EQ(std::memcmp(&win->Doc.UndoParams.ParamBlockA, &win->Params.ParamBlockA, sizeof(ParamBlockA)), 0);
    EXPECT_EQ(std::memcmp(&win->Doc.UndoParams.ParamBlockB, &win->Params.ParamBlockB, sizeof(ParamBlockB)), 0);
    EXPECT_EQ(win->Doc.UndoParams.Drw.west, -100);

    win->ClrWin();
    EXPECT_EQ(win->Doc.MapMeta, 0);
    EXPECT_EQ(win->DrawnOption, -1);
    EXPECT_EQ(win->IsChanged, 0);
    EXPECT_EQ(win->HasZoomRect, 0);
}

class PlaybackTest : public DrwMapTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlaybackTest, WindowShowsWhatThePictureShows) {
    points(LayerCoast, {{100, 0, 0}, {5, 30, 60}, {5, -40, 120}, {101, 10, -150}});
    points(LayerRiver, {{100, -60, -60}, {3, 60, 60}, {3, 20, 5}});
    for (int layer : {LayerIsland, LayerLake, LayerCountry, LayerState}) points(layer, {});
    std::strcpy(win->Params.ParamBlockA.sizRiver, "3");
    std::strcpy(win->Params.ParamBlockA.GridLatText, "20");
    win->Params.ParamBlockB.optEquirect = GetParam() == ProjEquirect;
    win->Params.ParamBlockB.optMercator = GetParam() == ProjMercator;
    win->Params.ParamBlockB.optSatellite = GetParam() == ProjSatellite;
    // Called once the projection flags are set, because the limits read next must belong to that
    // projection.
    win->GetDlgPlt();
    const double h = win->Projections.SatView().getHorzLim();
    win->View.Drw = GetParam() == ProjSatellite
                        ? Bounds{-h, h * 0.6, h * 0.9, -h * 0.8}  // the frame cut by the edges
                        : win->Params.Lim;
    win->DrwMap();
    // The colour counts that follow keep two blank windows from passing as equal.
    const std::vector<COLORREF> drawn = pixels();
    // Something of every kind was drawn: the river, the grid, the border.
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), RGB(0, 0, 128)), 30);
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), RGB(160, 160, 164)), 30);
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), RGB(0, 0, 0)), 100);

    // Erases and repaints at once, so the second reading cannot find pixels left from the drawing
    // pass.
    InvalidateRect(win->HWindow, nullptr, TRUE);
    UpdateWindow(win->HWindow);
    EXPECT_EQ(pixels(), drawn);
}

INSTANTIATE_TEST_SUITE_P(Projections, PlaybackTest,
                         ::testing::Values(ProjEquirect, ProjMercator, ProjSatellite));

}  // namespace
