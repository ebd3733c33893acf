// The projections by MapOption: one object of each kind, holding what it
// keeps between points and between passes.
#pragma once
#include <cstdint>

#include "model/map_params.h"
#include "render/projections/equirectangular.h"
#include "render/projections/mercator.h"
#include "render/projections/satellite.h"
#include "render/projections/world.h"

class TProjections {
public:
    explicit TProjections(const SatPosition& satellite) : satellite_(satellite) {}

    // The projection of a MapOption; Equirectangular for a number none
    // has (the parameters never leave one drawn).
    TProjection& at(int16_t mapOption) {
        switch (mapOption) {
            case ProjMercator: return mercator_;
            case ProjSatellite: return satellite_;
            case ProjEqualEarth: return equalEarth_;
            case ProjRobinson: return robinson_;
            case ProjWinkelTripel: return winkelTripel_;
            case ProjMollweide: return mollweide_;
            default: return equirectangular_;
        }
    }
    TSatView& SatView() { return satellite_.SatView; }

private:
    TEquirectangular equirectangular_;
    TMercator mercator_;
    TSatellite satellite_;
    TWorldProjection equalEarth_{kEqualEarth}, robinson_{kRobinson}, winkelTripel_{kWinkelTripel},
        mollweide_{kMollweide};
};
