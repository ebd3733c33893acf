/*
 * Runs a file chooser on a dialog window and leaves the chosen path in the caller's buffer. setup
 * comes first: it turns the buffer's text into a directory, a pattern and a field text, and fill
 * shows the lists. The OK button and double clicks both end in FileDialogCore::ok, which either
 * moves to another directory or pattern and returns false, or writes the path and returns true, on
 * which TFileDialog calls TDialog::Ok. One static string carries the directory from one dialog to
 * the next.
 */
#include "owl/file_dialog.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "owl/file_paths.h"
#include "user/controls.h"
#include "user/lparam.h"

namespace owl {

namespace {

// The dialog's directory outlives it: the next file dialog starts there.
std::string& lastDirectory() {
    // Set from the working directory on the first call only; later changes of the working
    // directory are not followed.
    static std::string dir = [] {
        std::error_code error;
        const std::string cwd = std::filesystem::current_path(error).string();
        return error ? std::string("/") : cwd;
    }();
    return dir;
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string joined(const std::string& dir, const std::string& name) {
    // The root already ends in '/', so plain joining would give "//name".
    return dir == "/" ? "/" + name : dir + "/" + name;
}

void fillList(HWND dialog, int id, UINT attributes, const std::string& spec) {
    // LB_DIR adds to what the list holds, so the old entries must go first.
    SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
    const user::PointerParam text(spec.c_str());
    SendDlgItemMessage(dialog, id, LB_DIR, static_cast<WPARAM>(attributes), text.token());
}

// 0, or why the directory cannot be listed: one we may not read would
// otherwise look empty.
int listingError(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return errno;
    closedir(d);
    return 0;
}

}  // namespace

void FileDialogCore::setup(HWND dialog) {
    const DialogStart start = startFor(name_, lastDirectory());
    dir_ = isDirectory(start.dir) ? start.dir : lastDirectory();
    pattern_ = start.pattern;
    // One less than MAXPATH leaves room for the NUL in ok's buffer.
    SendDlgItemMessage(dialog, ID_FNAME, EM_LIMITTEXT, MAXPATH - 1, 0);
    SetDlgItemText(dialog, ID_FNAME, start.name.c_str());
    SendDlgItemMessage(dialog, ID_FNAME, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    fill(dialog);
}

void FileDialogCore::fill(HWND dialog) {
    fillList(dialog, ID_FLIST, DDL_READWRITE, joined(dir_, pattern_));
    // Directories are matched with "*", or the file pattern would hide them; DDL_EXCLUSIVE keeps
    // plain files out.
    fillList(dialog, ID_DLIST, DDL_DIRECTORY | DDL_EXCLUSIVE, joined(dir_, "*"));
    showDirectory(dialog);
    // Remembered on each fill, so a dialog that is later cancelled still sets where the next one
    // starts.
    lastDirectory() = dir_;
    if (const int error = listingError(dir_)) {
        const std::string text = "Directory \"" + lastComponent(dir_) +
                                 "\" cannot be read: " + std::strerror(error) + ".";
        MessageBox(dialog, text.c_str(), "File Error", MB_OK | MB_ICONEXCLAMATION);
    }
}

// A directory too long for its field loses its first components to "...".
void FileDialogCore::showDirectory(HWND dialog) {
    const HWND field = GetDlgItem(dialog, ID_FPATH);
    RECT box{};
    GetClientRect(field, &box);
    std::string shown = dir_;
    const HDC dc = GetDC(field);
    auto width = [&](const std::string& s) {
        return static_cast<int>(LOWORD(GetTextExtent(dc, s.c_str(), static_cast<int>(s.size()))));
    };
    // "/usr/share/maps" is cut at the '/' at 4 to ".../share/maps", then at 10 to ".../maps". With
    // no further '/', the loop stops, so the last component stays whole even when it is too wide.
    for (size_t from = 1; width(shown) > box.right && from < dir_.size();) {
        from = dir_.find('/', from + 1);
        if (from == std::string::npos) break;
        shown = "..." + dir_.substr(from);
    }
    ReleaseDC(field, dc);
    SetDlgItemText(dialog, ID_FPATH, shown.c_str());
}

std::string FileDialogCore::listText(HWND dialog, int id) const {
    const LRESULT index = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
    if (index < 0) return {};
    const LRESULT size =
        SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (size < 0) return {};
    // LB_GETTEXT also writes a NUL, which the length leaves out; the resize below drops it again.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    const user::PointerParam buffer(text.data());
    SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), buffer.token());
    text.resize(static_cast<size_t>(size));
    return text;
}

bool FileDialogCore::ok(HWND dialog) {
    std::string typed(MAXPATH, '\0');
    typed.resize(static_cast<size_t>(GetDlgItemText(dialog, ID_FNAME, typed.data(), MAXPATH)));
    if (typed.empty()) {
        MessageBeep(0);
        return false;
    }
    const std::string path = resolvePath(dir_, typed);
    const bool dirOnly = typed.back() == '/';  // "maps/new/" is a directory, never a file
    if (dirOnly || isDirectory(path)) {
        if (!isDirectory(path)) return missing(dialog, typed, true);
        moveTo(dialog, path, pattern_);
        return false;
    }
    if (!isDirectory(directoryOf(path))) return missing(dialog, typed, false);
    if (actsAsPattern(path)) {
        moveTo(dialog, directoryOf(path), lastComponent(path));
        return false;
    }
    // The field's limit does not bound this length: resolvePath may have put a directory before
    // the name.
    if (path.size() >= MAXPATH) {
        MessageBeep(0);
        return false;
    }
    // The check above leaves room for the NUL. The file need not exist, so a new name is accepted
    // too.
    std::memcpy(name_, path.c_str(), path.size() + 1);
    lastDirectory() = directoryOf(path);
    return true;
}

void FileDialogCore::moveTo(HWND dialog, const std::string& dir, const std::string& pattern) {
    dir_ = dir;
    // ok may pass pattern_ itself here; assigning a string to itself leaves it unchanged.
    pattern_ = pattern;
    fill(dialog);
    // Back to the name field, its pattern selected for the next name.
    SetDlgItemText(dialog, ID_FNAME, pattern_.c_str());
    SetFocus(GetDlgItem(dialog, ID_FNAME));
    SendDlgItemMessage(dialog, ID_FNAME, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

// The directory is named as the user typed it: all of `typed`, or its part
// before the name (the dialog's own, for a bare name).
bool FileDialogCore::missing(HWND dialog, const std::string& typed, bool whole) {
    std::string dir = typed;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!whole) dir = typed.find('/') == std::string::npos ? dir_ : directoryOf(dir);
    char caption[64];
    GetWindowText(dialog, caption, sizeof caption);
    const std::string text = "Directory \"" + dir + "\" does not exist.";
    MessageBox(dialog, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool FileDialogCore::listNote(HWND dialog, int id, WORD code) {
    const std::string item = listText(dialog, id);
    if (item.empty()) return false;
    if (id == ID_FLIST) {
        SetDlgItemText(dialog, ID_FNAME, item.c_str());
        // ok reads the name back from the field, so the text must be set before this call.
        return code == LBN_DBLCLK && ok(dialog);
    }
    // "[name]": the directory's name between the brackets.
    const std::string name = item.size() > 2 ? item.substr(1, item.size() - 2) : item;
    if (code == LBN_DBLCLK) {
        // In "/data/maps", "[..]" gives "/data/maps/..", which ok resolves to "/data" and shows.
        SetDlgItemText(dialog, ID_FNAME, joined(dir_, name).c_str());
        return ok(dialog);
    }
    SetDlgItemText(dialog, ID_FNAME, (name + "/" + pattern_).c_str());
    return false;
}

}  // namespace owl

DEFINE_RESPONSE_TABLE(TFileDialog, TDialog)
RESPONSE(ID_FIRST + owl::ID_FLIST, HandleFList)
RESPONSE(ID_FIRST + owl::ID_DLIST, HandleDList)
END_RESPONSE_TABLE

TFileDialog::TFileDialog(TWindowsObject* parent, int resourceId, LPSTR name, TModule* module)
    : TDialog(parent, resourceId, module), core_(name) {}

void TFileDialog::SetupWindow() {
    TDialog::SetupWindow();
    core_.setup(HWindow);
}

void TFileDialog::Ok(TMessage& msg) {
    if (core_.ok(HWindow)) TDialog::Ok(msg);
}

void TFileDialog::HandleFList(TMessage& msg) {
    // The high word of LParam is the notification code, which tells a double click from a
    // selection.
    if (core_.listNote(HWindow, owl::ID_FLIST, msg.LP.Hi)) TDialog::Ok(msg);
}

void TFileDialog::HandleDList(TMessage& msg) { core_.listNote(HWindow, owl::ID_DLIST, msg.LP.Hi); }
