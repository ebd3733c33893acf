// Zooming into the world projections, two levels deep around three coasts
// of the built data set: the coastline known to be there is drawn near the
// middle of the map, and the frame runs along the map's edges.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "render/draw_pass.h"
#include "render/tests/render_test_support.h"
#include "resources/commands.h"
#include "tests/support/world_map.h"
#include "tests/pictures/data_set_window.h"

namespace {

struct Coast {
    const char* name;
    double lon, lat;
};
const Coast kCoasts[] = {{"Gibraltar", -5.35, 36.14},
                         {"CapeOfGoodHope", 18.47, -34.36},
                         {"Tasmania", 147.33, -43.2}};

class WorldZoom : public DataSetWindow<800, 500> {
protected:
    // The window pixel of a place on the map shown.
    POINT shown(const Coast& c) {
        POINT origin;
        const TMapView map = win->shownMap(origin);
        int32_t x, y;
        win->projection().ScaleCoods(map, c.lon, c.lat, x, y);
        return {static_cast<int16_t>(x + origin.x), static_cast<int16_t>(y + origin.y)};
    }

    // A selection of a sixth of the window's width around the place, zoomed into.
    void zoomAround(const Coast& c) {
        const POINT p = shown(c);
        const int16_t half = win->View.MapWidth / 12;
        win->ZoomRect[0] = p.x - half;
        win->ZoomRect[1] = p.y - half;
        win->ZoomRect[2] = p.x + half;
        win->ZoomRect[3] = p.y + half;
        win->HasZoomRect = 1;
        command(IDM_ZOOMIN);
    }

    // The map shown drawn again into logging surfaces: one layer's strokes.
    std::vector<std::string> strokes(int layer) {
        POINT origin;
        const TMapView map = win->shownMap(origin);
        gdi::testing::LoggedSurface rec, scr;
        rendertest::TestHost host;
        TDrawPass pass(win->Params, map, win->projection(), rec.handle, scr.handle, host, 96);
        pass.SetPen(PS_SOLID, 1, 0);
        if (layer == LayerBorder) {
            pass.StrBorder(layer);
        } else {
            pass.StrMap(layer, win->DataFiles[layer]);
        }
        return scr.log->calls;
    }

};

TEST_F(WorldZoom, TwoLevelsDeepTheCoastIsThereAndTheFrameIsTheMapsEdges) {
    for (int16_t option : {ProjEqualEarth, ProjRobinson, ProjWinkelTripel, ProjMollweide}) {
        for (const Coast& c : kCoasts) {
            SCOPED_TRACE(testing::Message() << "projection " << option << ", " << c.name);
            testsupport::chooseWorldMap(win, option, 1);
            win->DrwMap();
            zoomAround(c);
            zoomAround(c);
            ASSERT_TRUE(win->Doc.MapMeta);
            ASSERT_EQ(win->Params.MapOption, option);

            POINT origin;
            const TMapView map = win->shownMap(origin);
            // The map keeps the selection's square shape, fitted and centred.
            EXPECT_EQ(map.MapHeight, win->View.MapHeight);
            EXPECT_NEAR(map.MapWidth, map.MapHeight, 2);
            EXPECT_EQ(origin.x, (win->View.MapWidth - map.MapWidth) / 2);

            // A stroke of the coast within a tenth of the map of the place.
            const POINT p = shown(c);
            const int cx = p.x - origin.x, cy = p.y - origin.y;
            // Where it was selected, to what the first level's pixels can tell.
            EXPECT_NEAR(cx, map.MapWidth / 2, map.MapWidth / 50);
            EXPECT_NEAR(cy, map.MapHeight / 2, map.MapHeight / 50);
            int near = 0;
            for (const std::string& call : strokes(LayerCoast)) {
                int x, y;
                if (call.rfind("LineTo ", 0) != 0 || std::sscanf(call.c_str() + 7, "%d %d", &x, &y) != 2)
                    continue;
                near += std::abs(x - cx) < map.MapWidth / 10 && std::abs(y - cy) < map.MapHeight / 10;
            }
            EXPECT_GT(near, 5);

            // The frame: the map's four edges, nothing of the outline.
            std::vector<std::string> border;
            for (const std::string& call : strokes(LayerBorder))
                if (call.rfind("MoveTo", 0) == 0 || call.rfind("LineTo", 0) == 0) border.push_back(call);
            const std::string right = std::to_string(map.MapWidth - 1);
            const std::string bottom = std::to_string(map.MapHeight - 1);
            std::vector<std::string> frame(border.end() - std::min<size_t>(border.size(), 5),
                                           border.end());
            EXPECT_EQ(frame, (std::vector<std::string>{
                                 "MoveTo 0 " + bottom, "LineTo 0 0", "LineTo " + right + " 0",
                                 "LineTo " + right + " " + bottom, "LineTo 0 " + bottom}));
        }
    }
}

// Back, Out and Redraw in the projected plane, and the bound texts following
// through the inverse.
TEST_F(WorldZoom, BackOutAndRedrawWorkInThePlane) {
    for (int16_t option : {ProjEqualEarth, ProjRobinson, ProjWinkelTripel, ProjMollweide}) {
        SCOPED_TRACE(testing::Message() << "projection " << option);
        testsupport::chooseWorldMap(win, option, 1);
        win->DrwMap();
        zoomAround(kCoasts[0]);
        const Bounds first = win->View.Drw;
        zoomAround(kCoasts[0]);
        const Bounds second = win->View.Drw;
        EXPECT_LT(second.width(), first.width() / 3);
        // Set Draw shows Gibraltar's place within the bounds.
        EXPECT_LT(win->Params.Lim.west, kCoasts[0].lon);
        EXPECT_GT(win->Params.Lim.east, kCoasts[0].lon);
        EXPECT_LT(win->Params.Lim.south, kCoasts[0].lat);
        EXPECT_GT(win->Params.Lim.north, kCoasts[0].lat);
        command(IDM_ZOOMBACK);
        EXPECT_EQ(win->View.Drw, first);
        command(IDM_ZOOMOUT);
        EXPECT_DOUBLE_EQ(win->View.Drw.width(), 2 * first.width());
        EXPECT_DOUBLE_EQ(win->View.Drw.height(), 2 * first.height());
        const Bounds out = win->View.Drw;
        const HMETAFILE before = win->Doc.MapMeta;
        command(IDM_REDRAW);
        EXPECT_EQ(win->View.Drw, out);
        EXPECT_NE(win->Doc.MapMeta, before);
    }
}

}  // namespace
