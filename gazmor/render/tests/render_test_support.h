// The model of a map and a drawing pass into two logging surfaces, with the
// point files in a scratch working directory: no application, no window.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "gdi/testing/call_log_dc.h"
#include "model/map_params.h"
#include "render/draw_pass.h"
#include "render/projections.h"
#include "tests/support/scratch_dir.h"

namespace rendertest {

// What the pass asks of its user: after `quiet` more polls without it,
// Escape pressed `escapes` more times, each question answered `answer`; the
// questions and messages are kept.
class TestHost final : public TPassHost {
public:
    bool escapePressed() override {
        if (quiet > 0) {
            --quiet;
            return false;
        }
        if (escapes <= 0) return false;
        --escapes;
        return true;
    }
    bool confirm(const char* text, const char*) override {
        asked.push_back(text);
        return answer;
    }
    void tell(const char* text) override { told.push_back(text); }

    long quiet = 0;
    int escapes = 0;
    bool answer = false;
    std::vector<std::string> asked, told;
};

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = std::make_unique<testsupport::ScratchDir>();
        std::filesystem::current_path(dir_->path());
        for (LayerStyle& s : params.Layers) s = LayerStyle{1, RGB(0, 128, 0), 1};
        params.MinRank = 1;
    }
    void TearDown() override {
        pass_.reset();
        std::filesystem::current_path(home_);
        dir_.reset();
    }

    // A map of that projection and size whose limits are its bounds.
    void map(int16_t option, int16_t width, int16_t height, double w, double n, double e, double s) {
        params.MapOption = option;
        view = {width, height, {w, n, e, s}};
        params.Lim = view.Drw;
    }
    TProjection& projection() { return projections.at(params.MapOption); }

    // The pixel of a point between the map's bounds (the satellite's of the
    // last point it saw).
    std::pair<int32_t, int32_t> scale(double lon, double lat) {
        int32_t x = 12345, y = 12345;
        projection().ScaleCoods(view, lon, lat, x, y);
        return {x, y};
    }

    // The pass over the map's parameters on a screen of `dpi`, made again
    // when the projection or the screen changed since the last one.
    TDrawPass& pass() {
        if (!pass_ || &pass_->projection != &projection() || passDpi_ != dpi) {
            pass_ = std::make_unique<TDrawPass>(params, view, projection(), rec.handle, scr.handle,
                                                host, dpi);
            passDpi_ = dpi;
            // A layer is drawn with the pen its pass set for it.
            pass_->SetPen(PS_SOLID, 1, RGB(0, 0, 0));
        }
        return *pass_;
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
        std::FILE* f = std::fopen(files[layer], "wb");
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
        pass().StrMap(layer, files[layer]);
        EXPECT_EQ(rec.log->calls, scr.log->calls);
        return scr.log->calls;
    }

    TMapParams params;
    TMapView view;
    TProjections projections{params.Sat};
    TestHost host;
    int dpi = 96;
    gdi::testing::LoggedSurface rec, scr;
    char files[PointLayerCount][12] = {"coast.pnt",   "island.pnt", "lake.pnt",
                                       "river.pnt",   "country.pnt", "state.pnt"};

private:
    std::filesystem::path home_;
    std::unique_ptr<testsupport::ScratchDir> dir_;
    std::unique_ptr<TDrawPass> pass_;
    int passDpi_ = 0;
};

}  // namespace rendertest
