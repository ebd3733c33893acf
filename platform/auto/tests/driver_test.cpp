// The driver running the test program (test_program.cpp) through its real
// message loop. Each run happens in a child process, since a run ends its
// process as gazmor-auto does.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "auto/run.h"
#include "gdi/surface.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "user/resources.h"

namespace automation {
namespace {

namespace fs = std::filesystem;

using RunResult = testsupport::ChildRun;
using testsupport::readText;

// GoogleTest builds a new fixture, and with it a new ScratchDir, for each TEST_F. The runs inside
// one test share that directory: each run overwrites script.gza, and a file saved by one run is
// still there for the next.
class DriverRun : public ::testing::Test {
protected:
    // Runs `script` in the test directory; `path` overrides the script file.
    RunResult run(const std::string& script, std::string path = "") {
        // An empty `path` means that the script text goes to script.gza. When a path is given,
        // `script` is not written at all, so a test can name a file that does not exist.
        if (path.empty()) {
            path = dir_ / "script.gza";
            // The stream is a temporary, destroyed at the end of this statement, so the text is
            // flushed and the file closed before the child opens it.
            std::ofstream(path) << script;
        }
        return testsupport::runChild(dir_.path(), [&] {
            // argv takes writable char pointers, hence a std::string rather than a literal. The
            // array ends with a null pointer as a C argv does, and the count of 2 leaves it out.
            std::string arg0 = "gazmor-auto";
            char* argv[] = {arg0.data(), path.data(), nullptr};
            user::installResources(user::AppResources());  // as gazmor-auto's main does
            return runAutomation(2, argv, WinMain);
        });
    }

    testsupport::ScratchDir dir_;
};

// Script, transcript, exit status.
struct ScriptCase {
    // Printed when a check fails. All cases run inside one test, so this text is what tells them
    // apart.
    const char* what;
    const char* script;
    const char* transcript;
    // 0 when the script did all it asked for, 1 when a line failed during the run. Scripts refused
    // before the run give 2 and have their own test.
    int status;
};

// clang-format off
const ScriptCase scriptCases[] = {
    {"menu commands with the mouse; a greyed item is reported and its menu closes",
     "menu \"File\" \"Open...\"\nmenu \"File\" \"Save\"\nexpect main\n"
     "menu \"File\" \"Open\"\nmenu \"Go\"\n",
     "open\ngreyed: File > Save\nopen\nno escape\n", 0},
    {"the state of a menu, which closes again",
     "menustate \"File\"\nmenustate \"Help\"\nexpect main\nmenu \"File\" \"Open\"\n",
     "File: Open...=on; Save=grey; Exit=on\nHelp: Keys=on; Topic=on; Where=on; About...=on\nopen\n", 0},
    {"a message box reported, checked and answered by button and by key",
     "menu \"Help\" \"About...\"\nexpect box \"Ask\" \"Really?\"\nanswer No\nexpect main\n"
     "menu \"Help\" \"About...\"\nkey Y\n",
     "box: \"Ask\" \"Really?\" [Yes No]\nanswer no\nbox: \"Ask\" \"Really?\" [Yes No]\nanswer yes\n",
     0},
    {"keys with their modifiers, typed text and accelerators",
     "key Shift+Delete\nkey F2\ntype \"aB\"\nkey Ctrl+Insert\nkey Alt+X\n",
     "key 46 shift\nkey 113\nkey 65\nchar a\nkey 66 shift\nchar B\ncopy\nexit\nasked to close\n", 0},
    {"clicks and drags in client coordinates, a drag ending outside the window",
     "screen 800 600 200 150\nclick 5 6\nresize 400 300\ndrag 10 20 450 -30\nreadout\n",
     "down 5 6\nup 5 6\ndown 10 20\nup 450 -30\n400 x 300\n", 0},
    {"a window sized before anything else opens at that size; a narrower one wraps its menu",
     "screen 800 600 200 150\nresize 400 300\nmenu \"Help\" \"Where\"\nresize 120 90\n"
     "menu \"Help\" \"Where\"\nreadout\n",
     "frame at 24 24, client 400 x 300\nframe at 24 24, client 120 x 90\n120 x 90\n", 0},
    {"a double click; the user sizing and moving the main window",
     "dblclick 30 40\nresize 320 240\nmoveto 15 25\nmenu \"Help\" \"Where\"\n",
     "down 30 40\nup 30 40\ndouble 30 40\nup 30 40\nframe at 15 25, client 320 x 240\n", 0},
    {"the clipboard held open by another program",
     "clip-hold on\nkey Ctrl+Insert\nclip-hold off\nkey Ctrl+Insert\n", "clipboard busy\ncopy\n", 0},
    {"Escape counted in polls",
     "escape-after 2\nmenu \"Go\"\nescape-after 0\nmenu \"Go\"\nmenu \"Go\"\n",
     "escape at poll 3\nescape at poll 1\nno escape\n", 0},
    {"help requests, each telling that the program has no help file",
     "key F1\nanswer OK\nmenu \"Help\" \"Keys\"\nanswer OK\nmenu \"Help\" \"Topic\"\nanswer OK\n"
     "expect help-closed\n",
     "help: test.hlp HELP_INDEX 0\nbox: \"Help\" \"Cannot find the help file test.hlp.\" [OK]\n"
     "help: test.hlp HELP_KEY keys\nbox: \"Help\" \"Cannot find the help file test.hlp.\" [OK]\n"
     "help: test.hlp HELP_KEY topic\nbox: \"Help\" \"Cannot find the help file test.hlp.\" [OK]\n",
     0},
    {"the first expectation that fails ends the run",
     "menu \"File\" \"Open\"\n\nexpect dialog \"Open\"\nmenu \"File\" \"Open\"\n",
     "open\nFAIL line 3: expected dialog \"Open\", the active window is the main window\n", 1},
    {"answer without a message box", "answer OK\n",
     "FAIL line 1: no message box is up; the active window is the main window\n", 1},
    {"a dialog control without a dialog", "press 1\n",
     "FAIL line 1: no dialog is up; the active window is the main window\n", 1},
    {"a menu that is not there", "menu \"View\"\n", "FAIL line 1: the menu bar has no \"View\"\n", 1},
    {"a line left when the program ends", "key Alt+X\nexpect main\n",
     "exit\nasked to close\nFAIL line 2: the program has ended\n", 1},
    {"the window manager's close button", "close\nexpect main\n",
     "asked to close\nFAIL line 2: the program has ended\n", 1},
    {"the end of the session", "end-session\n", "asked to close\n", 0},
    {"quit ends at once", "quit\nmenu \"File\" \"Open\"\n", "", 0},
};
// clang-format on

TEST_F(DriverRun, RunsScriptsThroughTheProgramsLoops) {
    // Each case gets a child process of its own, so a window size, a held clipboard or an Escape
    // count left by one case cannot reach the next. EXPECT instead of ASSERT lets the later cases
    // run after a failure.
    for (const ScriptCase& c : scriptCases) {
        RunResult r = run(c.script);
        EXPECT_EQ(r.out, c.transcript) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
    }
}

// Status 2 marks a script that never starts, and the reason goes to standard error, not into the
// transcript.
TEST_F(DriverRun, RefusesScriptsItCannotReadOrParse) {
    RunResult r = run("menu \"File\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("line 1: unterminated string"), std::string::npos) << r.err;

    r = run("readout\nwave 1 2\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: unknown command: wave"), std::string::npos) << r.err;

    // The script text is ignored here because a path is given, and nothing creates that file.
    r = run("", dir_ / "missing.gza");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
}

TEST_F(DriverRun, SavesPicturesAndMovesClipboardPictures) {
    // The length is passed because the bytes contain zeros: built from a plain C string, the
    // std::string would stop after its first byte.
    const std::string wmf("\x01\x00\x09\x00\x00\x03 not checked", 17);
    std::ofstream(dir_ / "in.wmf", std::ios::binary) << wmf;
    RunResult r =
        run("resize 300 200\nshot main.png\nshot screen.png screen\n"
            "clip-load in.wmf 8 1270 -635\nclip-save out.wmf\n");
    // The numbers given to clip-load come back with their sign. As the transcript must be exactly
    // this line, it also shows that resize and shot print nothing on success.
    EXPECT_EQ(r.out, "clipboard: mm=8 x=1270 y=-635\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The metafile must come through the clipboard byte for byte, though its contents are not a
    // valid picture.
    EXPECT_EQ(readText(dir_ / "out.wmf"), wmf);
    // PNG width and height are big-endian words at bytes 16 and 20.
    auto size = [](const std::string& png) {
        // The casts matter because plain char may be signed: a height of 200 is the byte 0xC8,
        // which would be read as -56 and fill the upper bits with ones. A width of 300 is 00 00 01
        // 2C, so 256 + 44.
        auto word = [&](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) |
                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) |
                   static_cast<unsigned char>(png[at + 3]);
        };
        // Both words end at byte 24. A shorter or empty file gives 0 x 0, which fails the
        // comparison below instead of reading past the end.
        return png.size() < 24 ? std::pair{0, 0} : std::pair{word(16), word(20)};
    };
    EXPECT_EQ(size(readText(dir_ / "main.png")), (std::pair{300, 200}));
    // The script has no screen command, so the picture has the default size of ScreenInfo.
    EXPECT_EQ(size(readText(dir_ / "screen.png")), (std::pair{1024, 768}));
}

// A screen shot shows every window at its place, a message box above its
// owner: with the box active, its caption is the only one in the active colour.
TEST_F(DriverRun, ScreenShotsShowOwnedWindowsAboveTheirOwner) {
    // Both pictures come from one run, so they show the same main window, first with the box up
    // and then after it is answered.
    RunResult r =
        run("menu \"Help\" \"About...\"\nshot box.png screen\nanswer No\nshot main.png screen\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto activeCaptionPixels = [](const fs::path& file) {
        // For a file it cannot read, cairo returns an error surface, not a null pointer. Its data
        // is null, so the loop is skipped and the count of 0 fails the checks below.
        cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
        const auto* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        // A COLORREF has red in its low byte while cairo's pixels have blue there, so the system
        // colour is converted before the comparison.
        const uint32_t caption = gdi::pixelFromColor(GetSysColor(COLOR_ACTIVECAPTION));
        int count = 0;
        for (int y = 0; data && y < cairo_image_surface_get_height(image); ++y) {
            // The stride counts bytes and may be more than four times the width, so the row is
            // found on the byte pointer before the cast.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
                // The top byte is alpha or unused, depending on the PNG's format, so the mask
                // leaves it out.
                count += (row[x] & 0xFFFFFF) == caption;
            }
        }
        cairo_surface_destroy(image);
        return count;
    };
    int withBox = activeCaptionPixels(dir_ / "box.png");
    int withoutBox = activeCaptionPixels(dir_ / "main.png");
    // Without this check a picture with no active caption at all would pass the comparison below,
    // since 0 is less than any positive count.
    EXPECT_GT(withBox, 0);
    EXPECT_GT(withoutBox, 0);
    EXPECT_LT(withBox, withoutBox) << "the box's caption is narrower than the main window's";
}

}  // namespace
}  // namespace automation
