// A display that shows nothing and has no input of its own, with a
// clipboard that keeps what it gets: enough for windows to exist in a test.
#pragma once
#include <memory>

#include "display/backend.h"

namespace testsupport {

class NullDisplay : public display::Backend {
public:
    display::ScreenInfo screen() const override { return {}; }
    display::NativeWindow create(const display::WindowDesc&) override { return next_++; }
    void destroy(display::NativeWindow) override {}
    void show(display::NativeWindow, bool) override {}
    void minimize(display::NativeWindow) override {}
    void setTitle(display::NativeWindow, const std::string&) override {}
    void setGeometry(display::NativeWindow, const display::Box&) override {}
    display::FrameExtents frameExtents(display::NativeWindow) override { return {}; }
    void focus(display::NativeWindow) override {}
    void present(display::NativeWindow, const uint32_t*, int, int, int,
                 const display::Box&) override {}
    std::optional<display::Event> nextEvent(bool) override { return std::nullopt; }
    bool escapePressed() override { return false; }
    void setCursor(display::NativeWindow, display::Cursor) override {}
    void grabPointer(display::NativeWindow) override {}
    void ungrabPointer() override {}
    void clipboardOffer(const display::ClipboardPicture& picture) override { clip_ = picture; }
    void clipboardClear() override { clip_.reset(); }
    bool clipboardHasPicture() override { return clip_.has_value(); }
    std::optional<display::ClipboardPicture> clipboardFetch() override { return clip_; }
    void clipboardOfferText(const std::string&) override {}
    std::optional<std::string> clipboardFetchText() override { return std::nullopt; }
    uint32_t timeMs() override { return 0; }

private:
    display::NativeWindow next_ = 1;
    std::optional<display::ClipboardPicture> clip_;
};

// Installs a NullDisplay once for the whole test binary.
inline void useNullDisplay() {
    static bool installed = false;
    if (!installed) display::setBackend(std::make_unique<NullDisplay>());
    installed = true;
}

}  // namespace testsupport
