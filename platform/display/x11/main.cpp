// gazmor: the program in a real window on the X display.
#include "display/x11/x11_backend.h"

#include <cstdio>
#include <cstring>

#include "gdi/surface.h"
#include "print/drivers.h"
#include "user/resources.h"

namespace {

const char kUsage[] =
    "Usage: gazmor [MAPFILE.gmp]\n"
    "       gazmor -- MAPFILE      (a map file whose name starts with -)\n"
    "       gazmor --help | --version\n"
    "\n"
    "Draws world maps for use as pictures in other documents, in a window on\n"
    "the X display. With MAPFILE, the saved map opens at start. Settings are\n"
    "read from ~/.config/gazmor/gazmor.ini; the point files from the current\n"
    "directory.\n"
    "\n"
    "See gazmor(1), and Help > Contents (F1) in the program.\n";

// The map file named on the command line, "" for none; an option that
// answers by itself or is wrong gives the exit status in `status`.
const char* mapFileArgument(int argc, char** argv, int& status) {
    status = -1;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--") == 0) {
        first = 2;
    } else if (argc > 1 && argv[1][0] == '-' && argv[1][1] != '\0') {
        if (std::strcmp(argv[1], "--help") == 0) {
            std::fputs(kUsage, stdout);
            status = 0;
        } else if (std::strcmp(argv[1], "--version") == 0) {
            std::printf("gazmor %s\n", GAZMOR_VERSION);
            status = 0;
        } else {
            std::fprintf(stderr, "gazmor: unknown option %s (see gazmor --help)\n", argv[1]);
            status = 2;
        }
        return "";
    }
    if (argc > first + 1) {
        std::fprintf(stderr, "gazmor: one map file at a time: %s is opened, the rest is left\n",
                     argv[first]);
    }
    return argc > first ? argv[first] : "";
}

}  // namespace

// The one argument, a map file to open, becomes the command line. Options
// are answered before any display is opened or file touched.
int main(int argc, char** argv) {
    int status = -1;
    const char* mapFile = mapFileArgument(argc, argv, status);
    if (status >= 0) return status;
    user::installResources(user::AppResources());
    auto backend = display::x11::X11Backend::open(nullptr);
    if (!backend) {
        const char* name = XDisplayName(nullptr);
        std::fprintf(stderr,
                     "gazmor: cannot open the X display \"%s\"%s. Run it from a desktop session, "
                     "or use gazmor-auto for headless maps.\n",
                     name, *name ? "" : " (DISPLAY is not set)");
        return 1;
    }
    display::x11::X11Backend& x11 = *backend;
    gdi::setScreenMetrics(x11.metrics());
    display::setBackend(std::move(backend));
    print::installDrivers();

    status = WinMain(1, 0, const_cast<char*>(mapFile), SW_SHOWNORMAL);
    x11.handOverClipboard();
    display::setBackend(nullptr);
    return status;
}
