// The setup dialog every driver shows: a list of the printers, the chosen
// one's papers in a list, portrait or landscape, and for a file printer the
// output file. Choosing another printer fills in its own page.
#include "print/setup_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "print/paper.h"
#include "user/controls.h"
#include "user/lparam.h"
#include "user/resources.h"

namespace print {

namespace {

// Control ids, for scripts as for the dialog procedure.
constexpr WORD kPapers = 100, kPortrait = 200, kLandscape = 201, kFile = 300, kFileLabel = 301,
               kPrinters = 400, kNotice = 500;

// The one dialog up at a time, for its procedure.
struct Setup {
    const PrinterList* list;
    const std::function<SetupPage(const PrinterChoice&)>* pageFor;
    size_t printer = 0;  // shown
    std::vector<MediaChoice> media;
    bool hasFile = false;
    size_t* chosen;
    PrinterSettings* settings;
};
Setup* active = nullptr;

// Sent to itself from WM_INITDIALOG: the lists are filled once the dialog
// is up, as a list box lays out its scroll bar only in a visible window.
constexpr UINT kFillLists = WM_USER + 100;

void addRow(HWND dialog, WORD id, const std::string& text) {
    const user::PointerParam row(text.c_str());
    SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, row.token());
}

int selectedRow(HWND dialog, WORD id) {
    return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}

// The page of printer `index`: its papers with its setting chosen (a paper
// stored earlier that the printer no longer lists stays choosable), its
// orientation, its file and what could not be listed.
void showPage(HWND dialog, Setup& s, size_t index, const PrinterSettings* kept) {
    const SetupPage page = (*s.pageFor)(s.list->printers[index]);
    const PrinterSettings& settings = kept ? *kept : page.settings;
    s.printer = index;
    s.media = page.choices.media;
    s.hasFile = page.choices.hasFile;
    if (std::ranges::find(s.media, settings.media, &MediaChoice::media) == s.media.end()) {
        s.media.insert(s.media.begin(),
                       {settings.media, settings.media.empty() ? std::string("Default")
                                                               : mediaLabel(settings.media)});
    }
    SendDlgItemMessage(dialog, kPapers, LB_RESETCONTENT, 0, 0);
    for (const MediaChoice& m : s.media) addRow(dialog, kPapers, m.label);
    const auto at = std::ranges::find(s.media, settings.media, &MediaChoice::media);
    SendDlgItemMessage(dialog, kPapers, LB_SETCURSEL, static_cast<WPARAM>(at - s.media.begin()), 0);
    CheckRadioButton(dialog, kPortrait, kLandscape,
                     settings.orientation == DMORIENT_LANDSCAPE ? kLandscape : kPortrait);
    SetDlgItemText(dialog, kFile, s.hasFile ? settings.file.c_str() : "");
    EnableWindow(GetDlgItem(dialog, kFile), s.hasFile);
    EnableWindow(GetDlgItem(dialog, kFileLabel), s.hasFile);
    const std::string& notice = !page.choices.notice.empty() ? page.choices.notice : s.list->notice;
    SetDlgItemText(dialog, kNotice, notice.c_str());
}

void confirm(HWND dialog, Setup& s) {
    PrinterSettings& out = *s.settings;
    const int paper = selectedRow(dialog, kPapers);
    out.media =
        paper >= 0 && static_cast<size_t>(paper) < s.media.size() ? s.media[paper].media : "";
    out.orientation =
        IsDlgButtonChecked(dialog, kLandscape) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    out.file.clear();
    if (s.hasFile) {
        char file[1024] = "";
        GetDlgItemText(dialog, kFile, file, sizeof file);
        out.file = *file ? file : kDefaultPdfFile;
    }
    *s.chosen = s.printer;
}

BOOL setupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Setup& s = *active;
    if (message == WM_INITDIALOG) {
        PostMessage(dialog, kFillLists, 0, 0);
        return TRUE;
    }
    if (message == kFillLists) {
        for (const PrinterChoice& p : s.list->printers) addRow(dialog, kPrinters, p.label);
        SendDlgItemMessage(dialog, kPrinters, LB_SETCURSEL, static_cast<WPARAM>(*s.chosen), 0);
        showPage(dialog, s, *s.chosen, s.settings);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (wParam == kPrinters && HIWORD(lParam) == LBN_SELCHANGE) {
        const int row = selectedRow(dialog, kPrinters);
        if (row >= 0 && static_cast<size_t>(row) != s.printer) {
            // The printer first shown keeps what the caller gave for it.
            const bool first = static_cast<size_t>(row) == *s.chosen;
            showPage(dialog, s, static_cast<size_t>(row), first ? s.settings : nullptr);
        }
        return TRUE;
    }
    if (wParam == IDOK) {
        confirm(dialog, s);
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

bool runSetupDialog(HWND parent, const PrinterList& list,
                    const std::function<SetupPage(const PrinterChoice&)>& pageFor, size_t& chosen,
                    PrinterSettings& settings) {
    using Item = user::DialogItemTemplate;
    constexpr DWORD tab = WS_TABSTOP | WS_GROUP;
    constexpr DWORD listBox = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | tab;
    constexpr DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    const Item items[] = {
        {"&Printer:", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 6, 4, 236, 8},
        {"", kPrinters, "ListBox", listBox, 6, 14, 236, 42},
        {"P&aper:", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 6, 60, 150, 8},
        {"", kPapers, "ListBox", listBox, 6, 70, 150, 66},
        {"Orientation", 0xFFFF, "Button", BS_GROUPBOX | WS_GROUP, 162, 60, 80, 44},
        {"P&ortrait", kPortrait, "Button", radio | WS_GROUP, 168, 72, 70, 10},
        {"&Landscape", kLandscape, "Button", radio, 168, 86, 70, 10},
        {"Output &file:", kFileLabel, "Static", SS_LEFT | WS_GROUP, 6, 142, 236, 8},
        {"", kFile, "Edit", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | tab, 6, 152, 236, 12},
        {"", kNotice, "Static", SS_LEFT | WS_GROUP, 6, 170, 236, 18},
        {"OK", IDOK, "Button", BS_DEFPUSHBUTTON | tab, 140, 192, 48, 14},
        {"Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 194, 192, 48, 14},
    };
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const user::DialogResource dialog{"PrinterSetup", style, 20, 20, 248, 212, "Printer Setup", items};

    size_t picked = chosen;
    PrinterSettings result = settings;
    Setup setup{&list, &pageFor, chosen, {}, false, &picked, &result};
    Setup* outer = std::exchange(active, &setup);
    const int answer = user::dialogBoxIndirect(dialog, parent, setupProc, 0);
    active = outer;
    if (answer != IDOK) return false;
    chosen = picked;
    settings = result;
    return true;
}

}  // namespace print
