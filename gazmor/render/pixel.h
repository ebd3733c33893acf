// Map pixel arithmetic shared by the projections, the strokes and the
// horizon outline.
#pragma once
#include <cstdint>

// Toward zero to 32 bits; values beyond the range saturate, and a value
// that is no number at all lands on the low side.
inline int32_t trunc32(double v) {
    if (!(v > -2147483648.0)) return INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// A coordinate handed to a surface: the 16 bits it takes, saturated so that
// a far point keeps its direction instead of wrapping onto the map.
inline int sat16(int64_t v) {
    return v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : static_cast<int>(v);
}

// The pixel of a value between the bounds `from` (pixel 0) and `to` (pixel
// `size`): a column from west to east, or a row from north down to south
// when `from` is the north bound.
inline double linear(int16_t size, double v, double from, double to) {
    return size * (v - from) / (to - from);
}
inline double downward(int16_t size, double v, double top, double bottom) {
    return size * (top - v) / (top - bottom);
}

// Beyond this a pixel coordinate could no longer be told from one that was
// cut to 32 bits, and lines would be clipped in the wrong direction; the
// margin lets the window grow before a Redraw.
inline bool inPixelReach(double v) {
    constexpr double Reach = 1 << 30;
    return v > -Reach && v < Reach;
}
