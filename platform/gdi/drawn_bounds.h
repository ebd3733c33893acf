// Where a metafile draws: the box of everything it puts on a device, for a
// picture that tells no size of its own (no window extent, no placeable
// header), whose coordinates are then the device's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gdi/surface.h"

namespace gdi {

// Device units of a DC in MM_TEXT, right and bottom exclusive.
struct Bounds {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// The box the metafile's drawing covers when played in MM_TEXT on a device
// of `metrics` (which sizes its text); nullopt when it draws nothing or
// the bytes are not a metafile.
std::optional<Bounds> drawnBounds(const uint8_t* metafile, size_t size,
                                  const DeviceMetrics& metrics);

}  // namespace gdi
