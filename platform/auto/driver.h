// The interpreter behind gazmor-auto: runs script lines whenever the
// program waits for input, and acts only through input events on the
// headless display, as a user would.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "auto/commands.h"
#include "auto/script.h"
#include "display/headless/headless.h"
#include "win16/user.h"

namespace automation {

class Driver {
public:
    // `lines` must have passed checkScript; `out` takes the transcript.
    Driver(display::HeadlessBackend& backend, std::vector<ScriptLine> lines, std::FILE* out);

    // The screen of the leading `screen` lines (the default without any);
    // the script goes on after them.
    display::ScreenInfo takeLeadingScreen();
    // After the screen: the main window's size when the script sizes it
    // before anything else.
    std::optional<display::WindowSize> openingSize() const;

    // Installs the input and Escape providers and the layer's hooks.
    void install();

    // The backend's input provider: runs lines until one gives input.
    bool provideInput();
    // The backend's Escape provider.
    bool escapePolled();
    void messageBoxOpened(HWND box);
    void helpRequested(const char* file, UINT command, DWORD data);
    // A print job is about to call its abort procedure.
    void printPolled();

    // The program has returned from WinMain: a line still to run fails.
    [[noreturn]] void programEnded();

    // The handlers of the command table, one for each command it runs.
    Step resize(const ScriptLine& line);
    Step moveTo(const ScriptLine& line);
    Step menu(const ScriptLine& line);
    Step menuState(const ScriptLine& line);
    Step key(const ScriptLine& line);
    Step type(const ScriptLine& line);
    Step click(const ScriptLine& line);
    Step dblClick(const ScriptLine& line);
    Step drag(const ScriptLine& line);
    Step press(const ScriptLine& line);
    Step dblPress(const ScriptLine& line);
    Step set(const ScriptLine& line);
    Step scroll(const ScriptLine& line);
    Step answer(const ScriptLine& line);
    Step file(const ScriptLine& line);
    Step escapeAfter(const ScriptLine& line);
    Step printPause(const ScriptLine& line);
    Step expect(const ScriptLine& line);
    Step chooseRow(const ScriptLine& line);
    Step show(const ScriptLine& line);
    Step readout(const ScriptLine& line);
    Step title(const ScriptLine& line);
    Step shot(const ScriptLine& line);
    Step clipSave(const ScriptLine& line);
    Step clipLoad(const ScriptLine& line);
    Step exportFile(const ScriptLine& line);
    Step clipHold(const ScriptLine& line);
    Step helpClick(const ScriptLine& line);
    Step close(const ScriptLine& line);
    Step endSession(const ScriptLine& line);
    Step quit(const ScriptLine& line);

private:
    Step run(const ScriptLine& line);
    Step expectHelp(const ScriptLine& line);

    // Input helpers: screen coordinates.
    void clickAt(int x, int y, int count);
    void pressKey(int vk, unsigned modifiers, const std::string& text);
    void typeText(const std::string& text);
    HWND requireMain();
    display::NativeWindow mainNative();
    // Client point of the main window to screen.
    void toScreen(int& x, int& y);
    HWND requireDialog();
    HWND dialogControlById(HWND dialog, int id);
    // Control ID (the line's first argument) of the active dialog.
    HWND lineControl(const ScriptLine& line);
    // What `show` prints of a control.
    std::string shownValue(HWND control);
    // Closes an open menu with Escape; Done when none is open any more.
    Step closeMenu();

    void print(const std::string& text);
    [[noreturn]] void fail(const std::string& message);
    [[noreturn]] void finish(int status);

    display::HeadlessBackend& backend_;
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    std::FILE* out_;
    const ScriptLine* current_ = nullptr;
    int phase_ = 0;
    int escapeCountdown_ = -1;  // -1: no Escape scheduled
    int printCountdown_ = -1;   // -1: no pause in a print job scheduled
};

}  // namespace automation
