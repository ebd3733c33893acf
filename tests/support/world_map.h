// The parameters and bounds that Draw Map uses for a map of the whole world
// with every layer, in one projection at one detail level.
#pragma once
#include <cstdio>
#include <cstring>

#include "render/satview.h"
#include "ui/gazmor.h"

namespace testsupport {

inline void chooseWorldMap(TGazmorWindow* win, int projection, int detail) {
    for (int i = 0; i < LayerCount; ++i) win->Params.ParamBlockA.sel()[i] = 1;
    win->Params.ParamBlockB.optEquirect = projection == ProjEquirect;
    win->Params.ParamBlockB.optMercator = projection == ProjMercator;
    win->Params.ParamBlockB.optSatellite = projection == ProjSatellite;
    std::snprintf(win->Params.ParamBlockA.MapResText, 8, "%d", detail);
    std::strcpy(win->Params.ParamBlockA.WestText, "-180");
    std::strcpy(win->Params.ParamBlockA.EastText, "180");
    std::strcpy(win->Params.ParamBlockA.NorthText, "90");
    std::strcpy(win->Params.ParamBlockA.SouthText, "-90");
    win->GetDlgPlt();
    if (win->Params.MapOption == ProjSatellite) {
        const double h = win->Projections.SatView().getHorzLim();
        win->View.Drw.west = win->View.Drw.south = -h;
        win->View.Drw.east = win->View.Drw.north = h;
    } else {
        win->View.Drw.west = win->Params.Lim.west;
        win->View.Drw.north = win->Params.Lim.north;
        win->View.Drw.east = win->Params.Lim.east;
        win->View.Drw.south = win->Params.Lim.south;
    }
}

}  // namespace testsupport
