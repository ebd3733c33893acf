// The main window in the built data set's folder, its client area of the
// size given and without the read-out, as at a start on that folder.
#pragma once
#include <filesystem>

#include "tests/support/map_program.h"
#include "ui/tests/ui_test_support.h"

template <int Width, int Height>
class DataSetWindow : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(GAZMOR_DATA_PNT);
        testsupport::sizeMapWindow(win, Width, Height);
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        uitest::MainWindowTest::TearDown();
    }

private:
    std::filesystem::path home_;
};
