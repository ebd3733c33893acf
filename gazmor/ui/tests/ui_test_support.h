// A main window in a test: a display that shows nothing and keeps a
// clipboard, settings in a private directory, and the program's own
// resources.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/point_record.h"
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
        WORD* sel = win->Params.ParamBlockA.sel();
        for (int i = 0; i < LayerCount; ++i) sel[i] = 0;
        win->View.MapWidth = 600;
        win->View.MapHeight = 400;
    }
    void select(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        win->ZoomRect[0] = left;
        win->ZoomRect[1] = top;
        win->ZoomRect[2] = right;
        win->ZoomRect[3] = bottom;
        win->HasZoomRect = 1;
    }
};

// A main window whose point files are written by the test, in a scratch
// working directory.
class WindowDrawingTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        home_ = std::filesystem::current_path();
        dir_ = std::make_unique<testsupport::ScratchDir>();
        std::filesystem::current_path(dir_->path());
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        dir_.reset();
        MainWindowTest::TearDown();
    }

    // A record {Code, Lat, Lon} with Lat and Lon in degrees.
    struct Point {
        int16_t code;
        double lat, lon;
    };
    void points(int layer, const std::vector<Point>& list) {
        std::FILE* f = std::fopen(win->DataFiles[layer], "wb");
        for (const Point& p : list) {
            common::writePointRecord(
                f, {p.code, static_cast<int16_t>(p.lat * 60), static_cast<int16_t>(p.lon * 60)});
        }
        std::fclose(f);
    }

private:
    std::filesystem::path home_;
    std::unique_ptr<testsupport::ScratchDir> dir_;
};

}  // namespace uitest
