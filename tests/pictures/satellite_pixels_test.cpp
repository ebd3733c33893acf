// The satellite pass places a visible point by cheaper formulas wherever
// they cannot miss its pixel. Over every record of the built data set, in
// views from many places, heights and turns, over both poles and zoomed in,
// each such point must land on exactly the pixel of the exact chain
// (angCoods and ScaleCoods), and its angular place must lie within the slack
// the cheaper formulas claim.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "render/angular_pixels.h"
#include "render/projections/satellite.h"

namespace {

std::vector<common::PointRecord> worldRecords() {
    std::vector<common::PointRecord> all;
    for (const char* name :
         {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"}) {
        const std::string path = std::string(GAZMOR_DATA_PNT) + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        common::PointRecord r;
        while (common::readPointRecord(f, r)) all.push_back(r);
        std::fclose(f);
    }
    return all;
}

struct View {
    const char* name;
    int latitude, longitude;
    long altitude;
    int rotation;
    int16_t width, height;
    // The bounds as parts of the horizon angle H: the centre and the half
    // width of the square shown (1 for the whole disc).
    double centreX, centreY, half;
};

// clang-format off
const View kViews[] = {
    {"compared with the plotter", 40, -30, 10000, 0, 1024, 768, 0, 0, 1},
    {"first start", 0, 0, 19323, 0, 600, 400, 0, 0, 1},
    {"north pole", 90, 0, 5000, 0, 1024, 768, 0, 0, 1},
    {"south pole turned", -90, 120, 3000, 45, 1024, 768, 0, 0, 1},
    {"north pole low, turned back", 90, -180, 300, -179, 800, 800, 0, 0, 1},
    {"south pole zoomed", -90, 0, 19323, 0, 1024, 768, 0.3, -0.2, 0.01},
    {"lowest", 52, 4, 1, 0, 1024, 768, 0, 0, 1},
    {"far away", -33, -70, 100000, 180, 1024, 768, 0, 0, 1},
    {"very far", -12, 45, 2000000000, 0, 1024, 768, 0, 0, 1},
    {"turned left", 66, 100, 800, -90, 1023, 767, 0, 0, 1},
    {"turned odd", 10, -100, 19323, 137, 333, 1000, 0, 0, 1},
    {"date line", -5, 180, 2500, 30, 1024, 768, 0, 0, 1},
    {"zoomed a tenth", 40, -30, 10000, 0, 1024, 768, 0.3, 0.2, 0.1},
    {"zoomed a thousandth", 52, 4, 1500, 0, 1024, 768, 0.05, -0.02, 0.001},
    {"zoomed a millionth", 52, 4, 1500, 20, 1024, 768, 0.05, -0.02, 1e-6},
    {"zoomed off the disc", 0, 0, 19323, 0, 640, 480, 1.5, 0, 0.5},
    {"small window", 30, 60, 19323, -45, 64, 48, 0, 0, 1},
};
// clang-format on

TEST(SatellitePixels, CheaperFormulasLandOnTheExactPixelOfEveryVisiblePoint) {
    const std::vector<common::PointRecord> records = worldRecords();
    ASSERT_GT(records.size(), 100000u) << "no data set in " << GAZMOR_DATA_PNT;
    SatPosition at;
    TSatellite projection(at);
    TSatView& sat = projection.SatView;
    for (const View& v : kViews) {
        SCOPED_TRACE(v.name);
        at = {int16_t(v.latitude), int16_t(v.longitude), int32_t(v.altitude),
              int16_t(v.rotation)};
        const double h = sat.getHorzLim();
        const TMapView view{v.width, v.height,
                            {(v.centreX - v.half) * h, (v.centreY + v.half) * h,
                             (v.centreX + v.half) * h, (v.centreY - v.half) * h}};
        const TAngularPixels pixels(v.width, v.height, view.Drw);
        long visible = 0, cheap = 0, wrong = 0;
        for (const common::PointRecord& r : records) {
            if (!sat.isVisibleAtMinutes(r.Lat, r.Lon)) continue;
            ++visible;
            double ax, ay, slack, ex, ey;
            sat.nearAngCoods(ax, ay, slack);
            sat.angCoods(ex, ey);
            if (!(std::fabs(ax - ex) <= slack && std::fabs(ay - ey) <= slack) && ++wrong <= 5)
                ADD_FAILURE() << "beyond the slack at minutes " << r.Lat << ", " << r.Lon << ": ("
                              << ax << ", " << ay << ") against (" << ex << ", " << ey << ")";
            int32_t x = -7, y = -7;
            if (!pixels.find(sat, x, y)) continue;
            ++cheap;
            int32_t px = -9, py = -9;
            projection.ScaleCoods(view, sat.pointLon, sat.pointLat, px, py);
            if ((x != px || y != py) && ++wrong <= 5)
                ADD_FAILURE() << "at minutes " << r.Lat << ", " << r.Lon << ": (" << x << ", " << y
                              << ") against (" << px << ", " << py << ")";
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(visible, 100);
        // The exact chain is the exception, or the pass gains nothing (far
        // zoomed in, the slack spans more of a pixel).
        EXPECT_GE(cheap, visible - visible / 50) << cheap << " of " << visible;
    }
}

}  // namespace
