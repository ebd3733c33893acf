// A main window in a test: a display that shows nothing and keeps a
// clipboard, settings in a private directory, and the program's own
// resources.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "display/backend.h"
#include "gdi/surface.h"
#include "user/resources.h"
#include "ui/gazmor.h"

namespace uitest {

class QuietDisplay : public display::Backend {
public:
    display::ScreenInfo screen() const override { return {}; }
    display::NativeWindow create(const display::WindowDesc&) override { return next_++; }
    void destroy(display::NativeWindow) override {}
    void show(display::NativeWindow, bool) override {}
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
    uint32_t timeMs() override { return 0; }

private:
    display::NativeWindow next_ = 1;
    std::optional<display::ClipboardPicture> clip_;
};

// The display of the spec'd examples: 0.3 mm per pixel both ways.
inline gdi::DeviceMetrics smallScreen() {
    gdi::DeviceMetrics m;
    m.horzRes = 640;
    m.vertRes = 480;
    m.horzSize = 192;
    m.vertSize = 144;
    return m;
}

// Installs the display once and points the settings at an empty directory,
// so that every window starts from the built-in defaults.
inline void prepareProcess() {
    static bool done = false;
    if (done) return;
    done = true;
    // As the platform's start-up does; this also links the resources in.
    ASSERT_FALSE(user::AppResources().menus.empty());
    display::setBackend(std::make_unique<QuietDisplay>());
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gazmor-ui-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    gdi::setScreenMetrics(smallScreen());
}

// The application and its main window, created and shown as at start-up.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareProcess();
        app = std::make_unique<TGazmorApplication>("Gazmor", 1, 0, const_cast<char*>(""),
                                                   SW_SHOWNORMAL);
        app->InitMainWindow();
        app->MainWindow = app->MakeWindow(app->MainWindow);
        ASSERT_NE(app->MainWindow, nullptr);
        win = static_cast<TGazmorWindow*>(app->MainWindow);
        ShowWindow(win->HWindow, SW_SHOWNORMAL);
    }
    void TearDown() override { app.reset(); }

    // A small memory metafile holding one line.
    static HMETAFILE newPicture(int length) {
        HDC dc = CreateMetaFile(nullptr);
        MoveTo(dc, 0, 0);
        LineTo(dc, length, length);
        return CloseMetaFile(dc);
    }

    std::unique_ptr<TGazmorApplication> app;
    TGazmorWindow* win = nullptr;
};

}  // namespace uitest
