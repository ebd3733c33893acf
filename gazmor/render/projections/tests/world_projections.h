// The world projections as one table, for tests that hold each to the
// same rules.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>

#include "render/projections/equal_earth.h"
#include "render/projections/mollweide.h"
#include "render/projections/robinson.h"
#include "render/projections/winkel_tripel.h"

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
};

inline void PrintTo(const WorldProjection& projection, std::ostream* out) { *out << projection.name; }

inline const WorldProjection WorldProjections[] = {
    {"EqualEarth", "eqearth", equalEarth, equalEarthInverse, equalEarthXMax, equalEarthYMax,
     equalEarthXScale, equalEarthY},
    {"Robinson", "robin", robinson, robinsonInverse, robinsonXMax, robinsonYMax, robinsonXScale,
     robinsonY},
    {"WinkelTripel", "wintri", winkelTripel, winkelTripelInverse, winkelTripelXMax,
     winkelTripelYMax, nullptr, nullptr},
    {"Mollweide", "moll", mollweide, mollweideInverse, mollweideXMax, mollweideYMax,
     mollweideXScale, mollweideY},
};

constexpr double Tolerance = 1e-9;  // in degrees, and in radii of the plane

struct Place {
    double lon, lat;
};

// Whether an inverse's answer is the place p: within the tolerance, or a
// place the forward cannot tell from it. Near a pole where y flattens, or
// where the parallel shrinks to a point, a double's last digit of y or x
// spans far more than the tolerance; and where Robinson's cubics overlap a
// height has two latitudes.
inline testing::AssertionResult samePlace(const WorldProjection& projection, Place answer, Place p) {
    if (std::fabs(answer.lat - p.lat) <= Tolerance && std::fabs(answer.lon - p.lon) <= Tolerance)
        return testing::AssertionSuccess();
    const PlanePoint a = projection.forward(answer.lon, answer.lat);
    const PlanePoint b = projection.forward(p.lon, p.lat);
    if (std::fabs(a.x - b.x) <= 1e-13 && std::fabs(a.y - b.y) <= 1e-13)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << std::setprecision(17) << "came back as lon " << answer.lon << ", lat " << answer.lat
           << ", which projects " << a.x - b.x << ", " << a.y - b.y << " away";
}

}  // namespace projections
