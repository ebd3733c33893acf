/*
 * Checks nearArcTangent(num, den) against the library's arc tangent, first by relative error over
 * a dense sweep of positive quotients, then by absolute error at chosen points where a relative
 * measure is unsuited or a neighbouring double matters.
 */
#include "render/arc_tangent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Relative to the long double arc tangent, over quotients from the tiny to
// the huge, across each eighth's edges and with the denominator scaled.
TEST(ArcTangent, WithinItsBoundOfTheTrueAngleEverywhere) {
    const long double bound = std::ldexp(1.0L, -48);
    long double worst = 0;
    for (double e = -30; e <= 30; e += 1.0 / 4096) {
        const double q = std::exp2(e);
        for (const double den : {1.0, 3443.92, 1e-3, 2e9}) {
            const double num = q * den;
            // The truth is taken from the already rounded num, so the rounding of q * den is not
            // charged to the function.
            const long double truth = std::atan2(static_cast<long double>(num), den);
            const long double error = std::fabs(nearArcTangent(num, den) - truth) / truth;
            worst = std::max(worst, error);
            ASSERT_LE(error, bound) << num << " / " << den;
        }
    }
    EXPECT_GT(worst, 0.0L);
}

TEST(ArcTangent, EdgesAndEnds) {
    const double tanEighth = std::tan(M_PI / 8), tanThreeEighths = std::tan(3 * M_PI / 8);
    for (const double q : {std::nextafter(tanEighth, 0.0), tanEighth, std::nextafter(tanEighth, 1.0),
                           1.0, std::nextafter(tanThreeEighths, 0.0), tanThreeEighths,
                           std::nextafter(tanThreeEighths, 10.0)})
        EXPECT_NEAR(nearArcTangent(q, 1.0), std::atan(q), 1e-15) << q;
    EXPECT_EQ(nearArcTangent(0.0, 1.0), 0.0);
    // The quotient is 2^60, whose angle is only about 2^-60 short of a right angle, far below the
    // tolerance.
    EXPECT_NEAR(nearArcTangent(1.0, 0x1p-60), M_PI / 2, 1e-15);
}

}  // namespace
