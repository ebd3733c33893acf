// Shows back-buffer pixels (0x00RRGGBB) in an X window: through a shared
// memory image where the server offers MIT-SHM on this machine, else by
// plain XPutImage, converting pixels only when the visual is not 24-bit
// RGB in 32-bit pixels.
#pragma once
#include "display/x11/layer_events.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>

namespace display::x11 {

class Presenter {
public:
    Presenter(Display* display, Visual* visual, int depth, bool tryShm);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Copies `damage` (buffer coordinates, clipped to the buffer) to the
    // same place in `window`.
    void present(Drawable window, GC gc, const uint32_t* pixels, int stride, int width, int height,
                 const Box& damage);
    bool usesShm() const { return shm_; }

private:
    bool makeShmImage(int width, int height);
    void dropShmImage();
    void putConverted(Drawable window, GC gc, const uint32_t* pixels, int stride, int x, int y,
                      int w, int h);

    Display* display_;
    Visual* visual_;
    int depth_;
    bool shm_;
    bool direct_;  // server pixels are the buffer's pixels
    XImage* shmImage_ = nullptr;
    XShmSegmentInfo segment_{};
};

}  // namespace display::x11
