// How a picture is placed in a device context: its mapping mode and the
// viewport its physical size or proportions give it there.
#pragma once
#include <cstdint>

#include "win16/gdi.h"

// A picture without a size of its own is stretched over a reference area,
// half the map's size.
void PrepareMetaFile(HDC dc, const METAFILEPICT* pict, int16_t mapWidth, int16_t mapHeight);

// After PrepareMetaFile: the viewport moved so that the picture lies in the
// middle of an area of that size.
void CentreViewport(HDC dc, int16_t width, int16_t height);
