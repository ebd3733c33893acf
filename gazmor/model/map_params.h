// What the dialogs' texts come to: the parameter blocks as the user left
// them and the drawing values derived from them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "model/bounds.h"
#include "model/params.h"

// Where the satellite is and how its picture is turned.
struct SatPosition {
    int16_t latitude = 0;  // of the sub-satellite point
    int16_t longitude = 0;
    int32_t altitude = 19323;  // nautical miles above the surface, at least 1
    int16_t rotation = 0;      // of the picture
};

struct TMapParams {
    // Qualified: the fields carry the names of their types.
    ::ParamBlockA ParamBlockA = {};
    ::ParamBlockB ParamBlockB = {};
    ::ParamBlockC ParamBlockC = {};  // right after ParamBlockB: the dialog transfers both

    int16_t MapOption = 0;
    int16_t KeepAspect = 0;  // 1: every projection drawn at its true proportions
    int16_t ShowDim = 0;
    int16_t DimUnits = 0;
    int16_t GridLatStep = 0, GridLonStep = 0, MinRank = 0;
    LayerStyle Layers[LayerCount] = {};
    Bounds Lim;  // the bounds the texts give, limited
    SatPosition Sat;

    // Whether the map is fitted into the window at its true proportions:
    // always for the world projections, for the others when asked.
    bool keepsProportions() const { return MapOption >= ProjEqualEarth || KeepAspect == 1; }
};
static_assert(offsetof(TMapParams, ParamBlockC) ==
              offsetof(TMapParams, ParamBlockB) + sizeof(ParamBlockB));
