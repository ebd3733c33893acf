// The main window in the built data set's folder, its client area of the
// size given and without the read-out, as at a start on that folder.
#pragma once
#include <filesystem>

#include "ui/tests/ui_test_support.h"

template <int Width, int Height>
class DataSetWindow : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(GAZMOR_DATA_PNT);
        RECT outer, client;
        GetWindowRect(win->HWindow, &outer);
        GetClientRect(win->HWindow, &client);
        MoveWindow(win->HWindow, 0, 0, outer.right - outer.left + Width - client.right,
                   outer.bottom - outer.top + Height - client.bottom, TRUE);
        win->Params.ParamBlockB.isDimCheck = 0;
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        uitest::MainWindowTest::TearDown();
    }

private:
    std::filesystem::path home_;
};
