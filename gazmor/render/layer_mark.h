// Where each layer's drawing begins in the picture being recorded, marked
// beside it under the name other programs show the layer by.
#pragma once
#include <iterator>

#include "gdi/metafile.h"
#include "model/params.h"

inline void markLayer(HDC recording, int layer) {
    static constexpr const char* kNames[] = {"coast",   "island", "lake", "river",
                                             "country", "state",  "grid", "frame"};
    static_assert(std::size(kNames) == LayerBorder + 1);
    if (layer >= 0 && layer <= LayerBorder) gdi::beginMetafileLayer(recording, kNames[layer]);
}
