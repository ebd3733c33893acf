/*
 * Fetches a window property in one request and copies it by format out of Xlib's buffer, which is
 * freed before returning.
 */
#include "display/x11/x_property.h"

namespace display::x11 {

std::optional<Property> readProperty(Display* display, Window window, Atom property, bool remove) {
    Property p;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, remove ? True : False,
                           AnyPropertyType, &p.type, &p.format, &count, &after, &data) != Success)
        return std::nullopt;
    if (p.format == 8) {
        p.bytes.assign(data, data + count);
    } else if (p.format == 32) {
        // Format 32 data arrives as an array of C longs, eight bytes each on 64-bit systems,
        // whatever the name suggests.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        p.items.assign(items, items + count);
    } else if (p.format == 16) {
        p.bytes.assign(data, data + count * 2);
    }
    if (data) XFree(data);
    return p;
}

}  // namespace display::x11
