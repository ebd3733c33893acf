// A segment whose two ends both lie off the map may still cross it, which
// happens at deep zoom where one coastline segment spans the whole view.
#pragma once
#include <cstdint>

// Cuts the segment from (x1, y1) to (x2, y2) to the pixels of a map of
// `width` x `height`: true with the ends moved to where the segment enters
// and leaves, false when it misses the map. Only for segments with both
// ends off the map: one running along the outside of the right or bottom
// edge (x = width, y = height) misses it, so an unzoomed map gains nothing.
bool clipcrossing(int32_t width, int32_t height, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
