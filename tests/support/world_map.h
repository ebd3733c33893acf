// The parameters and bounds that Draw Map uses for a map of the whole world
// with every layer, in one projection at one detail level.
#pragma once
#include <cstdio>
#include <cstring>

#include "render/satview.h"
#include "ui/gazmor.h"

namespace testsupport {

inline void chooseWorldMap(TGazmorWindow* win, int projection, int detail) {
    for (int i = 0; i < LayerCount; ++i) win->ParamBlockA.sel()[i] = 1;
    win->ParamBlockB.optEquirect = projection == ProjEquirect;
    win->ParamBlockB.optMercator = projection == ProjMercator;
    win->ParamBlockB.optSatellite = projection == ProjSatellite;
    std::snprintf(win->ParamBlockA.MapResText, 8, "%d", detail);
    std::strcpy(win->ParamBlockA.WestText, "-180");
    std::strcpy(win->ParamBlockA.EastText, "180");
    std::strcpy(win->ParamBlockA.NorthText, "90");
    std::strcpy(win->ParamBlockA.SouthText, "-90");
    win->GetDlgPlt();
    if (win->MapOption == ProjSatellite) {
        const double h = win->SatView->getHorzLim();
        win->DrwWest = win->DrwSouth = -h;
        win->DrwEast = win->DrwNorth = h;
    } else {
        win->DrwWest = win->LimWest;
        win->DrwNorth = win->LimNorth;
        win->DrwEast = win->LimEast;
        win->DrwSouth = win->LimSouth;
    }
}

}  // namespace testsupport
