// gazmor: the program in a real window on the X display.
#include "display/x11/x11_backend.h"

#include <cstdio>
#include "gdi/surface.h"
#include "print/drivers.h"
#include "user/resources.h"

int main() {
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

    static char commandLine[] = "";
    const int status = WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    x11.handOverClipboard();
    display::setBackend(nullptr);
    return status;
}
