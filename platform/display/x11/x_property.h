// Reading a window property whole, in the form Xlib hands it over.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace display::x11 {

struct Property {
    Atom type = None;  // None: the window has no such property
    int format = 0;
    std::vector<uint8_t> bytes;        // format 8 and 16 data
    std::vector<unsigned long> items;  // format 32 items, as Xlib widens them
};

// The property's whole value, deleted from the window when `remove` is set;
// nullopt when the request fails.
std::optional<Property> readProperty(Display* display, Window window, Atom property, bool remove);

}  // namespace display::x11
