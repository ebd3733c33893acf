#include "auto/run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "auto/commands.h"
#include "auto/driver.h"
#include "gdi/surface.h"
#include "print/drivers.h"
#include "win16/user.h"

namespace automation {

namespace {

// Returns the exit status so that callers can report and leave in one statement. The message goes
// to stderr, apart from the transcript on stdout.
int usageError(const std::string& message) {
    std::fprintf(stderr, "gazmor-auto: %s\n", message.c_str());
    return 2;
}

const char kUsage[] =
    "Usage: gazmor-auto SCRIPT\n"
    "       gazmor-auto -          (the script from standard input)\n"
    "       gazmor-auto --help | --version\n"
    "\n"
    "Runs Gazmor without a screen and acts as a user would, one script line\n"
    "whenever the program waits for input: menus, keys, typed text, mouse\n"
    "clicks and drags, dialog fields, message-box answers, screenshots, the\n"
    "clipboard and the help window. It prints each message box, help request\n"
    "and print job. Exit status: 0 when every expectation held, 1 at the\n"
    "first that failed, 2 for a script it cannot read.\n"
    "\n"
    "The script language is described in gazmor-auto(1).\n";

// The whole of a file, or of standard input for "-", read without the
// stream library: its locale, made at the first stream, costs a start more
// than the rest of reading a script. nullopt, with errno, where it cannot
// be opened; `failed` where it cannot be read to its end.
std::optional<std::string> readScript(const std::string& path, bool& failed) {
    FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "r");
    if (!in) return std::nullopt;
    std::string text;
    char chunk[8192];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
    failed = std::ferror(in) != 0;
    if (in != stdin) std::fclose(in);
    return text;
}

}  // namespace

int runAutomation(int argc, char** argv, EntryPoint winMain) {
    if (argc != 2 && argc != 3)
        return usageError("usage: gazmor-auto SCRIPT [MAPFILE] (SCRIPT - for standard input)");
    const std::string path = argv[1];
    if (path == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (path == "--version") {
        std::printf("gazmor-auto %s\n", GAZMOR_VERSION);
        return 0;
    }
    bool failed = false;
    const std::optional<std::string> text = readScript(path, failed);
    if (!text) return usageError("cannot read " + path + ": " + std::strerror(errno));
    ParseResult script = failed ? ParseResult{{}, "read error"} : parseScript(*text);
    if (script.error.empty()) script.error = checkScript(script.lines);
    if (!script.error.empty()) return usageError(path + ": " + script.error);

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto backend = std::make_unique<display::HeadlessBackend>();
    Driver driver(*backend, std::move(script.lines), stdout);
    const display::ScreenInfo screen = driver.takeLeadingScreen();
    backend->setScreen(screen);
    gdi::setScreenMetrics(display::deviceMetrics(screen));
    if (const auto size = driver.openingSize()) backend->setMainWindowSize(*size);
    driver.install();
    display::setBackend(std::move(backend));
    print::installDrivers();

    // A map file, as the desktop hands one to gazmor, is the command line.
    static char noFile[] = "";
    winMain(1, 0, argc == 3 ? argv[2] : noFile, SW_SHOWNORMAL);
    driver.programEnded();
}

}  // namespace automation
