// What the windowing layer needs of a display: top-level windows that show
// a back buffer, input events, the pointer, the clipboard. One backend runs
// per process: X11 for people, headless for scripts and tests.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/metafile.h"
#include "gdi/surface.h"

namespace display {

using NativeWindow = uint32_t;  // 0: none

struct ScreenInfo {
    int width = 1024;  // pixels
    int height = 768;
    int widthMM = 271;
    int heightMM = 203;
    int resourceDpi = 0;  // the desktop's logical resolution (Xft.dpi); 0: none set
};

// A rectangle in screen pixels.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// A window's outer size, frame included.
struct WindowSize {
    int width = 0, height = 0;
};

// Decoration the window manager adds around a window's inside.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct WindowDesc {
    std::string title;
    Box inside;           // the area the layer draws: menu bar and client area
    bool popup = false;   // a menu: no decoration, no focus of its own
    bool dialog = false;  // a dialog or message box, transient for `owner`
    bool caption = true;  // a title bar (a dialog may have none)
    NativeWindow owner = 0;
    // 32-bit ARGB icon, row by row; empty for none.
    int iconWidth = 0, iconHeight = 0;
    std::vector<uint32_t> icon;
};

enum class Cursor { Arrow, Wait };

// Modifier bits of input events.
constexpr unsigned kShift = 1, kControl = 2, kAlt = 4;

struct Event {
    enum class Type {
        Expose,      // area (window coordinates) must be shown again
        Configure,   // the window's inside moved or changed size (screen coordinates)
        Close,       // the user asked to close the window
        EndSession,  // the display is going away
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        Motion,
        FocusIn,
        FocusOut,
        Minimized,  // the window manager iconified the window
        Restored,   // it is shown again after being iconified
    };
    Type type = Type::Expose;
    NativeWindow window = 0;
    Box area;          // Expose, Configure
    int vk = 0;        // KeyDown/KeyUp: virtual-key code
    std::string text;  // KeyDown: the characters the key types (UTF-8), if any
    int button = 0;    // 1 left, 2 middle, 3 right; 4 and 5 a wheel notch up and down
    int x = 0, y = 0;  // pointer, window coordinates (may lie outside while grabbed)
    unsigned modifiers = 0;
    uint32_t timeMs = 0;
};

// Bytes that no holder changes, so that copies of a picture share them:
// a picture at the limit is hundreds of megabytes.
class SharedBytes {
public:
    using Vector = std::vector<uint8_t>;

    SharedBytes() : bytes_(std::make_shared<const Vector>()) {}
    SharedBytes(Vector bytes) : bytes_(std::make_shared<const Vector>(std::move(bytes))) {}
    explicit SharedBytes(std::shared_ptr<const Vector> bytes) : bytes_(std::move(bytes)) {}

    operator const Vector&() const { return *bytes_; }
    const uint8_t* data() const { return bytes_->data(); }
    size_t size() const { return bytes_->size(); }
    Vector::const_iterator begin() const { return bytes_->begin(); }
    Vector::const_iterator end() const { return bytes_->end(); }

    bool operator==(const SharedBytes& other) const {
        return bytes_ == other.bytes_ || *bytes_ == *other.bytes_;
    }
    bool operator==(const Vector& other) const { return *bytes_ == other; }

private:
    std::shared_ptr<const Vector> bytes_;
};

// The metafile picture as the clipboard carries it between programs: the
// placement of METAFILEPICT (extents in 0.01 mm, 32-bit) and the metafile.
struct ClipboardPicture {
    int32_t mm = 0, xExt = 0, yExt = 0;
    SharedBytes metafile;  // standard metafile bytes
    // Where the picture's layers begin, when it was recorded with them.
    std::vector<gdi::LayerMark> layers = {};

    bool operator==(const ClipboardPicture&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual ScreenInfo screen() const = 0;

    virtual NativeWindow create(const WindowDesc& desc) = 0;
    virtual void destroy(NativeWindow window) = 0;
    virtual void show(NativeWindow window, bool visible) = 0;
    // Iconifies the window; show(window, true) brings it back.
    virtual void minimize(NativeWindow window) = 0;
    virtual void setTitle(NativeWindow window, const std::string& title) = 0;
    // Moves the window's inside to `inside` (screen coordinates).
    virtual void setGeometry(NativeWindow window, const Box& inside) = 0;
    virtual FrameExtents frameExtents(NativeWindow window) = 0;
    // The frame a window made from `desc` will get, before it exists: the
    // window manager decorates a dialog without a caption, or one that
    // cannot be sized, differently from the main window.
    virtual FrameExtents expectedFrame(const WindowDesc& desc) {
        return desc.popup ? FrameExtents{} : frameExtents(0);
    }
    virtual void focus(NativeWindow window) = 0;
    // A dialog or box whose modal loop runs (or has ended): the window
    // manager keeps it above its owner. Displays without one ignore it.
    virtual void setModal(NativeWindow, bool) {}
    // How many main windows other running copies of the program show.
    virtual int otherMainWindows() { return 0; }
    // The size a window manager that remembers it gives the program's main
    // window when the program leaves the size to it; nullopt: none known.
    virtual std::optional<WindowSize> mainWindowSize() { return std::nullopt; }

    // Shows part of a window's back buffer (0x00RRGGBB pixels, `stride`
    // pixels per row) on the display.
    virtual void present(NativeWindow window, const uint32_t* pixels, int stride, int width,
                         int height, const Box& damage) = 0;

    // The next event; with `wait` false, std::nullopt when none is pending.
    // std::nullopt with `wait` true means the display is gone.
    virtual std::optional<Event> nextEvent(bool wait) = 0;
    // True when Escape was pressed since the last call, without handling any
    // other pending input.
    virtual bool escapePressed() = 0;
    // True when Escape comes from a script that names the poll it lands on:
    // the windowing layer then asks at every poll instead of every few
    // milliseconds.
    virtual bool escapeScripted() const { return false; }

    virtual void setCursor(NativeWindow window, Cursor cursor) = 0;
    virtual void grabPointer(NativeWindow window) = 0;
    virtual void ungrabPointer() = 0;

    // The clipboard. `offer` takes ownership of a copy; the backend keeps
    // serving it to other programs until something else owns the clipboard.
    virtual void clipboardOffer(const ClipboardPicture& picture) = 0;
    virtual void clipboardClear() = 0;
    virtual bool clipboardHasPicture() = 0;
    virtual std::optional<ClipboardPicture> clipboardFetch() = 0;
    // Text on the clipboard (UTF-8), for edit fields. Offering text replaces
    // whatever the clipboard held, as offering a picture replaces text.
    virtual void clipboardOfferText(const std::string& text) = 0;
    virtual std::optional<std::string> clipboardFetchText() = 0;

    virtual uint32_t timeMs() = 0;
};

// The drawing metrics of a screen: its size in pixels and millimetres, and
// its logical resolution (gdi::logicalDpi). A screen that reports no
// physical size (some X servers give 0 mm) is taken at 96 pixels an inch,
// since programs divide by HORZSIZE and VERTSIZE.
gdi::DeviceMetrics deviceMetrics(const ScreenInfo& screen);

// The process's backend.
Backend& backend();
void setBackend(std::unique_ptr<Backend> backend);

}  // namespace display
