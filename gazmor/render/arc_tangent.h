// The arc tangent of num / den for num >= 0 and den > 0, in radians, by one
// division and a polynomial instead of the library's correctly rounded
// routine: within 2^-48 of the true angle, relatively (the polynomial alone
// is within 2^-49). For places that allow for that and fall back to the
// exact chain where it could matter.
#pragma once

namespace arc_tangent_detail {

// atan(v) / v as a polynomial in v * v, fitted in Chebyshev nodes over
// |v| <= tan(pi / 8); evaluated in a tree, so that its chain stays short.
inline double reduced(double v) {
    constexpr double c0 = 0.999999999999999, c1 = -0.3333333333329783, c2 = 0.19999999991620318,
                     c3 = -0.14285713459815808, c4 = 0.11111070185268779,
                     c5 = -0.09089750873066936, c6 = 0.07672200199226549,
                     c7 = -0.06445013158141147, c8 = 0.0432383099452847,
                     c9 = 0.015272826179170551, c10 = -0.12096541246137342,
                     c11 = 0.1477222667163005;
    const double t = v * v, t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
    const double b0 = (c0 + c1 * t) + (c2 + c3 * t) * t2;
    const double b1 = (c4 + c5 * t) + (c6 + c7 * t) * t2;
    const double b2 = (c8 + c9 * t) + (c10 + c11 * t) * t2;
    return v * ((b0 + b1 * t4) + b2 * t8);
}

}  // namespace arc_tangent_detail

// The quotient's eighth of the right angle picks the reduction, so that the
// polynomial always sees |v| <= tan(pi / 8) and the one division stays.
inline double nearArcTangent(double num, double den) {
    using arc_tangent_detail::reduced;
    constexpr double QuarterPi = 0.78539816339744830962, HalfPi = 1.57079632679489661923;
    constexpr double TanEighth = 0.41421356237309504880, TanThreeEighths = 2.41421356237309504880;
    if (num <= den * TanEighth) return reduced(num / den);
    if (num <= den * TanThreeEighths) return QuarterPi + reduced((num - den) / (num + den));
    return HalfPi - reduced(den / num);
}
