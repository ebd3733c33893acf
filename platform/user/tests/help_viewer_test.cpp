// WinHelp and the help window: one window reused by every request, topics by
// index, context and keyword, the note for a topic that is not there, the
// message for a missing or damaged file, and a window that works beside a
// modal loop.
#include <sys/stat.h>

#include "tests/support/scratch_dir.h"
#include "user/help_files.h"
#include "user/help_viewer.h"
#include "user/hooks.h"
#include "user/lparam.h"
#include "user/rect.h"
#include "user_fixture.h"

namespace user::test {
namespace {

// Checks the help window from the request to the screen: a test writes help files into a scratch
// directory, calls WinHelp and compares the viewer's state, caption and place with what the file
// says. The small document here has a contents topic that links to a second one, which can also be
// reached by number and by keyword. Where a message box or a loop would block, the steps that
// answer it are queued first. The message box hook lets a test see a box while it is open.
const char kDoc[] = R"(.topic contents
.title Alpha Contents
See {the beta topic|beta}.
.topic beta
.title Beta
.context 7
.keywords beta; second
Text of beta.
)";

class Help : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Written anew for each test, so a test may add files to the directory without disturbing
        // another.
        testsupport::writeText(dir / "alpha.hlp", kDoc);
        file = dir / "alpha.hlp";
    }
    void TearDown() override {
        // The hooks set by tests capture local variables by reference, and those are gone when the
        // test body has returned. The hook is dropped before the rest is taken down, so that no
        // box can call it.
        setMessageBoxHook(nullptr);
        UserTest::TearDown();
    }
    // WinHelp takes its data as a DWORD, so a keyword is passed as the token of its PointerParam
    // and not as the pointer itself.
    static DWORD keyword(const PointerParam& p) { return static_cast<DWORD>(p.token()); }

    testsupport::ScratchDir dir;
    std::string file;
};

TEST_F(Help, OneWindowShowsEachRequestAndQuitClosesIt) {
    HWND main = mainWindow();
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_INDEX, 0));
    // Kept to compare with later: the following requests must show their topics in this same
    // window.
    const HWND viewer = help::viewerState().window;
    ASSERT_TRUE(viewer);
    EXPECT_EQ(inspect::caption(viewer), "Alpha Contents");
    EXPECT_EQ(help::viewerState().title, "Alpha Contents");
    EXPECT_EQ(GetFocus(), viewer);
    // Opening the help must not change which window counts as the program's main one, even though
    // the help has the focus.
    EXPECT_EQ(inspect::mainWindow(), main);

    // 7 is the number on the second topic's .context line.
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_CONTEXT, 7));
    EXPECT_EQ(help::viewerState().window, viewer);
    EXPECT_EQ(help::viewerState().title, "Beta");
    // Away from the contents, the caption is the file's title followed by the topic's. On the
    // contents topic it is that title alone.
    EXPECT_EQ(inspect::caption(viewer), "Alpha Contents: Beta");
    // The file has "second" in lower case, so this also shows that keywords are found whatever
    // their case.
    const PointerParam second("SECOND");
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_KEY, keyword(second)));
    EXPECT_EQ(help::viewerState().title, "Beta");
    EXPECT_EQ(help::viewerState().note, "");
    // The scratch directory holds no file of this name, and still the request succeeds and puts a
    // different document into the open window.
    ASSERT_TRUE(WinHelp(main, "WINHELP.HLP", HELP_INDEX, 0));
    EXPECT_EQ(help::viewerState().title, "Using Help");
    EXPECT_EQ(inspect::caption(viewer), "Using Help");
    // Four requests leave two top-level windows, the main one and a single help window.
    EXPECT_EQ(inspect::topLevelWindows().size(), 2u);

    // Quitting destroys the help window and clears the handle in its state, but leaves the window
    // that asked.
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_QUIT, 0));
    EXPECT_FALSE(help::viewerState().window);
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_TRUE(IsWindow(main));
}

TEST_F(Help, ARequestForNoTopicShowsTheContentsWithANote) {
    HWND main = mainWindow();
    const PointerParam unknown("nothing");
    struct Case {
        UINT command;
        DWORD data;
        const char* note;
        // clang-format off
    } cases[] = {
        {HELP_CONTEXT, 999, "There is no topic for the context number 999; these are the contents."},
        {HELP_KEY, keyword(unknown), "There is no topic for the keyword \"nothing\"; these are the contents."},
        {HELP_KEY, 0, "There is no topic for that keyword; these are the contents."},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A request that finds no topic still returns true: the file was read and its contents are
        // shown. With data 0 there is no keyword to quote, hence the different wording of the
        // third note.
        ASSERT_TRUE(WinHelp(main, file.c_str(), c.command, c.data));
        EXPECT_EQ(help::viewerState().title, "Alpha Contents");
        EXPECT_EQ(help::viewerState().note, c.note);
    }
    // A topic that is there clears the note.
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_CONTEXT, 7));
    EXPECT_EQ(help::viewerState().note, "");
}

TEST_F(Help, AFileThatIsNoHelpGivesOneMessageAndNoWindow) {
    HWND main = mainWindow();
    // The link on the third line names a topic that the file does not have, which makes the whole
    // file count as damaged.
    testsupport::writeText(dir / "damaged.hlp", ".topic a\n.title A\nsee {b|nowhere}\n");
    // The length is given because the text contains zero bytes: it keeps all 9, where a plain
    // string would end at 7. The literal is split since the hex escape would otherwise swallow the
    // E as another digit.
    testsupport::writeText(dir / "garbage.hlp", std::string("\x7f"
                                                            "ELF\x02\x01\x01\0\0",
                                                            9));
    std::filesystem::create_directory(dir / "folder.hlp");
    // Opening a pipe for reading normally waits for a writer, and here there is none. The viewer
    // has to refuse it by its kind, or the test would hang.
    ASSERT_EQ(mkfifo((dir / "pipe.hlp").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string text;
        // clang-format off
    } cases[] = {
        {(dir / "none.hlp"), "Cannot find the help file " + (dir / "none.hlp") + "."},
        {(dir / "damaged.hlp"), "The help file " + (dir / "damaged.hlp") +
                                      " is damaged (line 3: a link to the unknown topic \"nowhere\")."},
        {(dir / "garbage.hlp"),
         "The help file " + (dir / "garbage.hlp") + " is damaged (line 1: a control character in the text)."},
        {(dir / "folder.hlp"), "Cannot read the help file " + (dir / "folder.hlp") + ": it is not a help file."},
        {(dir / "pipe.hlp"), "Cannot read the help file " + (dir / "pipe.hlp") + ": it is not a help file."},
    };
    // clang-format on
    std::vector<std::string> shown;
    setMessageBoxHook([&](HWND box) {
        // Caption and text are read while the box is open; after WinHelp has returned it is
        // closed.
        shown.push_back(inspect::caption(box) + ": " + inspect::messageBoxText(box));
    });
    for (const Case& c : cases) {
        shown.clear();
        // Queued before the call, because WinHelp comes back once its message box has been
        // answered.
        steps({[&] { press(VK_RETURN); }});
        EXPECT_FALSE(WinHelp(main, c.name.c_str(), HELP_INDEX, 0)) << c.name;
        // Comparing with a list of one entry checks the wording and also that no second box
        // appeared.
        EXPECT_EQ(shown, std::vector<std::string>{"Help: " + c.text});
        EXPECT_FALSE(help::viewerState().window);
    }
    // An open window keeps its topic when another file cannot be read.
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_CONTEXT, 7));
    steps({[&] { press(VK_RETURN); }});
    // The failed request comes while Beta is open. The next line checks that the viewer neither
    // went blank nor fell back to the contents.
    EXPECT_FALSE(WinHelp(main, (dir / "none.hlp").c_str(), HELP_INDEX, 0));
    EXPECT_EQ(help::viewerState().title, "Beta");
}

TEST_F(Help, TheTextWrapsToTheWindowsWidthAndScrollsByKeysScrollBarAndWheel) {
    HWND main = mainWindow();
    std::string text = ".topic a\n.title Long\n";
    // Forty paragraphs are more than a 300-pixel window can show, so there is something to scroll
    // at either width.
    for (int i = 0; i < 40; ++i)
        text += "A line of words that wraps when the window is narrow.\n\n";
    testsupport::writeText(dir / "long.hlp", text);
    ASSERT_TRUE(WinHelp(main, (dir / "long.hlp").c_str(), HELP_INDEX, 0));
    // The resizes go to the native window, the way a user drags its border, so that the viewer
    // learns of them by event.
    const display::NativeWindow native = inspect::nativeWindow(help::viewerState().window);
    int wide = 0, narrow = 0;
    std::vector<int> scrolls;
    const int keys[] = {VK_END, VK_UP, VK_HOME, VK_DOWN, VK_NEXT};
    // clang-format off
    std::vector<std::function<void()>> list = {
        [&] { display().userResize(native, 600, 300); },
        [&] {
            // Read one step after the resize, when the text has been wrapped anew.
            wide = help::viewerState().maxScroll;
            display().userResize(native, 200, 300);
        },
        [&] {
            narrow = help::viewerState().maxScroll;
            press(keys[0]);
        }};
    for (size_t i = 1; i <= std::size(keys); ++i) {
        list.push_back([&, i] {
            // Notes the effect of the key pressed in the step before and then presses the next
            // one. The last round has no key left and just notes, so five keys give five
            // positions.
            scrolls.push_back(help::viewerState().scroll);
            if (i < std::size(keys)) press(keys[i]);
        });
    }
    // The scroll bar: its lower arrow scrolls a line, the trough above the
    // thumb a page back.
    list.push_back([&] {
        // The bar's rectangle is fetched in the step itself, since the resizes before it have
        // moved the bar.
        const inspect::ScreenRect bar = inspect::clientRect(help::viewerState().scrollBar);
        click((bar.left + bar.right) / 2, bar.bottom - 3);
    });
    list.push_back([&] {
        scrolls.push_back(help::viewerState().scroll);
        const inspect::ScreenRect bar = inspect::clientRect(help::viewerState().scrollBar);
        click((bar.left + bar.right) / 2, bar.top + 20);
    });
    // The wheel: three lines a notch, over the text and over the bar.
    auto wheel = [&](const inspect::ScreenRect& over, int button) {
        const int x = (over.left + over.right) / 2, y = (over.top + over.bottom) / 2;
        // The pointer is moved first, because a wheel turn goes to the window under it. A notch
        // arrives as a press and release of button 5 for down or 4 for up.
        display().pointer(display::Event::Type::Motion, x, y, 0, 0);
        display().pointer(display::Event::Type::ButtonDown, x, y, button, 0);
        display().pointer(display::Event::Type::ButtonUp, x, y, button, 0);
    };
    list.push_back([&] {
        scrolls.push_back(help::viewerState().scroll);
        wheel(inspect::clientRect(help::viewerState().window), 5);
        wheel(inspect::clientRect(help::viewerState().window), 5);
    });
    list.push_back([&] {
        scrolls.push_back(help::viewerState().scroll);
        wheel(inspect::clientRect(help::viewerState().scrollBar), 4);
    });
    // Adds no input; it is needed to read the position after the last wheel turn.
    list.push_back([&] { scrolls.push_back(help::viewerState().scroll); });
    steps(list);
    runLoop();
    EXPECT_GT(wide, 0);
    // The narrow window must add more than 640 pixels, an average of over one line of 16 for each
    // of the 40 paragraphs.
    EXPECT_GT(narrow, wide + 40 * 16);
    // A line is 16 pixels; a page the text area (300 less the button bar) less a line.
    const int page = 300 - 34 - 5 - 16;
    // With a page of 245 the positions after the first two are 0, 16, 261, 277, 32, 128 and 80.
    // The page back undoes the page forward exactly, two notches down add 96 and one up takes off
    // 48.
    EXPECT_EQ(scrolls, (std::vector<int>{narrow, narrow - 16, 0, 16, 16 + page, 32 + page, 32,
                                         32 + 6 * 16, 32 + 3 * 16}));
}

// A dialog's Help puts the window beside the dialog, not over it, also when
// the window was open elsewhere.
TEST_F(Help, ADialogsHelpDoesNotCoverTheDialog) {
    HWND main = mainWindow();
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_INDEX, 0));
    const HWND viewer = help::viewerState().window;
    auto rectOf = [](HWND w) {
        // Returns the window's outer rectangle, frame included, as the type that can intersect.
        RECT r{};
        GetWindowRect(w, &r);
        return user::Rect::of(r);
    };
    // clang-format on
    HWND dialog = CreateWindow("Log0", "Dialog", WS_POPUP | WS_CAPTION, 500, 200, 300, 200, main, 0,
                               1, nullptr);
    ShowWindow(dialog, SW_SHOWNORMAL);
    // Without an overlap at the start, the check after the request would prove nothing.
    ASSERT_FALSE(rectOf(viewer).intersect(rectOf(dialog)).empty());  // the window covers it first
    // The dialog is passed as the asking window, and it is from this that the viewer learns what
    // to keep clear of.
    ASSERT_TRUE(WinHelp(dialog, file.c_str(), HELP_CONTEXT, 7));
    EXPECT_EQ(help::viewerState().window, viewer);
    EXPECT_TRUE(rectOf(viewer).intersect(rectOf(dialog)).empty());
    // Touching edges share no pixel, so the viewer ends exactly where the dialog begins, on its
    // left side.
    EXPECT_EQ(rectOf(viewer).right, rectOf(dialog).left);
}

TEST_F(Help, TheWindowClosesWithTheApplication) {
    HWND main = mainWindow();
    ASSERT_TRUE(WinHelp(main, file.c_str(), HELP_INDEX, 0));
    // Saved before the main window goes, because the state's own handle is cleared with the
    // viewer.
    const HWND viewer = help::viewerState().window;
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_FALSE(help::viewerState().window);
}

// As from a dialog's Help button: the help opens while another window's modal
// loop runs, its links work, and the modal window still takes its answer.
TEST_F(Help, WorksBesideAModalWindow) {
    HWND main = mainWindow();
    HWND box = 0;
    // The box is made inside MessageBox, so the hook is the way to learn its handle before the
    // steps need it.
    setMessageBoxHook([&](HWND b) { box = b; });
    std::string afterLink;
    steps({[&] { ASSERT_TRUE(WinHelp(box, file.c_str(), HELP_INDEX, 0)); },
           [&] {
               // A copy of the list, so that following the link cannot change it while it is being
               // used.
               const auto links = help::viewerState().links;
               ASSERT_EQ(links.size(), 1u);
               EXPECT_EQ(links[0].text, "the beta topic");
               click((links[0].rect.left + links[0].rect.right) / 2,
                     (links[0].rect.top + links[0].rect.bottom) / 2);
           },
           [&] {
               // The link was clicked in the step before. A title that has changed by now shows
               // that the viewer got its input while the box's loop was running.
               afterLink = help::viewerState().title;
               const auto buttons = inspect::messageBoxButtons(box);
               click((buttons[0].rect.left + buttons[0].rect.right) / 2,
                     (buttons[0].rect.top + buttons[0].rect.bottom) / 2);
           }});
    // Blocks while the steps run, and the click on the box's first button ends it with IDOK.
    EXPECT_EQ(MessageBox(main, "Go on?", "Ask", MB_OK), IDOK);
    EXPECT_EQ(afterLink, "Beta");
    EXPECT_EQ(help::viewerState().title, "Beta");
    // The help belongs to the application, not to the window that asked.
    EXPECT_FALSE(IsWindow(box));
    // The box that asked for the help is destroyed by now, and the viewer has to outlive it.
    EXPECT_TRUE(help::viewerState().window);
}

TEST(HelpFiles, TheHelpOnHelpIsAlwaysThere) {
    // Needs neither the fixture nor a file on disk. The result holds either the document or an
    // error text.
    auto loaded = help::loadHelpFile("winhelp.hlp");
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const help::Document>>(loaded))
        << std::get<std::string>(loaded);
    // The reference points into what loaded holds, so loaded must stay alive as long as doc is
    // used.
    const auto& doc = *std::get<std::shared_ptr<const help::Document>>(loaded);
    EXPECT_EQ(doc.contents().title, "Using Help");
    // A keyword that is not found gives nullptr.
    EXPECT_NE(doc.byKeyword("keys"), nullptr);
}

}  // namespace
}  // namespace user::test
