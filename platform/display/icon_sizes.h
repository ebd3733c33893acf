// A program icon at the sizes desktops and window managers ask for, made
// from the one image the resources carry.
#pragma once
#include <cstdint>
#include <vector>

namespace display {

// The icon theme's sizes; the window's _NET_WM_ICON offers those up to 128.
inline constexpr int kIconThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64, 128};

// `argb` (width x height, straight alpha, row by row) at size x size: each
// pixel the average of the source area it covers, colours weighted by their
// alpha, so a whole multiple keeps every pixel sharp and a smaller size
// blends without dark fringes.
std::vector<uint32_t> scaleIcon(const uint32_t* argb, int width, int height, int size);

}  // namespace display
