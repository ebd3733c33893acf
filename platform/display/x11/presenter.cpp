/*
 * Copies the damaged part of a 32-bit pixel buffer into an X window by one of three routes. The
 * constructor settles which are possible: shared memory needs a visual whose pixels equal the
 * buffer's, the plain image needs the same match, and any other visual is converted pixel by
 * pixel. Each present clips the damage first, then tries the routes in that order. The shared
 * image persists between calls and is rebuilt when the buffer size changes; a failure to build it
 * turns shared memory off for this object for good.
 */
#include "display/x11/presenter.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "display/x11/x_errors.h"

namespace display::x11 {

namespace {

// Stays 0 when the server lists no format for `depth`, so the caller's test for 32 bits fails and
// pixels get converted.
int bitsPerPixel(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bpp = 0;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bpp = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bpp;
}

// The shift that moves an 8-bit channel into `mask` (its top bit aligned).
int channelShift(unsigned long mask) {
    // A 16-bit visual's red mask 0xF800 has width 16 and gives 8; its blue mask 0x1F has width 5
    // and gives -3, a shift to the right.
    return mask ? static_cast<int>(std::bit_width(mask)) - 8 : 0;
}

// With blue mask 0x1F, channel 0xFF becomes 0xFF >> 3 = 0x1F. The final mask drops low bits that
// the server has no room for.
unsigned long toServer(uint32_t pixel, const Visual* v) {
    auto place = [](unsigned long channel, unsigned long mask) {
        const int shift = channelShift(mask);
        return (shift >= 0 ? channel << shift : channel >> -shift) & mask;
    };
    return place((pixel >> 16) & 0xFF, v->red_mask) | place((pixel >> 8) & 0xFF, v->green_mask) |
           place(pixel & 0xFF, v->blue_mask);
}

}  // namespace

Presenter::Presenter(Display* display, Visual* visual, int depth, bool tryShm)
    : display_(display), visual_(visual), depth_(depth) {
    direct_ = std::endian::native == std::endian::little && depth == 24 &&
              visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
              visual->blue_mask == 0xFF && bitsPerPixel(display, depth) == 32;
    // The segment is written with plain memory copies, so the server must also read its pixels low
    // byte first.
    shm_ = tryShm && direct_ && ImageByteOrder(display) == LSBFirst && XShmQueryExtension(display);
}

Presenter::~Presenter() { dropShmImage(); }

// True means shmImage_ is attached on both sides with exactly this size. On each failure shmImage_
// is null again, which is what dropShmImage takes as nothing to release.
bool Presenter::makeShmImage(int width, int height) {
    if (shmImage_ && shmImage_->width == width && shmImage_->height == height) return true;
    dropShmImage();
    shmImage_ =
        XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &segment_, width, height);
    if (!shmImage_) return false;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(shmImage_->bytes_per_line) * height,
                            IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(shmImage_);
        shmImage_ = nullptr;
        return false;
    }
    segment_.shmaddr = shmImage_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1);
    // The server's refusal comes back as an X error and not as a return value, hence the trap
    // around the request.
    if (attached) {
        ErrorTrap trap(display_);
        XShmAttach(display_, &segment_);
        attached = !trap.failed();
    }
    // Marked for removal now, so the segment goes when both sides let go,
    // however the program ends.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        shmImage_->data = nullptr;
        XDestroyImage(shmImage_);
        shmImage_ = nullptr;
        return false;
    }
    return true;
}

// The sync lets the server finish the detach before this side lets go of the memory. The presenter
// must therefore be destroyed while the display is still open.
void Presenter::dropShmImage() {
    if (!shmImage_) return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    shmImage_->data = nullptr;
    XDestroyImage(shmImage_);
    shmImage_ = nullptr;
}

void Presenter::present(Drawable window, GC gc, const uint32_t* pixels, int stride, int width,
                        int height, const Box& damage) {
    // Damage at x -10 with width 30 gives x0 = 0 and x1 = 20, so 20 columns are copied. Damage
    // wholly outside the buffer ends at the next test.
    const int x0 = std::max(0, damage.x), y0 = std::max(0, damage.y);
    const int x1 = std::min(width, damage.x + damage.width);
    const int y1 = std::min(height, damage.y + damage.height);
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;

    if (shm_ && !makeShmImage(width, height)) shm_ = false;  // a remote server, say
    if (shm_) {
        // The shared image's rows may have another length than the buffer's `stride`, so each side
        // steps by its own.
        const int rowPixels = shmImage_->bytes_per_line / 4;
        auto* dst = reinterpret_cast<uint32_t*>(shmImage_->data);
        for (int y = y0; y < y1; ++y)
            std::memcpy(dst + static_cast<size_t>(y) * rowPixels + x0,
                        pixels + static_cast<size_t>(y) * stride + x0, sizeof(uint32_t) * w);
        XShmPutImage(display_, window, gc, shmImage_, x0, y0, x0, y0, w, h, False);
        // The server has read the segment once it answers; only then may the
        // next present write it again.
        XSync(display_, False);
        return;
    }
    if (!direct_) {
        putConverted(window, gc, pixels, stride, x0, y0, w, h);
        return;
    }
    // The header wraps the caller's pixels without copying them, and XPutImage only reads them.
    // `stride` counts pixels, so a row is four times as many bytes.
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<uint32_t*>(pixels));
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = depth_;
    image.bytes_per_line = stride * 4;
    image.bits_per_pixel = 32;
    image.red_mask = visual_->red_mask;
    image.green_mask = visual_->green_mask;
    image.blue_mask = visual_->blue_mask;
    if (!XInitImage(&image)) return;
    XPutImage(display_, window, gc, &image, x0, y0, x0, y0, w, h);
    XFlush(display_);
}

void Presenter::putConverted(Drawable window, GC gc, const uint32_t* pixels, int stride, int x,
                             int y, int w, int h) {
    XImage* image = XCreateImage(display_, visual_, depth_, ZPixmap, 0, nullptr, w, h, 32, 0);
    if (!image) return;
    // The vector owns the pixels, so the image must lose its pointer before XDestroyImage, which
    // would free them too.
    std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * h);
    image->data = data.data();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            XPutPixel(image, col, row,
                      toServer(pixels[static_cast<size_t>(y + row) * stride + x + col], visual_));
    XPutImage(display_, window, gc, image, 0, 0, x, y, w, h);
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(display_);
}

}  // namespace display::x11
