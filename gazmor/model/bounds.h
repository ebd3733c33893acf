// A map's bounds in the order of a RECT: west, north, east, south. Degrees
// for the flat projections, angles from the satellite in its view.
#pragma once

struct Bounds {
    double west = 0, north = 0, east = 0, south = 0;

    double width() const { return east - west; }
    double height() const { return north - south; }
    // No area at all, or bounds the wrong way round.
    bool empty() const { return !(west < east && south < north); }
    bool operator==(const Bounds&) const = default;
};
