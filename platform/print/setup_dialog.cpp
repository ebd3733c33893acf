// The setup dialog every driver shows: a radio button for each paper it
// offers, portrait or landscape, and for a file printer the output file.
// The template is made for the driver's choices each time.
#include "print/setup_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "user/controls.h"
#include "user/resources.h"

namespace print {

namespace {

// Control ids, for scripts as for the dialog procedure.
constexpr WORD kFirstPaper = 100, kPortrait = 200, kLandscape = 201, kFile = 300;
constexpr int16_t kPaperRow = 12;

// The one dialog up at a time, for its procedure.
struct Setup {
    const std::vector<MediaChoice>* media;
    PrinterSettings* settings;
};
Setup* active = nullptr;

BOOL setupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    Setup& s = *active;
    const int papers = static_cast<int>(s.media->size());
    if (message == WM_INITDIALOG) {
        const auto it = std::ranges::find(*s.media, s.settings->media, &MediaChoice::media);
        CheckRadioButton(dialog, kFirstPaper, kFirstPaper + papers - 1,
                         kFirstPaper + static_cast<int>(it - s.media->begin()));
        CheckRadioButton(dialog, kPortrait, kLandscape,
                         s.settings->orientation == DMORIENT_LANDSCAPE ? kLandscape : kPortrait);
        SetDlgItemText(dialog, kFile, s.settings->file.c_str());
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (wParam == IDOK) {
        for (int i = 0; i < papers; ++i) {
            if (IsDlgButtonChecked(dialog, kFirstPaper + i))
                s.settings->media = (*s.media)[i].media;
        }
        s.settings->orientation =
            IsDlgButtonChecked(dialog, kLandscape) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        if (GetDlgItem(dialog, kFile)) {
            char file[1024] = "";
            GetDlgItemText(dialog, kFile, file, sizeof file);
            s.settings->file = *file ? file : kDefaultPdfFile;
        }
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

bool runSetupDialog(HWND parent, const SetupChoices& choices, PrinterSettings& settings) {
    std::vector<MediaChoice> media = choices.media;
    // A paper stored earlier that the printer no longer lists stays choosable.
    if (std::ranges::find(media, settings.media, &MediaChoice::media) == media.end()) {
        media.insert(media.begin(),
                     {settings.media, settings.media.empty() ? "Default" : settings.media});
    }
    using Item = user::DialogItemTemplate;
    constexpr DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    const auto rows = static_cast<int16_t>(media.size());
    const int16_t boxHeight = static_cast<int16_t>(std::max<int>(rows, 2) * kPaperRow + 16);
    std::vector<Item> items;
    items.push_back({"Paper", 0xFFFF, "Button", BS_GROUPBOX | WS_GROUP, 6, 4, 110, boxHeight});
    for (int16_t i = 0; i < rows; ++i) {
        items.push_back({media[i].label.c_str(), static_cast<WORD>(kFirstPaper + i), "Button",
                         radio | (i == 0 ? WS_GROUP : 0), 12,
                         static_cast<int16_t>(16 + kPaperRow * i), 100, 10});
    }
    items.push_back({"Orientation", 0xFFFF, "Button", BS_GROUPBOX | WS_GROUP, 122, 4, 80, 44});
    items.push_back({"&Portrait", kPortrait, "Button", radio | WS_GROUP, 128, 16, 70, 10});
    items.push_back({"&Landscape", kLandscape, "Button", radio, 128, 16 + kPaperRow, 70, 10});
    int16_t y = static_cast<int16_t>(4 + boxHeight + 6);
    if (choices.hasFile) {
        items.push_back({"Output &file:", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 6, y, 196, 8});
        items.push_back({"", kFile, "Edit",
                         ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 6,
                         static_cast<int16_t>(y + 10), 196, 12});
        y = static_cast<int16_t>(y + 28);
    }
    items.push_back(
        {"OK", IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 100, y, 48, 14});
    items.push_back({"Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 154, y, 48, 14});
    const user::DialogResource dialog{"PrinterSetup",
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                      20,
                                      20,
                                      208,
                                      static_cast<int16_t>(y + 20),
                                      choices.title.c_str(),
                                      items};

    PrinterSettings chosen = settings;
    Setup setup{&media, &chosen};
    Setup* outer = std::exchange(active, &setup);
    const int result = user::dialogBoxIndirect(dialog, parent, setupProc, 0);
    active = outer;
    if (result != IDOK) return false;
    settings = chosen;
    return true;
}

}  // namespace print
