// The world projections as one table, for tests that hold each to the
// same rules.
#pragma once
#include <ostream>

#include "gazmor/render/projections/equal_earth.h"
#include "gazmor/render/projections/mollweide.h"
#include "gazmor/render/projections/robinson.h"
#include "gazmor/render/projections/winkel_tripel.h"

namespace projections {

struct WorldProjection {
    const char* name;
    const char* reference;  // the same projection as the proj tool names it
    PlanePoint (*forward)(double lon, double lat);
    bool (*inverse)(PlanePoint p, double& lon, double& lat);
    double (*xMax)();
    double (*yMax)();
    // For those whose x is λ times a function of φ alone:
    double (*xScale)(double lat);
    double (*y)(double lat);
    // True where the poles are points, so that they have no longitude.
    bool pointPoles;
};

inline void PrintTo(const WorldProjection& projection, std::ostream* out) { *out << projection.name; }

inline const WorldProjection WorldProjections[] = {
    {"EqualEarth", "eqearth", equalEarth, equalEarthInverse, equalEarthXMax, equalEarthYMax,
     equalEarthXScale, equalEarthY, false},
    {"Robinson", "robin", robinson, robinsonInverse, robinsonXMax, robinsonYMax, robinsonXScale,
     robinsonY, false},
    {"WinkelTripel", "wintri", winkelTripel, winkelTripelInverse, winkelTripelXMax,
     winkelTripelYMax, nullptr, nullptr, false},
    {"Mollweide", "moll", mollweide, mollweideInverse, mollweideXMax, mollweideYMax,
     mollweideXScale, mollweideY, true},
};

}  // namespace projections
