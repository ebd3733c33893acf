// gazmor: the program in a real window on the X display.
#include "display/x11/x11_backend.h"

#include <cstdio>
#include "gdi/surface.h"
#include "print/drivers.h"
#include "user/resources.h"

// The one argument, a map file to open, becomes the command line.
int main(int argc, char** argv) {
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

    static char noFile[] = "";
    const int status = WinMain(1, 0, argc > 1 ? argv[1] : noFile, SW_SHOWNORMAL);
    x11.handOverClipboard();
    display::setBackend(nullptr);
    return status;
}
