/*
 * Scales an ARGB icon to a square: for each target pixel, scaleIcon sums the source pixels under
 * it, weighted by covered area and alpha, then divides the sums back to straight alpha.
 */
#include "display/icon_sizes.h"

#include <algorithm>
#include <cmath>

namespace display {

namespace {

// How much of source cell [i, i+1) the target span [from, to) covers.
double overlap(int i, double from, double to) {
    // Going from 48 to 32 pixels, target 1 spans [1.5, 3): cell 1 counts 0.5, cell 2 counts 1.
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i)));
}

}  // namespace

std::vector<uint32_t> scaleIcon(const uint32_t* argb, int width, int height, int size) {
    std::vector<uint32_t> out(static_cast<size_t>(size) * size);
    // A null or empty source gives a fully transparent icon.
    if (!argb || width <= 0 || height <= 0 || size <= 0) return out;
    const double sx = double(width) / size, sy = double(height) / size;
    for (int ty = 0; ty < size; ++ty) {
        const double y0 = ty * sy, y1 = (ty + 1) * sy;
        for (int tx = 0; tx < size; ++tx) {
            const double x0 = tx * sx, x1 = (tx + 1) * sx;
            double a = 0, r = 0, g = 0, b = 0;
            // Rounding can lift y1 just above height; the min keeps reads inside the image.
            for (int y = int(y0); y < std::min(height, int(std::ceil(y1))); ++y) {
                const double wy = overlap(y, y0, y1);
                for (int x = int(x0); x < std::min(width, int(std::ceil(x1))); ++x) {
                    const double w = wy * overlap(x, x0, x1);
                    const uint32_t p = argb[static_cast<size_t>(y) * width + x];
                    const double pa = w * (p >> 24);
                    a += pa;
                    r += pa * ((p >> 16) & 0xFF);
                    g += pa * ((p >> 8) & 0xFF);
                    b += pa * (p & 0xFF);
                }
            }
            const double area = sx * sy;
            // Dividing by the alpha sum undoes the weighting: half opaque red, half transparent
            // gives alpha 128 and red still 255.
            const auto channel = [&](double sum) {
                return static_cast<uint32_t>(std::lround(std::clamp(sum / a, 0.0, 255.0)));
            };
            const auto alpha = static_cast<uint32_t>(std::lround(std::clamp(a / area, 0.0, 255.0)));
            // Zero alpha skips channel(), which would compute 0 / 0 where the whole area is
            // transparent.
            out[static_cast<size_t>(ty) * size + tx] =
                alpha == 0 ? 0 : alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return out;
}

}  // namespace display
