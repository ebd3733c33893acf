// Zooming five levels deep into several places, in every projection: the
// frame stays on the map's edges and a coastline that crosses the view is
// drawn, though both its ends lie far outside.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "render/satview.h"
#include "tests/support/case_name.h"
#include "ui/tests/ui_test_support.h"

namespace {

constexpr WPARAM DrawMap = 500, ZoomIn = 501;

struct Record {
    uint16_t function;
    std::vector<int16_t> params;  // in the order the call takes them
};

std::vector<Record> records(HMETAFILE mf) {
    const std::vector<uint8_t>& bytes = *gdi::metafileBytes(mf);
    std::vector<Record> out;
    for (size_t at = gdi::wmf::kHeaderBytes; at + 6 <= bytes.size();) {
        const uint32_t words = gdi::wmf::readDword(&bytes[at]);
        if (words < gdi::wmf::kRecordHeaderWords) break;
        Record r{gdi::wmf::readWord(&bytes[at + 4]), {}};
        for (size_t i = words; i > gdi::wmf::kRecordHeaderWords; --i)
            r.params.push_back(static_cast<int16_t>(gdi::wmf::readWord(&bytes[at + 2 * (i - 1)])));
        out.push_back(r);
        at += size_t{words} * 2;
    }
    return out;
}

struct Place {
    const char* name;
    int16_t projection;
    double lat, lon;  // the coastline runs along this parallel, 10 degrees each way
};

class DeepZoomTest : public uitest::BlankMapTest, public ::testing::WithParamInterface<Place> {
protected:
    void SetUp() override {
        BlankMapTest::SetUp();
        home_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("gazmor-deep-zoom-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
        BlankMapTest::TearDown();
    }

    // A two-point coastline, and only it and the border drawn.
    void coastline(const Place& p) {
        std::FILE* f = std::fopen(win->DataFiles[LayerCoast], "wb");
        const auto lat = static_cast<int16_t>(std::lround(p.lat * 60));
        for (double lon : {p.lon - 10, p.lon + 10})
            common::writePointRecord(f, {static_cast<int16_t>(lon < p.lon ? 100 : 5), lat,
                                         static_cast<int16_t>(std::lround(lon * 60))});
        std::fclose(f);
        win->Params.ParamBlockA.sel()[LayerCoast] = 1;
        win->Params.ParamBlockA.sel()[LayerBorder] = 1;
        std::strcpy(win->Params.ParamBlockA.MapResText, "1");
        win->Params.ParamBlockB.optEquirect = p.projection == ProjEquirect;
        win->Params.ParamBlockB.optMercator = p.projection == ProjMercator;
        win->Params.ParamBlockB.optSatellite = p.projection == ProjSatellite;
    }

    // The pixel midway between the coastline's ends on the current map.
    POINT middle(const Place& p) {
        int32_t x[2], y[2];
        for (int i = 0; i < 2; ++i) {
            const double lon = p.lon + (i ? 10 : -10);
            const double lat = std::lround(p.lat * 60) / 60.0;
            TProjection& projection = win->projection();
            projection.sees(lat, lon);
            projection.ScaleCoods(win->View, lon, lat, x[i], y[i]);
        }
        return {static_cast<int16_t>((int64_t(x[0]) + x[1]) / 2),
                static_cast<int16_t>((int64_t(y[0]) + y[1]) / 2)};
    }

    std::filesystem::path home_, dir_;
};

TEST_P(DeepZoomTest, FrameOnTheEdgesAndTheCrossingCoastlineDrawn) {
    const Place& p = GetParam();
    coastline(p);
    command(DrawMap);
    for (int level = 1; level <= 5; ++level) {
        // A fifth of the map each way about the coastline's middle.
        const POINT c = middle(p);
        ASSERT_TRUE(c.x > 60 && c.x < 540 && c.y > 40 && c.y < 360) << level;
        select(c.x - 60, c.y - 40, c.x + 60, c.y + 40);
        command(ZoomIn);
        ASSERT_EQ(win->CanZoomBack, 1) << "refused at level " << level;

        bool frame = false, coast = false;
        for (const Record& r : records(win->Doc.MapMeta)) {
            if (r.function == gdi::wmf::META_RECTANGLE) {
                frame = true;
                const int16_t expected[4] = {0, 0, 600, 400};
                for (int i = 0; i < 4; ++i)
                    EXPECT_LE(std::abs(r.params[i] - expected[i]), 1)
                        << "level " << level << " side " << i;
            }
            // Equator and prime meridian lie far from every place.
            if (r.function == gdi::wmf::META_LINETO) coast = true;
        }
        // A satellite view is framed by the disc's outline until it lies
        // wholly inside the disc.
        if (p.projection != ProjSatellite || level >= 3) {
            EXPECT_TRUE(frame) << "level " << level;
        }
        EXPECT_TRUE(coast) << "level " << level;
    }
    EXPECT_LT(win->View.Drw.east - win->View.Drw.west, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Places, DeepZoomTest,
                         ::testing::Values(Place{"Alps", ProjEquirect, 45.5, 7.25},
                                           Place{"Tasman", ProjEquirect, -33.75, 140.5},
                                           Place{"Andes", ProjEquirect, -20.5, -65.25},
                                           Place{"Greenland", ProjMercator, 60.5, -44.75},
                                           Place{"HighArctic", ProjMercator, 80.25, 20.5},
                                           Place{"Patagonia", ProjMercator, -50.25, -70.5},
                                           Place{"SatelliteNorthEast", ProjSatellite, 20.5, 25.25},
                                           Place{"SatelliteSouthWest", ProjSatellite, -30.25, -35.5}),
                         testsupport::CaseName());

}  // namespace
