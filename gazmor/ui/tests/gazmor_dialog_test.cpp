// The parameter dialogs' controls take the slices of their blocks that the
// record's layout gives them: each control shows its own field.
#include <cstring>

#include "ui/gazmor_dialog.h"
#include "ui/tests/ui_test_support.h"

namespace {

using GazmorDialog = uitest::MainWindowTest;

// Fills the window's parameter blocks with known values, creates a dialog over them and reads the
// controls back through their ids. The blocks are then wiped, or a separate buffer is put in their
// place, and TF_GETDATA has to rebuild them from the controls alone. The values must be set before
// Create, which is when the controls take them up. This helper reads at most 15 characters, enough
// for the short texts used here.
std::string itemText(HWND dialog, int id) {
    char text[16];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

TEST_F(GazmorDialog, SetDrawControlsShowTheirFieldsAndGiveThemBack) {
    ParamBlockA& a = win->Params.ParamBlockA;
    // Sizes and colours differ from layer to layer, so a shifted slice shows up: layer 3 gets a
    // set flag, RGB(3, 6, 9) and "13".
    for (int i = 0; i < LayerCount; ++i) {
        a.sel()[i] = i % 2;
        a.col()[i] = RGB(i, 2 * i, 3 * i);
        std::snprintf(a.siz()[i], sizeof a.siz()[i], "%d", 10 + i);
    }
    std::strcpy(a.GridLatText, "5");
    std::strcpy(a.GridLonText, "6");
    std::strcpy(a.EastText, "170");
    std::strcpy(a.WestText, "-170");
    std::strcpy(a.NorthText, "80");
    std::strcpy(a.SouthText, "-80");
    std::strcpy(a.MapResText, "2");
    // Taken before the dialog exists, as the reference for the round trip.
    const ParamBlockA before = a;
    auto* dialog = new TGazmorDialog(win, 3000);
    ASSERT_TRUE(dialog->Create());
    const HWND d = dialog->HWindow;
    // Layer i has its check box at 3100 + i and its size at 3116 + i, so layer 3 uses 3103 and
    // 3119.
    for (int i = 0; i < LayerCount; ++i) {
        EXPECT_EQ(IsDlgButtonChecked(d, 3100 + i), static_cast<UINT>(i % 2));
        EXPECT_EQ(itemText(d, 3116 + i), std::to_string(10 + i));
    }
    const std::pair<int, std::string> edits[] = {{3128, "5"},    {3129, "6"},  {3125, "170"},
                                                 {3124, "-170"}, {3126, "80"}, {3127, "-80"},
                                                 {3130, "2"}};
    for (const auto& [id, text] : edits) EXPECT_EQ(itemText(d, id), text) << id;
    // With the block zeroed, whatever matches afterwards came from the dialog. This also covers
    // the colours, which no check above reads.
    std::memset(&a, 0, sizeof a);
    dialog->TransferData(TF_GETDATA);
    EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0) << "every byte back in its place";
    delete dialog;
}

TEST_F(GazmorDialog, OptionsControlsShowTheirFields) {
    ParamBlockB& b = win->Params.ParamBlockB;
    ParamBlockC& c = win->Params.ParamBlockC;
    b = {};
    c = {};
    b.optSatellite = 1;
    // The digits follow the control ids: 2005 shows "1" and 2008 shows "4", which the loop below
    // computes as id - 2004.
    std::strcpy(b.SatLatText, "1");
    std::strcpy(b.SatLonText, "2");
    std::strcpy(b.SatAltText, "3");
    std::strcpy(b.SatRotText, "4");
    b.isDimCheck = 1;
    b.optMm = 1;
    c.isKeepAspect = 1;
    const ParamBlockB before = b;
    const ParamBlockC beforeC = c;
    auto* dialog = new TGazmorDialog(win, 2000);
    ASSERT_TRUE(dialog->Create());
    const HWND d = dialog->HWindow;
    // Four buttons are expected on, one for each flag set above; the rest must stay off.
    const std::pair<int, UINT> checks[] = {{2002, 0}, {2003, 0}, {2004, 1}, {2009, 1},
                                           {2010, 0}, {2011, 0}, {2012, 1}, {2013, 0},
                                           {2014, 0}, {2015, 0}, {2016, 0}, {2017, 1}};
    for (const auto& [id, state] : checks) EXPECT_EQ(IsDlgButtonChecked(d, id), state) << id;
    for (int id = 2005; id <= 2008; ++id) EXPECT_EQ(itemText(d, id), std::to_string(id - 2004));
    // Both blocks are wiped because a single transfer has to restore the two of them.
    std::memset(&b, 0, sizeof b);
    std::memset(&c, 0, sizeof c);
    dialog->TransferData(TF_GETDATA);
    EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0);
    EXPECT_EQ(std::memcmp(&c, &beforeC, sizeof c), 0);
    delete dialog;
}

// Each world projection's button takes its own word of the block after
// ParamBlockB, and the transfer ends with that block: the drawing values
// behind it are never written.
TEST_F(GazmorDialog, OptionsTransferBothBlocksAndNoMore) {
    // Treats the four fields from optEqualEarth on as an array: k = 2 sets the third, and only
    // button 2015 may be checked.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ParamBlockC& c = win->Params.ParamBlockC;
        win->Params.ParamBlockB = {};
        c = {};
        (&c.optEqualEarth)[k] = 1;
        auto* dialog = new TGazmorDialog(win, 2000);
        ASSERT_TRUE(dialog->Create());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(IsDlgButtonChecked(dialog->HWindow, 2013 + i), UINT(i == k)) << 2013 + i;
        EXPECT_EQ(IsDlgButtonChecked(dialog->HWindow, 2002), 0u);
        constexpr size_t blocks = sizeof(ParamBlockB) + sizeof(ParamBlockC);
        // Eight spare bytes behind the two blocks reveal a transfer that runs too far.
        unsigned char buffer[blocks + 8];
        std::memset(buffer, 0xA5, sizeof buffer);
        // Swapped in after Create, so the controls still hold the window's values while the
        // reading goes to the patterned buffer.
        dialog->SetTransferBuffer(buffer);
        dialog->TransferData(TF_GETDATA);
        ParamBlockC got;
        // ParamBlockC starts right behind ParamBlockB in the transfer buffer.
        std::memcpy(&got, buffer + sizeof(ParamBlockB), sizeof got);
        EXPECT_EQ(std::memcmp(&got, &c, sizeof got), 0);
        for (size_t i = blocks; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0xA5) << i;
        delete dialog;
    }
}

}  // namespace
