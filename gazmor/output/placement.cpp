#include "output/placement.h"

#include <algorithm>
#include <cstdlib>

void PrepareMetaFile(HDC dc, const METAFILEPICT* pict, int16_t mapWidth, int16_t mapHeight) {
    // The reference area of pictures without a physical size.
    const int16_t cx = static_cast<int16_t>(mapWidth / 2);
    const int16_t cy = static_cast<int16_t>(mapHeight / 2);
    SetMapMode(dc, pict->mm);
    if (pict->mm != MM_ISOTROPIC && pict->mm != MM_ANISOTROPIC) return;

    // 64-bit intermediates: the same quotients, without overflow on odd metrics.
    int64_t horzRes = GetDeviceCaps(dc, HORZRES);
    int64_t horzSize = GetDeviceCaps(dc, HORZSIZE);
    int64_t vertRes = GetDeviceCaps(dc, VERTRES);
    int64_t vertSize = GetDeviceCaps(dc, VERTSIZE);
    // A printer's sizes are rounded to whole millimetres, its dots per inch
    // exact: its pixels come from these, to the nearest one.
    const bool printer = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
    if (printer) {
        horzRes = 10 * GetDeviceCaps(dc, LOGPIXELSX);
        vertRes = 10 * GetDeviceCaps(dc, LOGPIXELSY);
        horzSize = vertSize = 254;
    }
    // Hundredths of a millimetre as device pixels.
    const auto pixels = [printer](int64_t hundredths, int64_t res, int64_t size) {
        const int64_t den = size * 100;
        if (!printer) return hundredths * res / den;
        const int64_t magnitude = (std::abs(hundredths) * res + den / 2) / den;
        return hundredths < 0 ? -magnitude : magnitude;
    };
    const auto extent = [](int64_t v) { return static_cast<int16_t>(v); };

    if (pict->xExt > 0) {
        SetViewportExt(dc, extent(pixels(pict->xExt, horzRes, horzSize)),
                       extent(pixels(pict->yExt, vertRes, vertSize)));
    } else if (pict->xExt < 0 && pict->yExt != 0) {
        // Proportions only: whole multiples of the proportion rectangle.
        // Widened first: -2147483648 has no 32-bit negation.
        const int64_t x = -int64_t{pict->xExt};
        const int64_t y = -int64_t{pict->yExt};
        const int64_t sx = 100 * (horzSize * cx) / horzRes / x;
        const int64_t sy = 100 * (vertSize * cy) / vertRes / y;
        const int64_t s = std::min(sx, sy);
        SetViewportExt(dc, extent(pixels(s * x, horzRes, horzSize)),
                       extent(pixels(s * y, vertRes, vertSize)));
    } else {
        // No suggested size, or proportions without a height: stretch over
        // the reference area.
        SetViewportExt(dc, cx, cy);
    }
}

void CentreViewport(HDC dc, int16_t width, int16_t height) {
    const DWORD ext = GetViewportExt(dc);
    SetViewportOrg(dc, (width - static_cast<int16_t>(LOWORD(ext))) / 2,
                   (height - static_cast<int16_t>(HIWORD(ext))) / 2);
}
