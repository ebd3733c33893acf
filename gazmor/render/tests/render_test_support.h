// A main window drawing into two logging surfaces, with its point files in
// a scratch working directory.
#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "gdi/testing/call_log_dc.h"
#include "ui/tests/ui_test_support.h"

namespace rendertest {

class DrawingTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        home_ = std::filesystem::current_path();
        dir_ = std::make_unique<testsupport::ScratchDir>();
        std::filesystem::current_path(dir_->path());
        for (LayerStyle& s : win->Layers) s = LayerStyle{1, RGB(0, 128, 0), 1};
        win->MinRank = 1;
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        dir_.reset();
        uitest::MainWindowTest::TearDown();
    }

    void map(int16_t option, int16_t width, int16_t height, double w, double n, double e, double s) {
        win->MapOption = option;
        win->MapWidth = width;
        win->MapHeight = height;
        win->DrwWest = win->LimWest = w;
        win->DrwNorth = win->LimNorth = n;
        win->DrwEast = win->LimEast = e;
        win->DrwSouth = win->LimSouth = s;
    }

public:
    // A record {Code, Lat, Lon} with Lat and Lon in degrees.
    struct Point {
        int16_t code;
        double lat, lon;
    };

protected:
    // Writes the records of `layer`'s file.
    void points(int layer, const std::vector<Point>& list, int extraBytes = 0) {
        std::FILE* f = std::fopen(win->DataFiles[layer], "wb");
        for (const Point& p : list) {
            common::writePointRecord(
                f, {p.code, static_cast<int16_t>(p.lat * 60), static_cast<int16_t>(p.lon * 60)});
        }
        for (int i = 0; i < extraBytes; ++i) std::fputc(7, f);
        std::fclose(f);
    }

    // The strokes of one layer as the window surface got them, after
    // checking that the recording surface got the same.
    std::vector<std::string> strokes(int layer) {
        win->StrMap(rec.handle, scr.handle, layer);
        EXPECT_EQ(rec.log->calls, scr.log->calls);
        return scr.log->calls;
    }

    gdi::testing::LoggedSurface rec, scr;

private:
    std::filesystem::path home_;
    std::unique_ptr<testsupport::ScratchDir> dir_;
};

}  // namespace rendertest
