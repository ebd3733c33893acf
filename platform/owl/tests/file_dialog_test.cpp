// The file dialog's behaviour on its window: where it starts, what its lists
// hold, and what a name in its field means when OK is pressed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "owl/file_dialog.h"
#include "tests/support/null_display.h"
#include "user/hooks.h"
#include "user/lparam.h"
#include "user/observe.h"
#include "user/resources.h"

namespace {

namespace fs = std::filesystem;
using owl::FileDialogCore;

// dialogProc is a plain function with no object of its own, so it reaches the core under test
// through this pointer. open() sets it before CreateDialog, because WM_INITDIALOG arrives while
// the window is still being created.
owl::FileDialogCore* running = nullptr;
// Set to IDOK once the core says a file is chosen. dialogProc never clears it, so a test that goes
// on after a choice must zero it first.
int ended = 0;

// Records the end of the dialog instead of closing the window, so one test can choose several
// files in a row on the same dialog.
BOOL dialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: running->setup(dialog); return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK && running->ok(dialog)) ended = IDOK;
            // A list's notification has the list's id in wParam and the code in the high word of
            // lParam; pick() packs its messages the same way.
            if (wParam == owl::ID_FLIST || wParam == owl::ID_DLIST)
                if (running->listNote(dialog, wParam, HIWORD(static_cast<DWORD>(lParam))))
                    ended = IDOK;
            return TRUE;
        default: return FALSE;
    }
}

class FileDialogTest : public ::testing::Test {
protected:
    // The tests compare whole lists, so a file added here changes what several of them expect.
    void SetUp() override {
        testsupport::useNullDisplay();
        user::installResources(user::AppResources());
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string that ends
        // in them.
        std::string pattern = (fs::temp_directory_path() / "gazmor-fdlg-XXXXXX").string();
        dir = fs::path(mkdtemp(pattern.data()));
        for (const char* f : {"world.gmp", "europe.gmp", "notes.txt", ".secret.gmp"})
            std::ofstream(dir / f) << "x";
        fs::create_directories(dir / "old.maps");
        std::ofstream(dir / "old.maps/asia.gmp") << "x";
        std::memset(name, 0, sizeof name);
        ended = 0;
    }
    // The hook goes first, since it may hold a reference to a test's local vector, which is gone
    // by now. The window goes before `running` is cleared, so a message sent during its
    // destruction still finds the core.
    void TearDown() override {
        user::setMessageBoxHook(nullptr);
        if (dialog) DestroyWindow(dialog);
        running = nullptr;
        fs::remove_all(dir);
    }

    // `given` must fit in MAXPATH with its terminator. The core works on `name` itself, which is
    // why tests read the chosen path from there. A failed ASSERT_NE leaves only this helper, not
    // the test that called it.
    void open(const std::string& given, int resource = owl::SD_FILEOPEN) {
        std::strcpy(name, given.c_str());
        core = std::make_unique<FileDialogCore>(name);
        running = core.get();
        dialog = CreateDialog(0, MAKEINTRESOURCE(resource), 0, dialogProc);
        ASSERT_NE(dialog, 0);
    }
    // Asks the list box item by item, so it sees what the window holds and not what the core
    // believes. An error count of -1 skips the loop and gives an empty vector.
    std::vector<std::string> list(int id) {
        std::vector<std::string> items;
        const LRESULT n = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[MAXPATH];
            const user::PointerParam p(text);
            SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), p.token());
            items.push_back(text);
        }
        return items;
    }
    std::string field(int id) {
        char text[MAXPATH];
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    // SendMessage returns after the dialog has handled the button, so `ended`, the lists and the
    // directory can be checked at once.
    void typeAndOk(const std::string& text) {
        SetDlgItemText(dialog, owl::ID_FNAME, text.c_str());
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    }
    // LB_SELECTSTRING matches by prefix and -1 searches from the top, so "world" selects
    // "world.gmp". The notification is then sent by hand with the code wanted.
    void pick(int id, const std::string& item, WORD code) {
        const user::PointerParam p(item.c_str());
        SendDlgItemMessage(dialog, id, LB_SELECTSTRING, static_cast<WPARAM>(-1), p.token());
        SendMessage(dialog, WM_COMMAND, id, MAKELONG(GetDlgItem(dialog, id), code));
    }

    fs::path dir;
    char name[MAXPATH];
    std::unique_ptr<FileDialogCore> core;
    HWND dialog = 0;
};

using V = std::vector<std::string>;

TEST_F(FileDialogTest, OpensInTheGivenDirectoryWithSortedListsWithoutHiddenFiles) {
    open((dir / "world.gmp").string(), owl::SD_FILESAVE);
    char caption[32];
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "File Save As");
    EXPECT_EQ(field(owl::ID_FNAME), "world.gmp");
    // The name given is world.gmp, yet europe.gmp is listed too and notes.txt is not: the list is
    // not narrowed to the one name.
    EXPECT_EQ(list(owl::ID_FLIST), (V{"europe.gmp", "world.gmp"}));
    EXPECT_EQ(list(owl::ID_DLIST), (V{"[..]", "[old.maps]"}));
    EXPECT_EQ(core->directory(), dir.string());
}

TEST_F(FileDialogTest, PatternsRefilterAndDirectoriesAreEntered) {
    open((dir / "*.gmp").string());
    typeAndOk("*");
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(list(owl::ID_FLIST), (V{"europe.gmp", "notes.txt", "world.gmp"}));
    // A bare "*" left the hidden file out; a pattern that starts with a dot brings it in, without
    // "." or "..".
    typeAndOk(".*");
    EXPECT_EQ(list(owl::ID_FLIST), (V{".secret.gmp"}));
    typeAndOk("old.maps/*.gmp");  // a path with a pattern enters and filters
    EXPECT_EQ(core->directory(), (dir / "old.maps").string());
    EXPECT_EQ(list(owl::ID_FLIST), (V{"asia.gmp"}));
    EXPECT_EQ(field(owl::ID_FNAME), "*.gmp");
    typeAndOk("..");
    EXPECT_EQ(core->directory(), dir.string());
    // Going up by ".." keeps the filter set one step earlier, so notes.txt stays out.
    EXPECT_EQ(list(owl::ID_FLIST), (V{"europe.gmp", "world.gmp"}));
    // A double-clicked directory is entered; a selected one is offered.
    pick(owl::ID_DLIST, "[old.maps]", LBN_SELCHANGE);
    // The offer joins the directory to the current filter, so pressing OK on it would enter and
    // filter in one step.
    EXPECT_EQ(field(owl::ID_FNAME), "old.maps/*.gmp");
    pick(owl::ID_DLIST, "[old.maps]", LBN_DBLCLK);
    EXPECT_EQ(core->directory(), (dir / "old.maps").string());
    EXPECT_EQ(ended, 0);
    typeAndOk("missing/*.gmp");  // no such directory: nothing moves
    EXPECT_EQ(core->directory(), (dir / "old.maps").string());
}

TEST_F(FileDialogTest, AFileIsChosenWholeByNameOrByDoubleClick) {
    open("*.gmp");
    // The dialog was opened with no directory, so it is first moved to the test's own; the bare
    // names below are then resolved there.
    typeAndOk(dir.string());
    typeAndOk("new map");  // need not exist; spaces stay
    EXPECT_EQ(ended, IDOK);
    EXPECT_STREQ(name, (dir / "new map").c_str());

    ended = 0;
    pick(owl::ID_FLIST, "world", LBN_SELCHANGE);
    EXPECT_EQ(field(owl::ID_FNAME), "world.gmp");
    EXPECT_EQ(ended, 0);
    pick(owl::ID_FLIST, "europe", LBN_DBLCLK);
    EXPECT_EQ(ended, IDOK);
    EXPECT_STREQ(name, (dir / "europe.gmp").c_str());

    ended = 0;
    typeAndOk("");
    EXPECT_EQ(ended, 0);
}

// Wildcards in the name of a file that exists are part of its name; only a
// name that names nothing is a pattern.
TEST_F(FileDialogTest, AnExistingNameWithWildcardsIsAName) {
    // Read as a pattern, map[1].gmp matches map1.gmp and not itself, so the results show whether a
    // text was taken as a name or as a pattern.
    for (const char* f : {"map[1].gmp", "map1.gmp", "map2.gmp", "what?.gmp"})
        std::ofstream(dir / f) << "x";
    fs::create_directories(dir / "[old]");
    open((dir / "map[1].gmp").string(), owl::SD_FILESAVE);  // as Save As proposes it
    EXPECT_EQ(field(owl::ID_FNAME), "map[1].gmp");
    // The order is by character code: '1' and '2' come before '[', so map[1].gmp follows map2.gmp.
    EXPECT_EQ(list(owl::ID_FLIST),
              (V{"europe.gmp", "map1.gmp", "map2.gmp", "map[1].gmp", "what?.gmp", "world.gmp"}));
    typeAndOk("map[1].gmp");
    EXPECT_EQ(ended, IDOK);
    EXPECT_STREQ(name, (dir / "map[1].gmp").c_str());
    ended = 0;
    pick(owl::ID_FLIST, "what?", LBN_DBLCLK);
    EXPECT_EQ(ended, IDOK);
    EXPECT_STREQ(name, (dir / "what?.gmp").c_str());
    ended = 0;
    typeAndOk("map[2].gmp");  // no such file: the pattern shows map2.gmp
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(list(owl::ID_FLIST), (V{"map2.gmp"}));
    // The list puts brackets round each directory, so "[old]" shows as "[[old]]", and only the
    // outer pair may be dropped on entering.
    pick(owl::ID_DLIST, "[[old]]", LBN_DBLCLK);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(core->directory(), (dir / "[old]").string());
}

// A directory that is not there is said to be missing, by the name typed,
// and the dialog stays where it was.
TEST_F(FileDialogTest, AMissingDirectoryIsSaidToBeMissing) {
    std::vector<std::string> boxes;
    user::setMessageBoxHook([&](HWND box) {
        boxes.push_back(user::inspect::caption(box) + ": " + user::inspect::messageBoxText(box));
    });
    std::ofstream(dir / "plain") << "x";
    open((dir / "*.gmp").string(), owl::SD_FILESAVE);
    struct Case {
        const char* typed;
        const char* said;
    };
    for (const Case& c :
         {Case{"new/", "new"}, Case{"old.maps/new//", "old.maps/new"}, Case{"plain/", "plain"},
          Case{"new/map", "new"}, Case{"new/*.gmp", "new"}, Case{"plain/map", "plain"}}) {
        boxes.clear();
        typeAndOk(c.typed);
        EXPECT_EQ(ended, 0) << c.typed;
        EXPECT_EQ(boxes, V{"File Save As: Directory \"" + std::string(c.said) + "\" does not exist."})
            << c.typed;
        EXPECT_EQ(core->directory(), dir.string()) << c.typed;
    }
    boxes.clear();
    typeAndOk("old.maps/");  // one that is there is entered
    EXPECT_EQ(core->directory(), (dir / "old.maps").string());
    EXPECT_EQ(field(owl::ID_FNAME), "*.gmp");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDialogTest, TheNextDialogStartsWhereTheLastOneWas) {
    open((dir / "old.maps/x.gmp").string());
    // The first window is destroyed before open() replaces its core, and the handle is zeroed so
    // that it is not destroyed twice. The directory therefore outlives both the window and the
    // core.
    DestroyWindow(dialog);
    dialog = 0;
    open("*.gmp");
    EXPECT_EQ(core->directory(), (dir / "old.maps").string());
}

TEST_F(FileDialogTest, ALongDirectoryShowsItsEnd) {
    const fs::path deep = dir / std::string(60, 'a') / std::string(60, 'b') / "maps";
    fs::create_directories(deep);
    open((deep / "*.gmp").string());
    const std::string shown = field(owl::ID_FPATH);
    EXPECT_TRUE(shown.starts_with("...")) << shown;
    EXPECT_TRUE(shown.ends_with("/maps")) << shown;
}

// A directory the user may not read says so, in the dialog and when it is
// entered, instead of looking empty. Root reads any directory, so the test
// runs as another user for the while.
TEST_F(FileDialogTest, AnUnreadableDirectorySaysWhy) {
    // mkdtemp makes the directory for its owner alone. Others must be able to pass through it, or
    // the user switched to below could not reach "locked" at all.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_all);
    std::vector<std::string> boxes;
    user::setMessageBoxHook([&](HWND box) {
        boxes.push_back(user::inspect::caption(box) + ": " + user::inspect::messageBoxText(box));
        // The answer is posted, so it waits in the queue until the box fetches its messages and
        // does not end the box while this hook is still running.
        PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    const bool root = geteuid() == 0;
    if (root && seteuid(65534) != 0) GTEST_SKIP() << "cannot act as another user";
    std::strcpy(name, (dir / "locked/*.gmp").c_str());
    core = std::make_unique<FileDialogCore>(name);
    running = core.get();
    dialog = CreateDialog(0, MAKEINTRESOURCE(owl::SD_FILEOPEN), 0, dialogProc);
    const V files = list(owl::ID_FLIST);
    typeAndOk(dir.string());
    typeAndOk((dir / "locked").string());
    // No check stands between the two switches, since an early return would leave the process
    // without root. The results are collected first and compared only afterwards.
    if (root && seteuid(0) != 0) std::abort();  // the other tests need root back
    user::setMessageBoxHook(nullptr);
    EXPECT_TRUE(files.empty());
    const std::string says = "File Error: Directory \"locked\" cannot be read: Permission denied.";
    // One box comes from opening in "locked" and one from entering it again; the readable
    // directory visited in between adds none.
    EXPECT_EQ(boxes, (V{says, says}));
    // Unlike a missing directory, an unreadable one is entered all the same.
    EXPECT_EQ(core->directory(), (dir / "locked").string());
}

}  // namespace
