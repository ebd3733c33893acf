// The map column of every whole minute of longitude and the map row of
// every whole minute of latitude that a point file holds, for one flat map.
// In Equirectangular and Mercator a column depends on the longitude alone
// and a row on the latitude alone, so the drawing pass looks a point up
// instead of projecting it; each entry is what the projection gives for its
// minute, so a looked-up point lands exactly where a projected one would.
#pragma once
#include <cstdint>
#include <vector>

#include "render/map_view.h"

class TMinutePixels {
public:
    static constexpr int LonSpan = 180 * 60, LatSpan = 90 * 60;

    // project(lon, lat, x, y) places a point given in degrees.
    template <class Project>
    TMinutePixels(const TMapView& view, Project project)
        : view_(view), columns_(2 * LonSpan + 1), rows_(2 * LatSpan + 1) {
        int32_t unused = 0;
        for (int n = -LonSpan; n <= LonSpan; ++n)
            project(n / 60.0, 0.0, columns_[n + LonSpan], unused);
        for (int n = -LatSpan; n <= LatSpan; ++n)
            project(0.0, n / 60.0, unused, rows_[n + LatSpan]);
    }

    // The map the pixels are of.
    const TMapView& view() const { return view_; }

    // The tables' lookup, small enough to live in registers in the record
    // loop. False for a point beyond the world's minutes (no file should
    // hold one, but nothing checks).
    struct Lookup {
        const int32_t *columns, *rows;
        bool find(int16_t lon, int16_t lat, int32_t& x, int32_t& y) const {
            const auto i = static_cast<unsigned>(lon + LonSpan),
                       j = static_cast<unsigned>(lat + LatSpan);
            if (i > 2u * LonSpan || j > 2u * LatSpan) return false;
            x = columns[i];
            y = rows[j];
            return true;
        }
    };
    Lookup lookup() const { return {columns_.data(), rows_.data()}; }

private:
    TMapView view_;
    std::vector<int32_t> columns_, rows_;
};
