// The map parameter record: the two byte-exact blocks behind the dialogs,
// the settings file, the map file trailer and the undo snapshot, and the
// per-layer style derived from them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "win16/types.h"

// Layer order, used by every per-layer array.
enum Layer : int {
    LayerCoast = 0,
    LayerIsland,
    LayerLake,
    LayerRiver,
    LayerCountry,
    LayerState,
    LayerGrid,
    LayerBorder,
    LayerCount
};
constexpr int PointLayerCount = 6;  // layers 0..5 come from point files

// Projections, the values of MapOption.
constexpr int16_t ProjEquirect = 0, ProjMercator = 1, ProjSatellite = 2;
// The world projections beside them, drawn at their true proportions.
constexpr int16_t ProjEqualEarth = 3, ProjRobinson = 4, ProjWinkelTripel = 5, ProjMollweide = 6;
constexpr int16_t ProjectionCount = 7;

// Units of the read-out, the values of DimUnits.
constexpr int16_t UnitPixels = 1, UnitInches = 2, UnitMm = 3;

using NumberText = char[8];  // at most 7 characters and the NUL

#pragma pack(push, 1)
struct ParamBlockA {
    WORD selCoast, selIsland, selLake, selRiver, selCountry, selState, selGrid, selBorder;
    COLORREF colCoast, colIsland, colLake, colRiver, colCountry, colState, colGrid, colBorder;
    NumberText sizCoast, sizIsland, sizLake, sizRiver, sizCountry, sizState, sizGrid, sizBorder;
    NumberText GridLatText;
    NumberText GridLonText;
    NumberText EastText;
    NumberText WestText;
    NumberText NorthText;
    NumberText SouthText;
    NumberText MapResText;

    WORD* sel() { return &selCoast; }
    COLORREF* col() { return &colCoast; }
    NumberText* siz() { return &sizCoast; }
    const WORD* sel() const { return &selCoast; }
    const COLORREF* col() const { return &colCoast; }
};

struct ParamBlockB {
    WORD optEquirect, optMercator, optSatellite;
    NumberText SatLatText, SatLonText, SatAltText, SatRotText;
    WORD isDimCheck;
    WORD optPixels, optInches, optMm;
};
// The Options dialog's choices beyond ParamBlockB, transferred right after
// it: the world projections' radio buttons and Keep proportions.
struct ParamBlockC {
    WORD optEqualEarth, optRobinson, optWinkelTripel, optMollweide;
    WORD isKeepAspect;
};
#pragma pack(pop)

static_assert(sizeof(ParamBlockA) == 168);
static_assert(sizeof(ParamBlockC) == 10);
static_assert(offsetof(ParamBlockA, colCoast) == 16);
static_assert(offsetof(ParamBlockA, sizCoast) == 48);
static_assert(offsetof(ParamBlockA, GridLatText) == 112);
static_assert(offsetof(ParamBlockA, GridLonText) == 120);
static_assert(offsetof(ParamBlockA, EastText) == 128);
static_assert(offsetof(ParamBlockA, WestText) == 136);
static_assert(offsetof(ParamBlockA, NorthText) == 144);
static_assert(offsetof(ParamBlockA, SouthText) == 152);
static_assert(offsetof(ParamBlockA, MapResText) == 160);
static_assert(sizeof(ParamBlockB) == 46);
static_assert(offsetof(ParamBlockB, SatLatText) == 6);
static_assert(offsetof(ParamBlockB, SatLonText) == 14);
static_assert(offsetof(ParamBlockB, SatAltText) == 22);
static_assert(offsetof(ParamBlockB, SatRotText) == 30);
static_assert(offsetof(ParamBlockB, isDimCheck) == 38);
static_assert(offsetof(ParamBlockB, optPixels) == 40);
static_assert(offsetof(ParamBlockB, optInches) == 42);
static_assert(offsetof(ParamBlockB, optMm) == 44);

struct LayerStyle {
    int16_t Show;  // 1: the layer is drawn
    COLORREF Color;
    int16_t Width;  // pen width in map pixels, at least 1
};

// Builds a colour from three components, each taken modulo 256.
inline COLORREF PackColor(int r, int g, int b) {
    const auto low = static_cast<uint16_t>((r & 0xFF) | (static_cast<uint16_t>(g) << 8));
    return static_cast<COLORREF>(low) | (static_cast<COLORREF>(b & 0xFF) << 16);
}
