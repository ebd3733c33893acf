// The framework's file dialog: resources 32512 ("File Open") and 32513
// ("File Save As"), in the classic shape: a name field, the files that
// match the pattern, the directories with the parent, the directory shown
// as text, OK and Cancel. A program lists the two templates among its
// dialog resources.
#pragma once
#include <string>

#include "owl/owl.h"
#include "user/controls.h"
#include "user/resources.h"
#include "win16.h"

namespace owl {

constexpr int SD_FILEOPEN = 32512, SD_FILESAVE = 32513;
// Control ids of the templates.
constexpr WORD ID_FNAME = 100, ID_FPATH = 101, ID_FLIST = 102, ID_DLIST = 103;

inline constexpr DWORD kFileDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// clang-format off
inline constexpr user::DialogItemTemplate kFileDialogItems[] = {
    {"File&name:", 0xFFFF, "Static", SS_LEFT, 6, 6, 40, 10},
    {"", ID_FNAME, "Edit", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 48, 4, 148, 12},
    {"Directory:", 0xFFFF, "Static", SS_LEFT, 6, 21, 40, 10},
    {"", ID_FPATH, "Static", SS_LEFT | SS_NOPREFIX, 48, 21, 148, 10},
    {"&Files:", 0xFFFF, "Static", SS_LEFT, 6, 35, 90, 10},
    {"", ID_FLIST, "ListBox", LBS_STANDARD | WS_TABSTOP | WS_GROUP, 6, 46, 92, 90},
    {"&Directories:", 0xFFFF, "Static", SS_LEFT, 104, 35, 92, 10},
    {"", ID_DLIST, "ListBox", LBS_STANDARD | WS_TABSTOP | WS_GROUP, 104, 46, 92, 90},
    {"OK", IDOK, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 204, 4, 44, 14},
    {"Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 204, 22, 44, 14},
};
// clang-format on
inline constexpr user::DialogResource kFileOpenTemplate{
    "#32512", kFileDialogStyle, 20, 20, 254, 142, "File Open", kFileDialogItems};
inline constexpr user::DialogResource kFileSaveTemplate{
    "#32513", kFileDialogStyle, 20, 20, 254, 142, "File Save As", kFileDialogItems};

// What the dialog does, on its window: fills the lists from its own
// directory and pattern, follows the lists, and decides what a name in the
// field means when OK is pressed.
class FileDialogCore {
public:
    // `name` (MAXPATH bytes) gives the start ("*.gmp", a name, a whole
    // path) and gets the whole path of the file chosen.
    explicit FileDialogCore(LPSTR name) : name_(name) {}

    void setup(HWND dialog);
    // OK: true when a file was chosen (its path is in the name buffer);
    // false when the name was a pattern or a directory, now shown, a
    // directory that does not exist, which a message says, or empty.
    bool ok(HWND dialog);
    // A list's notification: a selection shows its name in the field, a
    // double click chooses the file or enters the directory. True when a
    // double-clicked file was chosen.
    bool listNote(HWND dialog, int id, WORD code);

    const std::string& directory() const { return dir_; }

private:
    void fill(HWND dialog);
    void moveTo(HWND dialog, const std::string& dir, const std::string& pattern);
    // Says that the directory of `typed` (or `typed` itself, when `whole`)
    // does not exist; false, as the dialog stays.
    bool missing(HWND dialog, const std::string& typed, bool whole);
    std::string listText(HWND dialog, int id) const;
    void showDirectory(HWND dialog);

    LPSTR name_;
    std::string dir_;
    std::string pattern_;
};

}  // namespace owl

// The framework's class: resource SD_FILEOPEN or SD_FILESAVE, and a name
// buffer of MAXPATH bytes that gives the start and, when ExecDialog
// returns IDOK, holds the whole path of the file chosen.
class TFileDialog : public TDialog {
    DECLARE_RESPONSE_TABLE(TFileDialog);

public:
    TFileDialog(TWindowsObject* parent, int resourceId, LPSTR name, TModule* module = nullptr);

    void SetupWindow() override;
    // A pattern or a directory is shown; a file ends the dialog.
    void Ok(TMessage& msg) override;
    void HandleFList(TMessage& msg);
    void HandleDList(TMessage& msg);

private:
    owl::FileDialogCore core_;
};
