// Pixel surfaces and the device metrics behind them: how the windowing
// layer hands its back buffers to GDI.
#pragma once
#include <cstdint>

#include "win16/types.h"

namespace gdi {

// 32-bit pixels 0x00RRGGBB (the layout of a cairo RGB24 image), rows
// `stride` pixels apart. The surface does not own its pixels.
struct Surface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

constexpr uint32_t pixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF colorFromPixel(uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

struct DeviceMetrics {
    int horzRes = 1024;  // pixels
    int vertRes = 768;
    int horzSize = 271;  // millimetres
    int vertSize = 203;
    int logPixelsX = 96;
    int logPixelsY = 96;
    int technology = 1;  // DT_RASDISPLAY
};

// The display's metrics, set by the display backend at start-up (headless:
// by the script's `screen` command).
void setScreenMetrics(const DeviceMetrics& metrics);
const DeviceMetrics& screenMetrics();

// A device context that draws on `surface`: device point (0, 0) is surface
// pixel (originX, originY), and nothing is drawn outside `clip` (surface
// coordinates, right and bottom exclusive). Freed with DeleteDC.
HDC createSurfaceDC(Surface* surface, int originX, int originY, const RECT& clip);

}  // namespace gdi
