// Sections: set-up and providers · the line dispatcher · window manager ·
// menus · mouse and keys · dialogs and message boxes · expectations ·
// pictures and clipboard · transcript and ending.
#include "auto/driver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "auto/commands.h"
#include "auto/export.h"
#include "auto/help_keyword.h"
#include "auto/keys.h"
#include "auto/shots.h"
#include "gdi/metafile.h"
#include "gdi/surface.h"
#include "owl/owl.h"
#include "print/observe.h"
#include "user/controls.h"
#include "user/help_viewer.h"
#include "user/hooks.h"
#include "user/lparam.h"
#include "user/observe.h"

namespace automation {

namespace inspect = user::inspect;

namespace {

// Motion events in one drag, the last of them exactly at the end point.
constexpr int kDragSteps = 4;
// Button kinds whose state `show` prints as 0/1.
constexpr DWORD kButtonKindMask = 0x0F;
// Push buttons, group boxes and owner-drawn buttons are left out: they have no check state to
// print.
constexpr DWORD kCheckKinds[] = {BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON,
                                 BS_3STATE,   BS_AUTO3STATE,   BS_AUTORADIOBUTTON};

// Class names match without regard to case.
bool isClass(HWND wnd, std::string_view name) {
    std::string actual = inspect::className(wnd);
    // The form with four iterators compares the lengths too, so a mere prefix does not match. The
    // casts matter because tolower is undefined for negative char values.
    return std::equal(actual.begin(), actual.end(), name.begin(), name.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// A list box's rows, in order.
std::vector<std::string> listRows(HWND list) {
    std::vector<std::string> rows;
    // An error gives a negative count, and the result is then an empty list.
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, i, 0));
        // The reported length leaves out the terminating null, hence the extra byte. An error is
        // negative and is raised to 0, so the buffer still has room for the terminator.
        std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
        user::PointerParam buffer(text.data());
        SendMessage(list, LB_GETTEXT, i, buffer.token());
        // Drops the terminator and whatever follows it, so that rows compare equal to script
        // words.
        text.resize(std::char_traits<char>::length(text.c_str()));
        rows.push_back(std::move(text));
    }
    return rows;
}

int arg(const ScriptLine& line, size_t i) {
    int value = 0;
    parseInt(line.words[i], value);
    return value;
}

// Halves round toward zero: left 10 and right 21 give x = 15.
std::pair<int, int> centre(const inspect::ScreenRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Returns nullptr for a command not listed; helpRequested then prints its number.
const char* helpCommandName(UINT command) {
    switch (command) {
        case HELP_CONTEXT: return "HELP_CONTEXT";
        case HELP_QUIT: return "HELP_QUIT";
        case HELP_INDEX: return "HELP_INDEX";
        case HELP_HELPONHELP: return "HELP_HELPONHELP";
        case HELP_SETINDEX: return "HELP_SETINDEX";
        case HELP_KEY: return "HELP_KEY";
        case HELP_MULTIKEY: return "HELP_MULTIKEY";
    }
    return nullptr;
}

// Either flag counts, as an entry with one of them cannot be chosen.
bool isGrey(const inspect::MenuEntry& entry) {
    return (entry.state & (MF_GRAYED | MF_DISABLED)) != 0;
}

// A menu text as the script may name it: exactly, or without a trailing "...".
bool namesEntry(const std::string& wanted, const inspect::MenuEntry& entry) {
    // Without this an empty name could match a separator.
    if (entry.separator) return false;
    if (entry.text == wanted) return true;
    const std::string dots = "...";
    // "Open" names "Open...". The entry must be longer than the dots themselves, so an entry "..."
    // is not matched by an empty name.
    return entry.text.size() > dots.size() && entry.text.ends_with(dots) &&
           entry.text.substr(0, entry.text.size() - dots.size()) == wanted;
}

std::optional<inspect::MenuEntry> findEntry(const std::vector<inspect::MenuEntry>& entries,
                                            const std::string& wanted) {
    // The first match in menu order wins: with "Save..." ahead of "Save", the name "Save" picks
    // "Save...".
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const inspect::MenuEntry& e) { return namesEntry(wanted, e); });
    if (it == entries.end()) return std::nullopt;
    return *it;
}

std::string describeWindow(HWND wnd) {
    if (!wnd) return "no window";
    // Asked before the dialog test, so that a message box is reported with its text as well as its
    // caption.
    if (inspect::isMessageBox(wnd)) {
        return "message box " + quoted(inspect::caption(wnd)) + " " +
               quoted(inspect::messageBoxText(wnd));
    }
    if (inspect::isDialog(wnd)) return "dialog " + quoted(inspect::caption(wnd));
    if (wnd == inspect::mainWindow()) return "the main window";
    return "window " + quoted(inspect::caption(wnd));
}

}  // namespace

// --- set-up and providers ---------------------------------------------------

Driver::Driver(display::HeadlessBackend& backend, std::vector<ScriptLine> lines, std::FILE* out)
    : backend_(backend), lines_(std::move(lines)), out_(out) {}

// Consumes the screen lines at the head of the script; the last one wins, and with none the
// default ScreenInfo is returned. It has to run before provideInput, since screen has no handler
// and the dispatcher would fail on it.
display::ScreenInfo Driver::takeLeadingScreen() {
    display::ScreenInfo screen;
    while (next_ < lines_.size() && lines_[next_].words[0] == "screen") {
        const ScriptLine& line = lines_[next_++];
        screen = {arg(line, 1), arg(line, 2), arg(line, 3), arg(line, 4)};
    }
    return screen;
}

// A window manager that remembers the size opens the window at it: the
// client area the resize asks for under a menu bar of one row. A bar that
// wraps at that width is put right by the resize line itself.
std::optional<display::WindowSize> Driver::openingSize() const {
    // Only looks at the next line and leaves it in place, so the resize still runs later. The
    // leading screen lines must already have been taken, or they would hide it.
    if (next_ >= lines_.size() || lines_[next_].words[0] != "resize") return std::nullopt;
    const ScriptLine& line = lines_[next_];
    const display::FrameExtents f = display::HeadlessBackend::frame();
    return display::WindowSize{arg(line, 1) + f.left + f.right,
                               arg(line, 2) + GetSystemMetrics(SM_CYMENU) + f.top + f.bottom};
}

// The callbacks hold this driver's address, so it must outlive their use. The Escape provider is
// not among them; escapeAfter sets it when a script asks for it.
void Driver::install() {
    backend_.setInputProvider([this] { return provideInput(); });
    user::setMessageBoxHook([this](HWND box) { messageBoxOpened(box); });
    user::setHelpHook(
        [this](const char* file, UINT command, DWORD data) { helpRequested(file, command, data); });
    print::setJobObserver(
        {[this] { printPolled(); },
         [this](const std::string& destination) { print("printed: " + destination); }});
}

// Runs lines until one has queued input, then returns so that the program can process it. Lines
// that give no input follow one another within the same call. It never returns false: when the
// script runs out, finish ends the process.
bool Driver::provideInput() {
    for (;;) {
        if (!current_) {
            if (next_ >= lines_.size()) finish(0);
            current_ = &lines_[next_++];
            phase_ = 0;
        }
        Step step = run(*current_);
        if (step == Step::InputMore) {
            // current_ stays set, so the next call enters the same handler with the higher phase,
            // after the program has had a chance to react to this step's input.
            ++phase_;
            return true;
        }
        // Cleared before returning: programEnded takes a line still set here for an unfinished
        // one.
        current_ = nullptr;
        if (step == Step::Input) return true;
    }
}

// Counts down once per poll and answers true a single time. After "escape-after 2" the first two
// polls give false, the third gives true, and the -1 then switches it off.
bool Driver::escapePolled() {
    if (escapeCountdown_ < 0) return false;
    if (escapeCountdown_ == 0) {
        escapeCountdown_ = -1;
        return true;
    }
    --escapeCountdown_;
    return false;
}

// Writes the box to the transcript as it opens, with its buttons in order, separated by spaces
// inside the brackets. Answering it is left to a later script line.
void Driver::messageBoxOpened(HWND box) {
    std::string line =
        "box: " + quoted(inspect::caption(box)) + " " + quoted(inspect::messageBoxText(box)) + " [";
    bool first = true;
    for (const inspect::Button& button : inspect::messageBoxButtons(box)) {
        line += (first ? "" : " ") + button.text;
        first = false;
    }
    print(line + "]");
}

// After the scheduled number of polls the script goes on inside the job,
// as a user acting while the page is produced, until a line gives input.
void Driver::printPolled() {
    if (printCountdown_ < 0) return;
    // The decrement happens on each armed poll. With a count of 2, two polls pass, the third goes
    // on to the script and leaves -1, so the script is not entered again until another
    // print-pause.
    if (printCountdown_-- > 0) return;
    provideInput();
}

void Driver::helpRequested(const char* file, UINT command, DWORD data) {
    const char* name = helpCommandName(command);
    std::string text = "help: " + std::string(file ? file : "") + " " +
                       (name ? name : std::to_string(command)) + " ";
    // For these two commands DATA stands for a keyword rather than a number, so the keyword is
    // printed, or "?" when none can be had.
    if (command == HELP_KEY || command == HELP_MULTIKEY) {
        text += helpKeyword(data).value_or("?");
    } else {
        text += std::to_string(data);
    }
    print(text);
}

// --- the line dispatcher ----------------------------------------------------

Step Driver::run(const ScriptLine& line) {
    const Command* command = findCommand(line.words[0]);
    // A screen line is found in the table but has a null handler; calling through it would be
    // undefined, so the run ends here instead.
    if (!command || !command->run) fail("cannot run " + line.words[0]);
    return (this->*command->run)(line);
}

Step Driver::escapeAfter(const ScriptLine& line) {
    // A count of 0 makes the very next poll answer with Escape; a negative count leaves the
    // countdown off.
    escapeCountdown_ = arg(line, 1);
    // Only then: a display with an Escape provider is asked at every poll.
    backend_.setEscapeProvider([this] { return escapePolled(); });
    return Step::Done;
}

Step Driver::printPause(const ScriptLine& line) {
    printCountdown_ = arg(line, 1);
    return Step::Done;
}

Step Driver::readout(const ScriptLine&) {
    HWND wnd = user::readoutWindow();
    // A window that is missing, destroyed or hidden prints as "(none)", which keeps it apart from
    // a visible window with empty text.
    print(wnd && IsWindow(wnd) && IsWindowVisible(wnd) ? inspect::windowText(wnd) : "(none)");
    return Step::Done;
}

Step Driver::title(const ScriptLine&) {
    print("title: \"" + inspect::windowText(requireMain()) + "\"");
    return Step::Done;
}

// Another program holds the clipboard open, or lets it go.
Step Driver::clipHold(const ScriptLine& line) {
    user::holdClipboardElsewhere(line.words[1] == "on");
    return Step::Done;
}

Step Driver::quit(const ScriptLine&) { finish(0); }

// --- window manager ------------------------------------------------------------

// A menu bar that wraps onto more rows at the new width takes more of the
// height, so a second step corrects what the first could not foresee.
Step Driver::resize(const ScriptLine& line) {
    HWND main = requireMain();
    display::Box inside = backend_.inside(mainNative());
    inspect::ScreenRect client = inspect::clientRect(main);
    const int dw = arg(line, 1) - (client.right - client.left);
    const int dh = arg(line, 2) - (client.bottom - client.top);
    // Only the second look may end the line early; phase 0 sends its request even if the size
    // already fits.
    if (phase_ > 0 && dw == 0 && dh == 0) return Step::Done;
    // The bar's height is what lies above the client area, even when the
    // bar leaves the client area no height at all.
    const int bar = client.top - inside.y;
    // The width moves by the difference, but the height is built from the bar and the wanted
    // client height, because a client area squeezed to nothing gives no usable difference.
    backend_.userResize(mainNative(), inside.width + dw, bar + arg(line, 2));
    return phase_ == 0 ? Step::InputMore : Step::Input;
}

// The position goes to the backend as written, unlike the coordinates of click and drag, which
// count from the client area's corner.
Step Driver::moveTo(const ScriptLine& line) {
    requireMain();
    backend_.userMove(mainNative(), arg(line, 1), arg(line, 2));
    return Step::Input;
}

// The window manager's close button.
Step Driver::close(const ScriptLine&) {
    backend_.requestClose(mainNative());
    return Step::Input;
}

// Counts as input, so the next line waits until the program asks for input again.
Step Driver::endSession(const ScriptLine&) {
    backend_.endSession();
    return Step::Input;
}

// --- menus ------------------------------------------------------------------

// Phase 0 clicks the bar item; phase 1 finds the popup open and clicks the
// item, or reports it greyed and closes the menu; later phases close it.
Step Driver::menu(const ScriptLine& line) {
    const std::string& barName = line.words[1];
    if (phase_ == 0) {
        std::vector<inspect::MenuEntry> bar = inspect::menuBar(requireMain());
        std::optional<inspect::MenuEntry> entry = findEntry(bar, barName);
        if (!entry) fail("the menu bar has no " + quoted(barName));
        // A greyed entry is a result for the transcript and not a failure; nothing has been
        // clicked, so there is no menu to close.
        if (isGrey(*entry)) {
            print("greyed: " + barName);
            return Step::Done;
        }
        auto [x, y] = centre(entry->rect);
        clickAt(x, y, 1);
        // With the item left out the line ends after this click, and a popup it opens stays open
        // for the following lines.
        return line.words.size() == 3 ? Step::InputMore : Step::Input;
    }
    if (phase_ == 1) {
        // The popup can only be looked for in this phase, because the program has to process the
        // click of phase 0 first.
        if (!inspect::popupOpen()) fail("the " + quoted(barName) + " menu did not open");
        const std::string& itemName = line.words[2];
        std::vector<inspect::MenuEntry> items = inspect::openPopup();
        std::optional<inspect::MenuEntry> item = findEntry(items, itemName);
        if (!item) {
            closeMenu();
            fail("the " + quoted(barName) + " menu has no " + quoted(itemName));
        }
        if (isGrey(*item)) {
            print("greyed: " + barName + " > " + itemName);
            // Returning closeMenu's step keeps the line alive while the popup is open; phases 2
            // and up then go straight to the last statement below.
            return closeMenu();
        }
        auto [x, y] = centre(item->rect);
        clickAt(x, y, 1);
        return Step::Input;
    }
    return closeMenu();
}

// Opens the menu with a click, prints the state of its items, then closes it again, so the states
// are those the program sets as the popup opens.
Step Driver::menuState(const ScriptLine& line) {
    const std::string& barName = line.words[1];
    if (phase_ == 0) {
        std::optional<inspect::MenuEntry> entry =
            findEntry(inspect::menuBar(requireMain()), barName);
        if (!entry) fail("the menu bar has no " + quoted(barName));
        // Clicking an entry without a popup would carry out its command, while this line is meant
        // only to look.
        if (!entry->popup) fail(quoted(barName) + " is a command, not a menu");
        auto [x, y] = centre(entry->rect);
        clickAt(x, y, 1);
        return Step::InputMore;
    }
    if (phase_ == 1) {
        if (!inspect::popupOpen()) fail("the " + quoted(barName) + " menu did not open");
        std::string text = barName + ":";
        bool first = true;
        for (const inspect::MenuEntry& item : inspect::openPopup()) {
            if (item.separator) continue;
            // Gives a line such as "File: Open=on; Save=grey"; separators are skipped and do not
            // disturb the punctuation.
            text += (first ? " " : "; ") + item.text + (isGrey(item) ? "=grey" : "=on");
            first = false;
        }
        print(text);
    }
    return closeMenu();
}

// One Escape per call. The caller must return the result, because InputMore is what raises phase_
// and brings the handler back to look again.
Step Driver::closeMenu() {
    // Escape closes the menu; a menu still open after a handful of them
    // would take the script's next input.
    if (!inspect::popupOpen()) return Step::Done;
    // Entered first in phase 1, this allows four Escapes, in phases 1 to 4; a popup still open in
    // phase 5 ends the run.
    if (phase_ > 4) fail("the menu does not close with Escape");
    pressKey(VK_ESCAPE, 0, "\x1b");
    return Step::InputMore;
}

// --- mouse and keys -----------------------------------------------------------

HWND Driver::requireMain() {
    HWND main = inspect::mainWindow();
    // The handle is tested as well as its presence, since a window may have been destroyed while
    // its handle is still remembered.
    if (!main || !IsWindow(main)) fail("the program has no main window");
    return main;
}

display::NativeWindow Driver::mainNative() { return inspect::nativeWindow(requireMain()); }

// Turns client coordinates into screen ones in place: with the client area at (100, 120), the
// point (5, 7) becomes (105, 127).
void Driver::toScreen(int& x, int& y) {
    inspect::ScreenRect client = inspect::clientRect(requireMain());
    x += client.left;
    y += client.top;
}

Step Driver::key(const ScriptLine& line) {
    // Dereferenced without a test: the Combo check at load let through only words that
    // parseKeyCombo accepts.
    KeyStroke stroke = *parseKeyCombo(line.words[1]);
    pressKey(stroke.vk, stroke.modifiers, stroke.text);
    return Step::Input;
}

Step Driver::type(const ScriptLine& line) {
    typeText(line.words[1]);
    return Step::Input;
}

Step Driver::click(const ScriptLine& line) {
    int x = arg(line, 1), y = arg(line, 2);
    toScreen(x, y);
    clickAt(x, y, 1);
    return Step::Input;
}

Step Driver::dblClick(const ScriptLine& line) {
    int x = arg(line, 1), y = arg(line, 2);
    toScreen(x, y);
    clickAt(x, y, 2);
    return Step::Input;
}

// X and Y are screen coordinates. The motion comes first, so that the pointer is already over the
// target when the button goes down. A COUNT of 2 queues two full press and release pairs at the
// same point.
void Driver::clickAt(int x, int y, int count) {
    using Type = display::Event::Type;
    backend_.pointer(Type::Motion, x, y, 0, 0);
    for (int i = 0; i < count; ++i) {
        backend_.pointer(Type::ButtonDown, x, y, 1, 0);
        backend_.pointer(Type::ButtonUp, x, y, 1, 0);
    }
}

// Phase 0 presses the button at the start; once the program had the press
// (and may have captured the mouse) phase 1 moves to the end and releases.
Step Driver::drag(const ScriptLine& line) {
    using Type = display::Event::Type;
    // Read and converted afresh in each phase, so phase 1 uses the client area's place at that
    // time.
    int x0 = arg(line, 1), y0 = arg(line, 2), x1 = arg(line, 3), y1 = arg(line, 4);
    toScreen(x0, y0);
    toScreen(x1, y1);
    if (phase_ == 0) {
        backend_.pointer(Type::Motion, x0, y0, 0, 0);
        backend_.pointer(Type::ButtonDown, x0, y0, 1, 0);
        return Step::InputMore;
    }
    for (int i = 1; i <= kDragSteps; ++i) {
        // Multiplying before dividing keeps the fractions from piling up: from 10 to 20 the steps
        // are 12, 15, 17 and 20.
        backend_.pointer(Type::Motion, x0 + (x1 - x0) * i / kDragSteps,
                         y0 + (y1 - y0) * i / kDragSteps, 0, 0);
    }
    backend_.pointer(Type::ButtonUp, x1, y1, 1, 0);
    return Step::Input;
}

// Queues a full stroke: modifiers down, the key down and up, modifiers up in reverse. Control with
// Shift and A gives Control down, Shift down, A down, A up, Shift up, Control up. TEXT goes only
// with the press of the main key, so a character is not entered twice.
void Driver::pressKey(int vk, unsigned modifiers, const std::string& text) {
    struct Modifier {
        unsigned bit;
        int vk;
    };
    // clang-format off
    static constexpr Modifier order[] = {
        {display::kControl, VK_CONTROL}, {display::kAlt, VK_MENU}, {display::kShift, VK_SHIFT}};
    unsigned held = 0;
    for (const Modifier& m : order) {
        if (!(modifiers & m.bit)) continue;
        // Set before the press is sent, so a modifier's own press already counts it as held.
        held |= m.bit;
        backend_.key(true, m.vk, "", held);
    }
    backend_.key(true, vk, text, held);
    backend_.key(false, vk, "", held);
    for (auto it = std::rbegin(order); it != std::rend(order); ++it) {
        if (!(held & it->bit)) continue;
        // Cleared before the release is sent, so that event reports only the modifiers still down.
        held &= ~it->bit;
        backend_.key(false, it->vk, "", held);
    }
}

void Driver::typeText(const std::string& text) {
    // Scripts are checked at load: every character has its key.
    for (const KeyStroke& key : keysForText(text).value_or(std::vector<KeyStroke>{}))
        pressKey(key.vk, key.modifiers, key.text);
}

// --- dialogs and message boxes -------------------------------------------------

HWND Driver::requireDialog() {
    HWND active = inspect::activeWindow();
    if (!inspect::isDialog(active)) fail("no dialog is up; the active window is " + describeWindow(active));
    return active;
}

// Returns the first child with this ID and never a null handle; a missing ID ends the run.
HWND Driver::dialogControlById(HWND dialog, int id) {
    for (HWND child : inspect::children(dialog)) {
        if (GetWindowWord(child, GWW_ID) == id) return child;
    }
    fail("the dialog " + quoted(inspect::caption(dialog)) + " has no control " + std::to_string(id));
}

// Looks the control up again on each call, in whichever dialog is active by then. A command that
// takes several phases thus never keeps a handle from one phase to the next.
HWND Driver::lineControl(const ScriptLine& line) {
    return dialogControlById(requireDialog(), arg(line, 1));
}

// Works by a mouse click at the control's centre instead of a message to it, so the program gets
// the same input as from a user.
Step Driver::press(const ScriptLine& line) {
    auto [x, y] = centre(inspect::clientRect(lineControl(line)));
    clickAt(x, y, 1);
    return Step::Input;
}

Step Driver::dblPress(const ScriptLine& line) {
    auto [x, y] = centre(inspect::clientRect(lineControl(line)));
    clickAt(x, y, 2);
    return Step::Input;
}

Step Driver::set(const ScriptLine& line) {
    auto [x, y] = centre(inspect::clientRect(lineControl(line)));
    // Decided before anything is queued, because a list box is chosen from by row and cannot be
    // typed over.
    if (isClass(lineControl(line), "ListBox")) return chooseRow(line);
    clickAt(x, y, 1);
    // The click gives the field the focus; Home and then Shift+End select its line, so the typed
    // text replaces the old content instead of being added to it.
    pressKey(VK_HOME, 0, "");
    pressKey(VK_END, display::kShift, "");
    // Empty text has no keystrokes that could replace the selection, so Delete has to clear it.
    if (line.words[2].empty()) {
        pressKey(VK_DELETE, 0, "");
    } else {
        typeText(line.words[2]);
    }
    return Step::Input;
}

// In a list box: a click on it, then Home and Down to the row with the text,
// as a user would choose it from the keyboard.
Step Driver::chooseRow(const ScriptLine& line) {
    const HWND list = lineControl(line);
    const std::vector<std::string> rows = listRows(list);
    // The row must match exactly, letter case included; of equal rows the first is taken.
    const auto it = std::ranges::find(rows, line.words[2]);
    if (it == rows.end()) fail("the list " + line.words[1] + " has no row " + quoted(line.words[2]));
    auto [x, y] = centre(inspect::clientRect(list));
    clickAt(x, y, 1);
    pressKey(VK_HOME, 0, "");
    // One Down for each row before the wanted one: the third row takes two, and the first needs
    // none after Home.
    for (auto row = rows.begin(); row != it; ++row) pressKey(VK_DOWN, 0, "");
    return Step::Input;
}

Step Driver::show(const ScriptLine& line) {
    print(line.words[1] + " = " + shownValue(lineControl(line)));
    return Step::Done;
}

// A check state, a colour, a scroll position, a list's selected item or the text.
std::string Driver::shownValue(HWND control) {
    if (isClass(control, "ListBox")) {
        // The rows, the selected one marked.
        const auto selected = static_cast<int>(SendMessage(control, LB_GETCURSEL, 0, 0));
        std::string shown = "[";
        int i = 0;
        for (const std::string& row : listRows(control)) {
            shown += (i ? ", " : "") + std::string(i == selected ? "*" : "") + quoted(row);
            ++i;
        }
        return shown + "]";
    }
    // The low four bits of a button's style hold its kind, as one value and not as separate flags.
    // For other classes these bits mean something else, so KIND is used only together with BUTTON.
    const auto kind = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & kButtonKindMask;
    const bool button = isClass(control, "Button");
    if (button && std::ranges::find(kCheckKinds, kind) != std::end(kCheckKinds)) {
        // Any state but unchecked prints as 1, the third state of a 3-state box included.
        return std::to_string(SendMessage(control, BM_GETCHECK, 0, 0) ? 1 : 0);
    }
    if (isClass(control, "ScrollBar")) return std::to_string(GetScrollPos(control, SB_CTL));
    // A colour control carries its colour as its 4 bytes of dialog data.
    TWindowsObject* object = TWindowsObject::FromHandle(control);
    COLORREF color = 0;
    // The size is asked for first, because copying a larger record into COLOR would overrun it.
    // Among buttons only owner-drawn ones may be colours. A control without an OWL object falls
    // through to its text.
    if (object && (!button || kind == BS_OWNERDRAW) && object->Transfer(&color, TF_SIZEDATA) == sizeof color) {
        object->Transfer(&color, TF_GETDATA);
        // Room for "#", six hex digits and the terminator.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
        return text;
    }
    return quoted(inspect::windowText(control));
}

// Reads the buttons of the box that is active now and clicks the one whose text equals the word
// exactly. A box without that button ends the run, so a script cannot go on past an unforeseen
// question.
Step Driver::answer(const ScriptLine& line) {
    HWND box = inspect::activeWindow();
    if (!inspect::isMessageBox(box)) fail("no message box is up; the active window is " + describeWindow(box));
    for (const inspect::Button& button : inspect::messageBoxButtons(box)) {
        if (button.text == line.words[1]) {
            auto [x, y] = centre(button.rect);
            clickAt(x, y, 1);
            return Step::Input;
        }
    }
    fail("the message box has no " + line.words[1] + " button");
}

// Arrows are squares at the ends of the bar; a page click lands just inside
// the trough next to the arrow, which is the thumb only when the thumb is
// already at that end.
Step Driver::scroll(const ScriptLine& line) {
    using Type = display::Event::Type;
    HWND control = lineControl(line);
    inspect::ScreenRect r = inspect::clientRect(control);
    bool vertical = (GetWindowLong(control, GWL_STYLE) & SBS_VERT) != 0;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    // The arrows are square, so their length along the bar equals the bar's thickness.
    int arrow = vertical ? r.right - r.left : r.bottom - r.top;
    const std::string& action = line.words[2];
    // Turns an offset from the start of the bar into a screen point midway across its thickness,
    // so the rest can ignore the bar's direction.
    auto at = [&](int along) {
        return vertical ? std::pair{(r.left + r.right) / 2, r.top + along}
                        : std::pair{r.left + along, (r.top + r.bottom) / 2};
    };
    // clang-format on
    if (action == "thumb") {
        // Phase 0 takes the thumb where it is; phase 1 drags it and lets go.
        const int from = inspect::scrollThumbAt(control, GetScrollPos(control, SB_CTL));
        // The target is a scroll position, while FROM and TO are offsets along the bar, the unit
        // that at() takes.
        const int to = inspect::scrollThumbAt(control, arg(line, 3));
        if (phase_ == 0) {
            auto [x, y] = at(from);
            backend_.pointer(Type::Motion, x, y, 0, 0);
            backend_.pointer(Type::ButtonDown, x, y, 1, 0);
            return Step::InputMore;
        }
        // Phase 1 comes after the program has had the press, so the motions reach a thumb that is
        // already held. As in drag, the last step lands exactly on the target, where the button is
        // released.
        for (int i = 1; i <= kDragSteps; ++i) {
            auto [x, y] = at(from + (to - from) * i / kDragSteps);
            backend_.pointer(Type::Motion, x, y, 0, 0);
        }
        auto [x, y] = at(to);
        backend_.pointer(Type::ButtonUp, x, y, 1, 0);
        return Step::Input;
    }
    // On a bar 200 long and 16 thick, line- clicks at 8, line+ at 191, page- at 17 and page+ at
    // 182. The trough runs from 16 to 183, so both page clicks fall one pixel inside its ends.
    int along = action == "line-"   ? arrow / 2
                : action == "line+" ? length - arrow / 2 - 1
                : action == "page-" ? arrow + 1
                                    : length - arrow - 2;
    auto [x, y] = at(along);
    backend_.pointer(Type::Motion, x, y, 0, 0);
    backend_.pointer(Type::ButtonDown, x, y, 1, 0);
    backend_.pointer(Type::ButtonUp, x, y, 1, 0);
    return Step::Input;
}

// Fills in a file dialog and confirms it in a single step: the name is typed over the old one and
// OK is clicked, all queued before the program reads any of it.
Step Driver::file(const ScriptLine& line) {
    HWND dialog = requireDialog();
    HWND edit = 0;
    for (HWND child : inspect::children(dialog)) {
        // The first Edit child in the dialog's order is taken for the file name field.
        if (isClass(child, "Edit")) {
            edit = child;
            break;
        }
    }
    if (!edit) fail("the dialog " + quoted(inspect::caption(dialog)) + " has no file name field");
    auto [ex, ey] = centre(inspect::clientRect(edit));
    clickAt(ex, ey, 1);
    pressKey(VK_HOME, 0, "");
    pressKey(VK_END, display::kShift, "");
    typeText(line.words[1]);
    auto [ox, oy] = centre(inspect::clientRect(dialogControlById(dialog, IDOK)));
    clickAt(ox, oy, 1);
    return Step::Input;
}

// --- expectations -------------------------------------------------------------

Step Driver::expect(const ScriptLine& line) {
    const std::string& what = line.words[1];
    // Settled first, because help is judged by the viewer's own state and not by which window is
    // active.
    if (what == "help" || what == "help-closed") return expectHelp(line);
    HWND active = inspect::activeWindow();
    // A null active window must not count as the main window when the program has none, hence the
    // test before the comparison. The check is made once, on the state at the time the program
    // asks for input; it does not wait for a window to appear.
    bool held = what == "main" ? active && active == inspect::mainWindow()
                : what == "box"
                    ? inspect::isMessageBox(active) && inspect::caption(active) == line.words[2] &&
                          inspect::messageBoxText(active) == line.words[3]
                    : inspect::isDialog(active) && inspect::caption(active) == line.words[2];
    // A kept expectation leaves no trace in the transcript; only a failure is printed.
    if (held) return Step::Done;
    std::string wanted = what == "main" ? "the main window"
                         : what == "box"
                             ? "message box " + quoted(line.words[2]) + " " + quoted(line.words[3])
                             : "dialog " + quoted(line.words[2]);
    fail("expected " + wanted + ", the active window is " + describeWindow(active));
}

// For "help" the viewer must be open and show exactly the given title; for "help-closed" it is
// enough that there is no viewer window.
Step Driver::expectHelp(const ScriptLine& line) {
    const user::help::ViewerState help = user::help::viewerState();
    const bool wantOpen = line.words[1] == "help";
    if (wantOpen && help.window && help.title == line.words[2]) return Step::Done;
    if (!wantOpen && !help.window) return Step::Done;
    const std::string shown = help.window ? "the help window shows " + quoted(help.title)
                                          : std::string("the help window is closed");
    fail("expected " + (wantOpen ? "help " + quoted(line.words[2]) : std::string("no help window")) +
         ", " + shown);
}

// Clicks the centre of the link or button of the help window with that text.
Step Driver::helpClick(const ScriptLine& line) {
    const user::help::ViewerState help = user::help::viewerState();
    if (!help.window) fail("the help window is closed");
    // Buttons are searched first, so a text found on both a button and a link clicks the button.
    for (const auto* places : {&help.buttons, &help.links}) {
        for (const user::help::ViewerPlace& place : *places) {
            if (place.text != line.words[1]) continue;
            const auto [x, y] = centre(place.rect);
            clickAt(x, y, 1);
            return Step::Input;
        }
    }
    fail("the help window shows no link or button " + quoted(line.words[1]));
}

// --- pictures and clipboard ------------------------------------------------------

Step Driver::shot(const ScriptLine& line) {
    // The kind may be left out and then means the main window's client area.
    const std::string kind = line.words.size() > 2 ? line.words[2] : "main";
    const std::string& file = line.words[1];
    std::string error;
    if (kind == "main") {
        error = saveClientShot(requireMain(), file);
    } else if (kind == "help") {
        const HWND help = user::help::viewerState().window;
        if (!help) fail("the help window is closed");
        error = saveWindowShot(help, file);
    } else if (kind == "active") {
        HWND active = inspect::activeWindow();
        if (!active) fail("no window is active");
        error = saveWindowShot(active, file);
    } else {
        // Only "screen" is left at this point, as the load check admits no other kind.
        error = saveScreenShot(backend_, file);
    }
    if (!error.empty()) fail("shot: " + error);
    return Step::Done;
}

// Writes only the metafile bytes to the file. The mapping mode and extents go to the transcript,
// in the order in which clip-load takes them, so a saved picture can be loaded again with the same
// numbers.
Step Driver::clipSave(const ScriptLine& line) {
    std::optional<display::ClipboardPicture> picture = backend_.clipboardContent();
    if (!picture) fail("the clipboard holds no picture");
    const std::string error = saveFile(line.words[1], picture->metafile);
    if (!error.empty()) fail(error);
    print("clipboard: mm=" + std::to_string(picture->mm) + " x=" + std::to_string(picture->xExt) +
          " y=" + std::to_string(picture->yExt));
    return Step::Done;
}

Step Driver::clipLoad(const ScriptLine& line) {
    std::ifstream in(line.words[1], std::ios::binary);
    if (!in) fail("cannot read " + line.words[1]);
    display::ClipboardPicture picture;
    // The bytes are taken as they are, without looking at their format; an empty file gives an
    // empty metafile.
    picture.metafile =
        std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    picture.mm = arg(line, 2);
    picture.xExt = arg(line, 3);
    picture.yExt = arg(line, 4);
    backend_.clipboardSetForeign(std::move(picture));
    return Step::Done;
}

// The picture the program shows, as Copy would hand it to other programs.
Step Driver::exportFile(const ScriptLine& line) {
    const std::optional<METAFILEPICT> shown = user::currentPicture();
    // Stays null both when no picture is shown and when its handle yields no bytes, so the one
    // test below covers the two cases and guards the later uses of SHOWN.
    auto bytes = shown ? gdi::sharedMetafileBytes(shown->hMF) : nullptr;
    if (!bytes) fail("there is no picture to export");
    const display::ClipboardPicture picture{shown->mm, shown->xExt, shown->yExt,
                                            display::SharedBytes(std::move(bytes)),
                                            gdi::metafileLayers(shown->hMF)};
    // The metrics are those of the screen the run was set up with, so the export can depend on the
    // script's screen line.
    const std::string error =
        exportPicture(picture, line.words[1], display::deviceMetrics(backend_.screen()));
    if (!error.empty()) fail("export: " + error);
    print("exported: " + line.words[1]);
    return Step::Done;
}

// --- transcript and ending ---------------------------------------------------------

void Driver::print(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    // Flushed line by line, so the transcript is complete up to the last event even if the program
    // crashes right after it.
    std::fflush(out_);
}

// Prints the reason with the script line's number, or 0 when no line is being run, and ends the
// process with status 1. It does not return, so callers go on as if the failed condition held.
void Driver::fail(const std::string& message) {
    int number = current_ ? current_->number : 0;
    print("FAIL line " + std::to_string(number) + ": " + message);
    finish(1);
}

// Decides the result when the program ends by itself. A line still in progress, or a next line
// other than quit, is a failure; a script that is used up or has quit next ends with status 0.
void Driver::programEnded() {
    if (current_ && current_->words[0] != "quit") {
        fail("the program ended before this line was done");
    }
    if (next_ < lines_.size() && lines_[next_].words[0] != "quit") {
        // Makes the waiting line the current one, so that fail reports its number instead of 0.
        current_ = &lines_[next_];
        fail("the program has ended");
    }
    finish(0);
}

// The run ends at once, as when the user pulls the plug: no question is
// asked and nothing is unwound, since the program may be deep in a modal loop.
// What the program still holds is reachable then; anything it lost is a
// leak, which a sanitizer build reports (and fails the run with) here,
// since the checker's own turn at exit never comes.
void Driver::finish(int status) {
    std::fflush(out_);
    // _Exit neither flushes streams nor runs destructors or exit handlers, so output the program
    // has buffered in its own files must be written out here or it is lost.
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

}  // namespace automation
