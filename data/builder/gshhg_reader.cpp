/*
 * Loads the arrays of a binned netCDF file into memory and turns its segments into pieces on one
 * global grid. NcFile fetches the arrays, Bins tells which segments belong to which bin, and
 * PointReader adds the bin's corner to the relative coordinates. Bins must be read first, since
 * its row and column counts place the points. Index ranges are checked on the way, and bad data
 * ends the read with an exception.
 */
#include "data/builder/gshhg_reader.h"

#include <netcdf.h>

#include <cstdint>
#include <stdexcept>

namespace gzmdata {
namespace {

constexpr int64_t kBinUnits = 65535;  // grid units along one side of a bin

// Owns one open netCDF handle. Copying is disabled because two owners would close the same handle
// twice.
class NcFile {
public:
    explicit NcFile(const std::string& path) : path_(path) {
        // If this throws, the destructor does not run, so a handle that was never opened is not
        // closed.
        check(nc_open(path.c_str(), NC_NOWRITE, &id_), "open");
    }
    ~NcFile() { nc_close(id_); }
    NcFile(const NcFile&) = delete;
    NcFile& operator=(const NcFile&) = delete;

    const std::string& path() const { return path_; }

    // The library fills in the whole variable, so it must hold exactly one value.
    int scalar(const char* name) {
        int v = 0;
        check(nc_get_var_int(id_, var(name), &v), name);
        return v;
    }
    // Reads a whole variable, whose length comes from its dimension. There is room for one
    // dimension id, so the variable must be one-dimensional.
    template <typename T>
    std::vector<T> array(const char* name) {
        const int v = var(name);
        int dim = 0;
        check(nc_inq_vardimid(id_, v, &dim), name);
        size_t len = 0;
        check(nc_inq_dimlen(id_, dim, &len), name);
        std::vector<T> out(len);
        if (len == 0) return out;
        // The element type picks the library call. Unsigned 16-bit values are fetched as short and
        // keep their bits, so a stored -1 reads as 65535.
        if constexpr (sizeof(T) == 1)
            check(nc_get_var_schar(id_, v, reinterpret_cast<signed char*>(out.data())), name);
        else if constexpr (sizeof(T) == 2)
            check(nc_get_var_short(id_, v, reinterpret_cast<short*>(out.data())), name);
        else if constexpr (std::is_same_v<T, double>)
            check(nc_get_var_double(id_, v, out.data()), name);
        else
            check(nc_get_var_int(id_, v, reinterpret_cast<int*>(out.data())), name);
        return out;
    }

private:
    int var(const char* name) {
        int v = 0;
        check(nc_inq_varid(id_, name, &v), name);
        return v;
    }
    void check(int status, const char* what) const {
        if (status != NC_NOERR)
            throw std::runtime_error(path_ + ": " + what + ": " + nc_strerror(status));
    }
    std::string path_;
    int id_ = -1;
};

// Bin geometry shared by all three kinds of file; row 0 is the northernmost.
struct Bins {
    int nx = 0, ny = 0;
    GridScale scale;
    std::vector<int32_t> firstSegment;
    std::vector<uint16_t> segmentCount;

    explicit Bins(NcFile& f) {
        scale.binMinutes = f.scalar("Bin_size_in_minutes");
        nx = f.scalar("N_bins_in_360_longitude_range");
        ny = f.scalar("N_bins_in_180_degree_latitude_range");
        // kBinUnits is 64 bits wide, so the product is too; 18 bins give 1179630 units.
        scale.fullTurn = nx * kBinUnits;
        firstSegment = f.array<int32_t>("Id_of_first_segment_in_a_bin");
        segmentCount = f.array<uint16_t>("N_segments_in_a_bin");
        // Later code indexes both arrays by bin number, so each needs one entry per bin.
        if (firstSegment.size() != segmentCount.size() || firstSegment.size() != size_t(nx) * ny)
            throw std::runtime_error(f.path() + ": inconsistent bin arrays");
    }

    // Calls visit(bin, segment) for every segment, bin by bin.
    template <typename Visit>
    void forEachSegment(size_t segments, const std::string& path, Visit visit) const {
        for (int b = 0; b < int(firstSegment.size()); ++b) {
            // The sum is formed in 64 bits, so a large first index cannot overflow.
            for (int64_t s = firstSegment[size_t(b)];
                 s < int64_t(firstSegment[size_t(b)]) + segmentCount[size_t(b)]; ++s) {
                // Checked before the visit, so visitors may index their segment arrays directly.
                if (s < 0 || size_t(s) >= segments)
                    throw std::runtime_error(path + ": segment index out of range");
                visit(b, size_t(s));
            }
        }
    }
};

// Holds the points of all segments, as offsets from the south-west corner of their bin.
class PointReader {
public:
    explicit PointReader(NcFile& f)
        : dx_(f.array<uint16_t>("Relative_longitude_from_SW_corner_of_bin")),
          dy_(f.array<uint16_t>("Relative_latitude_from_SW_corner_of_bin")) {}

    std::vector<GridPoint> read(const Bins& bins, int bin, int64_t first, int64_t count) const {
        // The signs are tested before the cast to size_t, which would turn a negative number into
        // a huge one.
        if (first < 0 || count < 0 || size_t(first + count) > dx_.size() || dx_.size() != dy_.size())
            throw std::runtime_error("segment points out of range");
        // Bins are numbered along rows from the north, while y counts from the south. With 18 by 9
        // bins, bin 20 is in column 2 of row 1, so x0 is 2 * 65535 and y0 is 7 * 65535.
        const int64_t x0 = int64_t(bin % bins.nx) * kBinUnits;
        const int64_t y0 = int64_t(bins.ny - 1 - bin / bins.nx) * kBinUnits;
        std::vector<GridPoint> pts;
        pts.reserve(size_t(count));
        for (int64_t i = first; i < first + count; ++i) {
            const uint16_t dx = dx_[size_t(i)], dy = dy_[size_t(i)];
            // Offset 65535 in one bin and 0 in its eastern neighbour give the same x, so cut ends
            // on a shared side can meet exactly.
            pts.push_back(
                {x0 + dx, y0 + dy, dx == 0 || dx == kBinUnits || dy == 0 || dy == kBinUnits});
        }
        return pts;
    }

private:
    std::vector<uint16_t> dx_, dy_;
};

// Segment info packs, from bit 0: exit side (3 bits), entry side (3), level (3), point count.
constexpr int segmentLevel(int32_t info) { return (info >> 6) & 7; }
// The unsigned cast makes the shift bring in zeros even when the top bit is set. An info of 2688
// means level 2 and 5 points.
constexpr int64_t segmentPoints(int32_t info) { return uint32_t(info) >> 9; }
constexpr int kGroundingLineLevel = 6;

}  // namespace

ShoreData readShoreline(const std::string& path) {
    NcFile f(path);
    const Bins bins(f);
    const PointReader points(f);
    const auto info = f.array<int32_t>("Embedded_npts_levels_exit_entry_for_a_segment");
    const auto start = f.array<int32_t>("Id_of_first_point_in_a_segment");
    const auto polygonId = f.array<int32_t>("Id_of_GSHHS_ID");
    const auto antarctic = f.array<int8_t>("Embedded_ANT_flag");
    const auto area = f.array<double>("The_km_squared_area_of_polygons");

    // The area array is left out of this test, as it has one entry per polygon, not per segment.
    if (info.size() != start.size() || info.size() != polygonId.size() ||
        info.size() != antarctic.size())
        throw std::runtime_error(path + ": inconsistent segment arrays");

    ShoreData out;
    out.scale = bins.scale;
    out.polygons.resize(area.size());
    // A polygon that no segment refers to keeps level 0.
    for (size_t p = 0; p < area.size(); ++p) out.polygons[p].areaKm2 = area[p];
    bins.forEachSegment(info.size(), path, [&](int b, size_t s) {
        const int id = polygonId[s];
        if (id < 0 || size_t(id) >= out.polygons.size())
            throw std::runtime_error(path + ": polygon id out of range");
        ShorePolygon& poly = out.polygons[size_t(id)];
        // Each segment carries its polygon's level and flags, so they are set again every time and
        // the last segment counts.
        poly.level = segmentLevel(info[s]);
        poly.antarcticIce = antarctic[s] != 0;
        // Needs the ice flag set just above: a level 6 segment with that flag is not a grounding
        // line.
        poly.groundingLine = !poly.antarcticIce && poly.level == kGroundingLineLevel;
        out.pieces.push_back({id, points.read(bins, b, start[s], segmentPoints(info[s]))});
    });
    return out;
}

// Works like readShoreline, but point counts and levels have arrays of their own and the level
// itself becomes the key.
LineData readLines(const std::string& path) {
    NcFile f(path);
    const Bins bins(f);
    const PointReader points(f);
    const auto count = f.array<uint16_t>("N_points_for_a_segment");
    const auto level = f.array<int16_t>("Hierarchial_level_of_a_segment");
    const auto start = f.array<int32_t>("Id_of_first_point_in_a_segment");
    if (count.size() != level.size() || count.size() != start.size())
        throw std::runtime_error(path + ": inconsistent segment arrays");

    LineData out;
    out.scale = bins.scale;
    bins.forEachSegment(count.size(), path, [&](int b, size_t s) {
        out.pieces.push_back({level[s], points.read(bins, b, start[s], count[s])});
    });
    return out;
}

}  // namespace gzmdata
