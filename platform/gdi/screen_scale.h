// How far the screen is from the classic 96 dots an inch. The layer's own
// parts (the system font, menus, controls, frames) are laid out for 96 and
// grow with the screen's logical resolution, as large-font displays did:
// the system font keeps its size in points, and everything measured in
// pixels follows it. At 96 every size is the classic one to the pixel.
#pragma once

namespace gdi {

constexpr int kClassicDpi = 96;

// The logical resolution of a screen of `pixels` across `millimetres`:
// `resourceDpi` (the desktop's own setting) when it is above 0, else the
// physical resolution to the nearest quarter step of 96; never below 96.
int logicalDpi(int pixels, int millimetres, int resourceDpi);

// The screen's logical resolution (LOGPIXELSY of the screen metrics).
int screenDpi();

// A length laid out for 96 dpi, in pixels of this screen: rounded, and at
// least 1 where the classic length was.
int scaled(int classicPixels);
double scaled(double classicPixels);

// A length of the layer's own layout, written as its 96-dpi value and read
// in this screen's pixels: `constexpr ClassicPixels kMargin{16};`.
struct ClassicPixels {
    int classic;
    operator int() const { return scaled(classic); }
};

}  // namespace gdi
