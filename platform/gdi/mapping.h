// Mapping modes: the window and viewport of a device context and the
// transformation between logical and device coordinates.
#pragma once
#include <cstdint>

#include "gdi/surface.h"
#include "win16/gdi.h"

namespace gdi {

// a × b / c rounded to nearest, halves away from zero; c must not be 0.
int64_t mulDivRound(int64_t a, int64_t b, int64_t c);

// The same for the mapping's everyday sizes, where a double division gives
// the identical result faster: with |a| < 2^21 and |b|, |c| < 2^15 the
// product is exact, a tie is exact in the quotient, and any other quotient
// lies at least 1/(2|c|) from a tie, far beyond the rounding error.
inline int64_t scaleRound(int64_t a, int64_t b, int64_t c) {
    constexpr int64_t kA = int64_t{1} << 21, kB = int64_t{1} << 15;
    if (a > -kA && a < kA && b > -kB && b < kB && c > -kB && c < kB) {
        const double q = static_cast<double>(a * b) / static_cast<double>(c);
        return static_cast<int64_t>(q + (q < 0 ? -0.5 : 0.5));
    }
    return mulDivRound(a, b, c);
}

struct Mapping {
    int mode = MM_TEXT;
    int32_t windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
    int32_t viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;

    // The previous mode, 0 for an unknown one.
    int setMode(int newMode, const DeviceMetrics& device);
    // FALSE for a zero extent; ignored (TRUE) in the fixed modes.
    bool setWindowExt(int x, int y, const DeviceMetrics& device);
    bool setViewportExt(int x, int y, const DeviceMetrics& device);

    int64_t toDeviceX(int64_t x) const {
        return identityX() ? x - windowOrgX + viewportOrgX
                           : scaleRound(x - windowOrgX, viewportExtX, windowExtX) + viewportOrgX;
    }
    int64_t toDeviceY(int64_t y) const {
        return identityY() ? y - windowOrgY + viewportOrgY
                           : scaleRound(y - windowOrgY, viewportExtY, windowExtY) + viewportOrgY;
    }
    int64_t toLogicalX(int64_t x) const {
        return mulDivRound(x - viewportOrgX, windowExtX, viewportExtX) + windowOrgX;
    }
    int64_t toLogicalY(int64_t y) const {
        return mulDivRound(y - viewportOrgY, windowExtY, viewportExtY) + windowOrgY;
    }
    // Lengths (pen widths, text sizes) without sign.
    int64_t widthToDevice(int64_t w) const;
    int64_t widthToLogical(int64_t w) const;
    int64_t heightToLogical(int64_t h) const;

private:
    bool identityX() const { return windowExtX == viewportExtX; }
    bool identityY() const { return windowExtY == viewportExtY; }
    void fitIsotropic(const DeviceMetrics& device);
};

// The 16-bit pair the Get/Set extent and origin calls return.
inline DWORD packPoint(int64_t x, int64_t y) {
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}
// Clamps a wide coordinate to the 16-bit range of POINT and RECT.
inline int16_t clamp16(int64_t v) {
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

}  // namespace gdi
