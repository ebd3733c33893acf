// The dialogs as the templates lay them out: every control where its
// dialog units put it, inside its dialog, and every text whole inside its
// control in the system font.
#include "colour/colorbtn.h"
#include "ui/gazmor_dialog.h"
#include "resources/dialogs.h"
#include "ui/tests/ui_test_support.h"
#include "user/observe.h"

namespace {

using DialogLayout = uitest::MainWindowTest;

RECT inDialog(HWND control, HWND dialog) {
    RECT r;
    GetWindowRect(control, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    return {corner.x, corner.y, static_cast<int16_t>(corner.x + r.right - r.left),
            static_cast<int16_t>(corner.y + r.bottom - r.top)};
}

// Room the control's own parts take beside its text.
int decoration(const user::DialogItemTemplate& item) {
    const DWORD kind = item.style & 0x0F;
    if (std::string_view(item.className) != "Button") return 0;
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) return 8;
    return 13 + 4 + 2;  // box or circle, gap, focus frame
}

void checkLayout(HWND dialog, const user::DialogResource& t) {
    SCOPED_TRACE(t.name);
    RECT client;
    GetClientRect(dialog, &client);
    RECT size{0, 0, t.cx, t.cy};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    HDC dc = GetDC(dialog);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    size_t index = 0;
    for (const user::DialogItemTemplate& item : t.items) {
        SCOPED_TRACE(::testing::Message()
                     << "item " << index << " id " << item.id << " " << item.text);
        const HWND control = user::inspect::children(dialog).at(index++);
        EXPECT_EQ(GetDlgCtrlID(control), item.id);
        RECT want{item.x, item.y, static_cast<int16_t>(item.x + item.cx),
                  static_cast<int16_t>(item.y + item.cy)};
        MapDialogRect(dialog, &want);
        const RECT got = inDialog(control, dialog);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
        const DWORD kind = item.style & 0x0F;
        const bool text =
            *item.text && !(std::string_view(item.className) == "Static" && kind == SS_ICON);
        if (!text) continue;
        const int width = want.right - want.left - decoration(item);
        RECT need{0, 0, static_cast<int16_t>(width), 0};
        DrawText(dc, item.text, -1, &need, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_LE(need.right - need.left, width) << "the text is wider than its control";
        // The lines fit the control, and the dialog, which may cut a control
        // off; a text without descenders may lose the bottom of its cell.
        const bool descends =
            std::string_view(item.text).find_first_of("gjpqy,;") != std::string_view::npos;
        const int room = std::min<int>(want.bottom, client.bottom) - want.top +
                         (descends ? 0 : metrics.tmDescent);
        EXPECT_LE(need.bottom - need.top, room) << "the text has more lines than room";
    }
    ReleaseDC(dialog, dc);
}

TEST_F(DialogLayout, ParameterDialogsAndAboutBoxHoldTheirTexts) {
    for (int id : {2000, 3000, 4000}) {
        auto* dialog = new TGazmorDialog(win, id);
        ASSERT_TRUE(dialog->Create()) << id;
        for (const user::DialogResource& t : GazmorDialogs())
            if (t.name == std::string("#").append(std::to_string(id)))
                checkLayout(dialog->HWindow, t);
        delete dialog;
    }
}

TEST_F(DialogLayout, ColourPickerHoldsItsTexts) {
    COLORREF color = RGB(1, 2, 3);
    auto* picker = new TColorDialog(win, color);
    ASSERT_TRUE(picker->Create());
    for (const user::DialogResource& t : GazmorDialogs())
        if (std::string_view(t.name) == "COLORDIALOG") checkLayout(picker->HWindow, t);
    delete picker;
}

}  // namespace
