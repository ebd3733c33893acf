/*
 * Turns a pixel rectangle into bounds by linear interpolation on each axis.
 */
#include "render/projection.h"

Bounds linearUnScale(const TMapView& view, const RECT& pixels) {
    const double W = view.Drw.west, N = view.Drw.north, E = view.Drw.east, S = view.Drw.south;
    const int16_t width = view.MapWidth, height = view.MapHeight;
    // Right and bottom count back from E and S, so a full-width selection gives exactly E.
    return {W + pixels.left * (E - W) / width, N - pixels.top * (N - S) / height,
            E - (1 - double(pixels.right) / width) * (E - W),
            S + (1 - double(pixels.bottom) / height) * (N - S)};
}
