// The parameters and bounds that Draw Map uses for a map of the whole world
// with every layer, in one projection at one detail level.
#pragma once
#include <cstdio>
#include <cstring>

#include "ui/gazmor.h"

namespace testsupport {

inline void chooseWorldMap(TGazmorWindow* win, int projection, int detail) {
    for (int i = 0; i < LayerCount; ++i) win->Params.ParamBlockA.sel()[i] = 1;
    win->Params.ParamBlockB.optEquirect = projection == ProjEquirect;
    win->Params.ParamBlockB.optMercator = projection == ProjMercator;
    win->Params.ParamBlockB.optSatellite = projection == ProjSatellite;
    ParamBlockC& c = win->Params.ParamBlockC;
    c.optEqualEarth = projection == ProjEqualEarth;
    c.optRobinson = projection == ProjRobinson;
    c.optWinkelTripel = projection == ProjWinkelTripel;
    c.optMollweide = projection == ProjMollweide;
    std::snprintf(win->Params.ParamBlockA.MapResText, 8, "%d", detail);
    std::strcpy(win->Params.ParamBlockA.WestText, "-180");
    std::strcpy(win->Params.ParamBlockA.EastText, "180");
    std::strcpy(win->Params.ParamBlockA.NorthText, "90");
    std::strcpy(win->Params.ParamBlockA.SouthText, "-90");
    win->GetDlgPlt();
    // As Draw Map sets them.
    win->View.Drw = win->projection().fullView(win->Params.Lim);
}

}  // namespace testsupport
