// A main window in a test: a display that shows nothing and keeps a
// clipboard, settings in a private directory, and the program's own
// resources.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "display/backend.h"
#include "gdi/surface.h"
#include "tests/support/map_program.h"
#include "tests/support/null_display.h"
#include "tests/support/scratch_dir.h"
#include "ui/gazmor.h"
#include "user/resources.h"

namespace uitest {

// A small display: 640 x 480 pixels over 192 x 144 mm, 0.3 mm per pixel.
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
    // As the platform's start-up does.
    user::installResources(user::AppResources());
    display::setBackend(std::make_unique<testsupport::NullDisplay>());
    // Removed again when the test program ends.
    static const testsupport::ScratchDir settings;
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    gdi::setScreenMetrics(smallScreen());
}

// The application and its main window, created and shown as at start-up.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareProcess();
        win = testsupport::startMapProgram(app);
        ASSERT_NE(win, nullptr);
    }
    void TearDown() override { app.reset(); }

    // A small memory metafile holding one line.
    static HMETAFILE newPicture(int length) {
        HDC dc = CreateMetaFile(nullptr);
        MoveTo(dc, 0, 0);
        LineTo(dc, length, length);
        return CloseMetaFile(dc);
    }

    // A command through the message table, as the menu and the keys send it.
    void command(WPARAM id) { SendMessage(win->HWindow, WM_COMMAND, id, 0); }

    std::unique_ptr<TGazmorApplication> app;
    TGazmorWindow* win = nullptr;
};

// A 600 x 400 window whose maps select no layer, so that drawing reads no
// point file: the Draw commands run without a message box.
class BlankMapTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WORD* sel = win->ParamBlockA.sel();
        for (int i = 0; i < LayerCount; ++i) sel[i] = 0;
        win->MapWidth = 600;
        win->MapHeight = 400;
    }
    void select(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        win->ZoomRect[0] = left;
        win->ZoomRect[1] = top;
        win->ZoomRect[2] = right;
        win->ZoomRect[3] = bottom;
        win->HasZoomRect = 1;
    }
};

}  // namespace uitest
