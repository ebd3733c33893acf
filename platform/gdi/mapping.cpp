#include "gdi/mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace gdi {

int64_t mulDivRound(int64_t a, int64_t b, int64_t c) {
    int64_t n;
    if (__builtin_mul_overflow(a, b, &n)) {
        // Beyond any device; only pathological extents get here.
        const __int128 wide = static_cast<__int128>(a) * b;
        __int128 q = wide / c;
        const __int128 r = wide % c;
        if (2 * (r < 0 ? -r : r) >= (c < 0 ? -static_cast<__int128>(c) : c))
            q += ((wide < 0) == (c < 0)) ? 1 : -1;
        const __int128 limit = INT64_MAX / 4;
        return static_cast<int64_t>(q > limit ? limit : q < -limit ? -limit : q);
    }
    int64_t q = n / c;
    const int64_t r = n % c;
    if (2 * std::llabs(r) >= std::llabs(c)) q += ((n < 0) == (c < 0)) ? 1 : -1;
    return q;
}

namespace {

// Window extents of the metric modes: logical units across the device, in
// tenths, hundredths of a millimetre or of an inch, or in twips.
struct MetricScale {
    int64_t num, den;  // units per millimetre
};
bool metricScale(int mode, MetricScale& s) {
    switch (mode) {
        case MM_LOMETRIC: s = {10, 1}; return true;
        case MM_HIMETRIC: s = {100, 1}; return true;
        case MM_LOENGLISH: s = {1000, 254}; return true;
        case MM_HIENGLISH: s = {10000, 254}; return true;
        case MM_TWIPS: s = {14400, 254}; return true;
        default: return false;
    }
}

// Keeps an extent pair's ratio while bringing both into 16 bits; pairs
// that fit are kept as they are, as GetWindowExt reports them.
void reduce(int32_t& window, int32_t& viewport) {
    if (std::abs(window) <= 32767 && std::abs(viewport) <= 32767) return;
    const int32_t g = std::gcd(window, viewport);
    if (g > 1) {
        window /= g;
        viewport /= g;
    }
    while (std::abs(window) > 32767 || std::abs(viewport) > 32767) {
        window = window / 2 ? window / 2 : (window < 0 ? -1 : 1);
        viewport = viewport / 2 ? viewport / 2 : (viewport < 0 ? -1 : 1);
    }
}

void setMetric(Mapping& m, const MetricScale& s, const DeviceMetrics& d) {
    m.windowExtX = static_cast<int32_t>(std::max<int64_t>(1, d.horzSize * s.num / s.den));
    m.windowExtY = static_cast<int32_t>(std::max<int64_t>(1, d.vertSize * s.num / s.den));
    m.viewportExtX = std::max(1, d.horzRes);
    m.viewportExtY = -std::max(1, d.vertRes);
    reduce(m.windowExtX, m.viewportExtX);
    reduce(m.windowExtY, m.viewportExtY);
}

}  // namespace

int Mapping::setMode(int newMode, const DeviceMetrics& device) {
    if (newMode < MM_TEXT || newMode > MM_ANISOTROPIC) return 0;
    const int previous = mode;
    mode = newMode;
    MetricScale scale;
    if (newMode == MM_TEXT) {
        windowExtX = windowExtY = viewportExtX = viewportExtY = 1;
    } else if (metricScale(newMode, scale)) {
        setMetric(*this, scale, device);
    } else if (newMode == MM_ISOTROPIC && previous != MM_ISOTROPIC) {
        // Starts from the metric extents, square units already.
        metricScale(MM_LOMETRIC, scale);
        setMetric(*this, scale, device);
    }
    // MM_ANISOTROPIC keeps the extents of the previous mode.
    updateFactors();
    return previous;
}

bool Mapping::setExtent(int32_t& extX, int32_t& extY, int x, int y, const DeviceMetrics& device) {
    if (x == 0 || y == 0) return false;
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return true;
    extX = x;
    extY = y;
    if (mode == MM_ISOTROPIC) fitIsotropic(device);
    updateFactors();
    return true;
}

bool Mapping::setWindowExt(int x, int y, const DeviceMetrics& device) {
    return setExtent(windowExtX, windowExtY, x, y, device);
}

bool Mapping::setViewportExt(int x, int y, const DeviceMetrics& device) {
    return setExtent(viewportExtX, viewportExtY, x, y, device);
}

// One logical unit must cover the same distance across and down: the
// viewport extent of the axis that would stretch more is shrunk.
void Mapping::fitIsotropic(const DeviceMetrics& d) {
    // Millimetres per logical unit, times a common factor, per axis.
    const double xUnit = std::abs(static_cast<double>(viewportExtX) * d.horzSize /
                                  (static_cast<double>(std::max(1, d.horzRes)) * windowExtX));
    const double yUnit = std::abs(static_cast<double>(viewportExtY) * d.vertSize /
                                  (static_cast<double>(std::max(1, d.vertRes)) * windowExtY));
    if (xUnit > yUnit) {
        const int64_t shrunk = std::llround(viewportExtX * yUnit / xUnit);
        viewportExtX = static_cast<int32_t>(shrunk ? shrunk : (viewportExtX < 0 ? -1 : 1));
    } else if (yUnit > xUnit) {
        const int64_t shrunk = std::llround(viewportExtY * xUnit / yUnit);
        viewportExtY = static_cast<int32_t>(shrunk ? shrunk : (viewportExtY < 0 ? -1 : 1));
    }
}

int64_t Mapping::widthToDevice(int64_t w) const {
    // Pens are selected by the thousand, nearly always one to one, where
    // the rounded quotient is the width itself and the division is wasted.
    if (identityX() && windowExtX != 0 && w > INT32_MIN && w < INT32_MAX) return std::llabs(w);
    return std::llabs(mulDivRound(w, viewportExtX, windowExtX));
}

}  // namespace gdi
