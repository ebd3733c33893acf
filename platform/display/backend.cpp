#include "display/backend.h"

#include <cstdio>
#include <cstdlib>

namespace display {

namespace {
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> instance;
    return instance;
}
}  // namespace

Backend& backend() {
    auto& b = current();
    if (!b) {
        // A program that draws without a display is a start-up bug, not a
        // condition to recover from.
        std::fputs("display: no backend set\n", stderr);
        std::abort();
    }
    return *b;
}

gdi::DeviceMetrics deviceMetrics(const ScreenInfo& screen) {
    gdi::DeviceMetrics m;
    m.horzRes = screen.width;
    m.vertRes = screen.height;
    m.horzSize = screen.widthMM;
    m.vertSize = screen.heightMM;
    return m;
}

void setBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }

}  // namespace display
