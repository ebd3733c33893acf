// Mapping modes: the window and viewport of a device context and the
// transformation between logical and device coordinates.
#pragma once
#include <cstdint>

#include "gdi/surface.h"
#include "win16/gdi.h"

namespace gdi {

// a × b / c rounded to nearest, halves away from zero; c must not be 0.
int64_t mulDivRound(int64_t a, int64_t b, int64_t c);

// The factor scaleRound multiplies by: num / den, or NaN where the fast
// path cannot be exact (|den| of 2^15 or more).
inline double scaleFactor(int64_t num, int64_t den) {
    return den > -32768 && den < 32768 ? static_cast<double>(num) / static_cast<double>(den)
                                       : __builtin_nan("");
}

// mulDivRound(a, num, den) by one multiplication where that is exact.
// With |q| < 2^30 the product is within 4e-7 of a × num / den, while any
// quotient that is not a tie lies at least 1/(2|den|) >= 1.5e-5 from one:
// outside a 1e-6 band around the ties the rounding is the exact one, and
// inside it the exact integer path decides.
inline int64_t scaleRound(int64_t a, double factor, int64_t num, int64_t den) {
    constexpr double kLimit = static_cast<double>(int64_t{1} << 30), kBand = 1e-6;
    const double q = static_cast<double>(a) * factor;
    if (q > -kLimit && q < kLimit) {
        const double t = q + (q < 0 ? -0.5 : 0.5);
        const int64_t rounded = static_cast<int64_t>(t);
        const double frac =
            t < 0 ? static_cast<double>(rounded) - t : t - static_cast<double>(rounded);
        if (frac > kBand && frac < 1 - kBand) return rounded;
    }
    return mulDivRound(a, num, den);
}

struct Mapping {
    int mode = MM_TEXT;
    int32_t windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
    int32_t viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
    // viewportExt / windowExt per axis; updateFactors() after changing extents.
    double factorX = 1, factorY = 1;

    // The previous mode, 0 for an unknown one.
    int setMode(int newMode, const DeviceMetrics& device);
    // FALSE for a zero extent; ignored (TRUE) in the fixed modes.
    bool setWindowExt(int x, int y, const DeviceMetrics& device);
    bool setViewportExt(int x, int y, const DeviceMetrics& device);
    void updateFactors() {
        factorX = scaleFactor(viewportExtX, windowExtX);
        factorY = scaleFactor(viewportExtY, windowExtY);
    }

    int64_t toDeviceX(int64_t x) const {
        return identityX()
                   ? x - windowOrgX + viewportOrgX
                   : scaleRound(x - windowOrgX, factorX, viewportExtX, windowExtX) + viewportOrgX;
    }
    int64_t toDeviceY(int64_t y) const {
        return identityY()
                   ? y - windowOrgY + viewportOrgY
                   : scaleRound(y - windowOrgY, factorY, viewportExtY, windowExtY) + viewportOrgY;
    }
    int64_t toLogicalX(int64_t x) const {
        return mulDivRound(x - viewportOrgX, windowExtX, viewportExtX) + windowOrgX;
    }
    int64_t toLogicalY(int64_t y) const {
        return mulDivRound(y - viewportOrgY, windowExtY, viewportExtY) + windowOrgY;
    }
    // A pen width in device pixels, without sign.
    int64_t widthToDevice(int64_t w) const;

private:
    bool identityX() const { return windowExtX == viewportExtX; }
    bool identityY() const { return windowExtY == viewportExtY; }
    bool setExtent(int32_t& extX, int32_t& extY, int x, int y, const DeviceMetrics& device);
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
