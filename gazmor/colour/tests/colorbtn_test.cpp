// The colour picker's rules for bars, edits and swatches, its result, and
// the swatch's data transfer. The picker runs modeless here, so that each
// notification can be sent to it in turn.
#include "colour/colorbtn.h"
#include "ui/tests/ui_test_support.h"

namespace {

// Opens the picker on a member colour, sends it the messages that real input would cause, and then
// compares all its controls with one expected colour. Tests that close the picker must set the
// pointer to null, because the dialog has deleted itself by then.
class ColorPicker : public uitest::MainWindowTest {
protected:
    void open(COLORREF start) {
        color = start;
        picker = new TColorDialog(win, color);
        ASSERT_TRUE(picker->Create());
    }
    void TearDown() override {
        // The picker goes before the base fixture tears down the main window, which is its parent.
        if (picker && IsWindow(picker->HWindow)) delete picker;
        uitest::MainWindowTest::TearDown();
    }
    std::string text(TEdit* edit) {
        char buffer[8];
        edit->GetText(buffer, sizeof buffer);
        return buffer;
    }
    // The bars, the edits and the current swatch show `c`, the Nearest swatch
    // its nearest solid colour.
    void expectShowing(COLORREF c, const char* red, const char* green, const char* blue) {
        EXPECT_EQ(picker->CurrentSwatch->Color, c);
        EXPECT_EQ(picker->RedBar->GetPosition(), GetRValue(c));
        EXPECT_EQ(picker->GreenBar->GetPosition(), GetGValue(c));
        EXPECT_EQ(picker->BlueBar->GetPosition(), GetBValue(c));
        EXPECT_EQ(text(picker->RedEdit), red);
        EXPECT_EQ(text(picker->GreenEdit), green);
        EXPECT_EQ(text(picker->BlueEdit), blue);
        EXPECT_EQ(picker->NearestSwatch->Color, picker->GetNearest(c));
    }
    void scroll(TScrollBar* bar, WPARAM code, int pos = 0) {
        // The scroll code travels in wParam, with the position in the low word of lParam and the
        // bar's handle in the high word.
        SendMessage(picker->HWindow, WM_HSCROLL, code,
                    MAKELONG(static_cast<WORD>(pos), bar->HWindow));
    }
    void clickSwatch(int id, UINT message) {
        SendMessage(GetDlgItem(picker->HWindow, id), message, 0, MAKELPARAM(2, 2));
    }

    // The picker's transfer buffer: it changes only when the dialog closes with OK.
    COLORREF color = 0;
    TColorDialog* picker = nullptr;
};

TEST_F(ColorPicker, OpensOnTheCallersColour) {
    open(RGB(166, 202, 240));
    expectShowing(RGB(166, 202, 240), "166", "202", "240");
}

TEST_F(ColorPicker, TypedComponentsCountUpTo255AndStayAsTyped) {
    open(RGB(10, 20, 30));
    struct Case {
        const char* typed;
        int red;
    };
    // 300 is capped, -5 wraps to a large unsigned value and is capped too, an empty edit is 0, and
    // parsing stops at the first letter but skips leading blanks.
    for (const Case c :
         {Case{"300", 255}, Case{"-5", 255}, Case{"", 0}, Case{"12a", 12}, Case{" 7", 7}}) {
        picker->RedEdit->SetText(c.typed);
        EXPECT_EQ(GetRValue(picker->CurrentSwatch->Color), c.red) << c.typed;
        EXPECT_EQ(picker->RedBar->GetPosition(), c.red) << c.typed;
        EXPECT_EQ(text(picker->RedEdit), c.typed) << "the edit is not corrected";
        EXPECT_EQ(picker->NearestSwatch->Color, picker->GetNearest(picker->CurrentSwatch->Color));
    }
}

TEST_F(ColorPicker, ABarSetsTheColourWhenTheMouseLetsGo) {
    open(RGB(10, 20, 30));
    // Tracking moves the bar alone; the dialog takes the new position only at the end of the
    // scroll, so swatch and edit still show the old colour.
    scroll(picker->GreenBar, SB_THUMBTRACK, 77);
    EXPECT_EQ(picker->GreenBar->GetPosition(), 77);
    EXPECT_EQ(picker->CurrentSwatch->Color, RGB(10, 20, 30)) << "not while the thumb is dragged";
    EXPECT_EQ(text(picker->GreenEdit), "20");
    scroll(picker->GreenBar, SB_THUMBPOSITION, 77);
    scroll(picker->GreenBar, SB_ENDSCROLL);
    expectShowing(RGB(10, 77, 30), "10", "77", "30");
    // Lines and pages move by 1 and 10 within the range.
    scroll(picker->BlueBar, SB_PAGEDOWN);
    // A page down and a line up take blue from 30 to 40 and back to 39.
    scroll(picker->BlueBar, SB_LINEUP);
    scroll(picker->BlueBar, SB_ENDSCROLL);
    expectShowing(RGB(10, 77, 39), "10", "77", "39");
    scroll(picker->RedBar, SB_TOP);
    scroll(picker->RedBar, SB_ENDSCROLL);
    scroll(picker->BlueBar, SB_BOTTOM);
    scroll(picker->BlueBar, SB_ENDSCROLL);
    expectShowing(RGB(0, 77, 255), "0", "77", "255");
}

TEST_F(ColorPicker, ASwatchClickTakesItsColourAndADoubleClickClosesWithIt) {
    open(RGB(1, 2, 3));
    // Swatch ids start at 113, so 114 is the second palette entry, pure red.
    clickSwatch(114, WM_LBUTTONDOWN);
    expectShowing(RGB(255, 0, 0), "255", "0", "0");
    EXPECT_EQ(color, RGB(1, 2, 3)) << "nothing reaches the caller before OK";
    // 108 is the current swatch itself, so clicking it must change nothing.
    clickSwatch(108, WM_LBUTTONDOWN);
    expectShowing(RGB(255, 0, 0), "255", "0", "0");
    // A real double click delivers a plain press first, so both messages are sent. Id 120 is
    // palette entry 7, counted from 0.
    clickSwatch(120, WM_LBUTTONDOWN);
    clickSwatch(120, WM_LBUTTONDBLCLK);
    EXPECT_EQ(color, RGB(166, 202, 240)) << "exactly the swatch's colour";
    picker = nullptr;  // the modeless dialog deleted itself when it closed
}

TEST_F(ColorPicker, CancelLeavesTheCallersColour) {
    open(RGB(1, 2, 3));
    clickSwatch(116, WM_LBUTTONDOWN);
    // Both a swatch and an edit have changed the working colour by now, so Cancel has something to
    // discard.
    picker->RedEdit->SetText("99");
    SendMessage(picker->HWindow, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(color, RGB(1, 2, 3));
    picker = nullptr;
}

TEST_F(ColorPicker, SwatchTransfersFourBytesAndOnlyWhenAsked) {
    TDialog dialog(win, "COLORDIALOG");
    TColorControl swatch(&dialog, 108, RGB(1, 2, 3));
    EXPECT_FALSE(swatch.IsTransferEnabled());
    // The nines are markers that would show any byte written by the size query.
    uint8_t buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(swatch.Transfer(buffer, TF_SIZEDATA), 4);
    EXPECT_EQ(buffer[0], 9) << "a size query copies nothing";
    const uint8_t in[4] = {4, 5, 6, 7};
    EXPECT_EQ(swatch.Transfer(const_cast<uint8_t*>(in), TF_SETDATA), 4);
    // The bytes 4, 5, 6, 7 are read lowest first, giving 0x07060504. The top byte lies outside
    // red, green and blue but must survive the round trip.
    EXPECT_EQ(swatch.Color, 0x07060504u) << "the fourth byte too";
    EXPECT_EQ(swatch.Transfer(buffer, TF_GETDATA), 4);
    EXPECT_EQ(buffer[3], 7);
}

}  // namespace
