/*
 * Checks the readers of binned shoreline and line files against tiny NetCDF files built on the
 * spot. NcWriter collects variables in memory, write() puts them all into the file, and the
 * destructor closes it. Each test therefore keeps its writer in an inner block, so that the file
 * is closed before the reader opens it. The expected values show how bin-relative coordinates
 * become positions on one grid that spans all bins.
 */
#include "data/builder/gshhg_reader.h"

#include <gtest/gtest.h>
#include <netcdf.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/scratch_dir.h"

namespace gzmdata {
namespace {

// Writes a small binned file: two 180-degree bins side by side.
class NcWriter {
public:
    // nc_create leaves the file in define mode, which write() relies on when it defines dimensions
    // and variables. NC_CLOBBER replaces a file of the same name.
    explicit NcWriter(const std::string& path) { check(nc_create(path.c_str(), NC_CLOBBER, &id_)); }
    ~NcWriter() { nc_close(id_); }

    void scalar(const char* name, int v) { vars_.push_back({name, NC_INT, {double(v)}}); }
    void ints(const char* name, std::vector<double> v) {
        vars_.push_back({name, NC_INT, std::move(v)});
    }
    // Values must fit a signed short, because the NetCDF library reports a range error for others
    // and check() turns that into an exception. Unsigned values above 32767 go through u16 first,
    // which turns 65535 into -1.
    void shorts(const char* name, std::vector<double> v) {
        vars_.push_back({name, NC_SHORT, std::move(v)});
    }
    void bytes(const char* name, std::vector<double> v) {
        vars_.push_back({name, NC_BYTE, std::move(v)});
    }
    void doubles(const char* name, std::vector<double> v) {
        vars_.push_back({name, NC_DOUBLE, std::move(v)});
    }

    // Call once, after all variables have been added. Everything is defined in a first pass and
    // filled in a second, because a classic NetCDF file takes no data until nc_enddef ends define
    // mode.
    void write() {
        std::vector<int> ids;
        for (size_t i = 0; i < vars_.size(); ++i) {
            int dim = 0, var = 0;
            // Each variable gets a dimension of its own, named d0, d1 and so on, as dimension
            // names must be unique in a file. An empty vector would ask for length 0, which NetCDF
            // takes as an unlimited dimension.
            check(nc_def_dim(id_, std::to_string(i).insert(0, 1, 'd').c_str(),
                             vars_[i].values.size(), &dim));
            check(nc_def_var(id_, vars_[i].name, vars_[i].type, 1, &dim, &var));
            ids.push_back(var);
        }
        check(nc_enddef(id_));
        for (size_t i = 0; i < vars_.size(); ++i) {
            std::vector<int> asInt(vars_[i].values.begin(), vars_[i].values.end());
            if (vars_[i].type == NC_DOUBLE)
                check(nc_put_var_double(id_, ids[i], vars_[i].values.data()));
            else
                check(
                    nc_put_var_int(id_, ids[i], asInt.data()));  // converted to the variable's type
        }
    }

private:
    struct Var {
        // Only the pointer is kept, so the name must live until write(); the tests pass string
        // literals.
        const char* name;
        nc_type type;
        std::vector<double> values;
    };
    static void check(int status) {
        if (status != NC_NOERR) throw std::runtime_error(nc_strerror(status));
    }
    int id_ = -1;
    std::vector<Var> vars_;
};

// Bins of 10800 minutes make two columns and one row, bin 0 from 0 to 180 degrees east and bin 1
// from there to 360. Both vectors hold one entry per bin: {0, 1} with {1, 3} gives segment 0 to
// bin 0 and segments 1 to 3 to bin 1.
void binHeader(NcWriter& w, std::vector<double> firstSegment, std::vector<double> segmentCount) {
    w.scalar("Bin_size_in_minutes", 10800);
    w.scalar("N_bins_in_360_longitude_range", 2);
    w.scalar("N_bins_in_180_degree_latitude_range", 1);
    w.ints("Id_of_first_segment_in_a_bin", std::move(firstSegment));
    w.shorts("N_segments_in_a_bin", std::move(segmentCount));
}

// Relative coordinates are unsigned 16-bit values kept in signed shorts.
double u16(int v) { return double(int16_t(uint16_t(v))); }

class GzmdataGshhgReader : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir_ / name; }
    testsupport::ScratchDir dir_;
};

// Packs a segment's description into one integer. Level, entry and exit have three bits each, so a
// value above 7 would spill into the next field; info(3, 1, 1, 1) is 1536 + 64 + 8 + 1 = 1609.
constexpr int32_t info(int points, int level, int entry, int exit) {
    return (points << 9) | (level << 6) | (entry << 3) | exit;
}

TEST_F(GzmdataGshhgReader, ShorelinePiecesArePlacedInTheirBinsWithTheirPolygons) {
    {
        NcWriter w(path("shore.nc"));
        binHeader(w, {0, 1}, {1, 3});
        // Polygon 1 crosses from bin 0 into bin 1 and back; polygon 2 is an
        // Antarctic ice-front island, polygon 0 the grounding line.
        w.ints("Embedded_npts_levels_exit_entry_for_a_segment",
               {info(3, 1, 1, 1), info(3, 1, 3, 3), info(2, 1, 4, 4), info(2, 6, 4, 4)});
        // Running sums of the point counts 3, 3, 2 and 2 packed above; the coordinate arrays hold
        // ten points in this order.
        w.ints("Id_of_first_point_in_a_segment", {0, 3, 6, 8});
        w.ints("Id_of_GSHHS_ID", {1, 1, 2, 0});
        w.bytes("Embedded_ANT_flag", {0, 0, 1, 0});
        // Indexed by polygon id, unlike the arrays above, which have one entry per segment.
        w.doubles("The_km_squared_area_of_polygons", {1.2e7, 500, 30});
        w.shorts("Relative_longitude_from_SW_corner_of_bin",
                 {u16(65535), u16(30000), u16(65535), 0, 5000, 0, 100, 200, 300, 400});
        w.shorts("Relative_latitude_from_SW_corner_of_bin",
                 {100, 200, 300, 300, 250, 100, 10, 20, 30, 40});
        w.write();
    }
    const ShoreData s = readShoreline(path("shore.nc"));
    EXPECT_EQ(s.scale.binMinutes, 10800);
    EXPECT_EQ(s.scale.fullTurn, 2 * 65535);
    ASSERT_EQ(s.pieces.size(), 4u);
    EXPECT_EQ(s.pieces[0].key, 1);
    ASSERT_EQ(s.pieces[0].points.size(), 3u);
    EXPECT_EQ(s.pieces[0].points[0].x, 65535);
    EXPECT_TRUE(s.pieces[0].points[0].onBinEdge);
    EXPECT_EQ(s.pieces[0].points[1].x, 30000);
    EXPECT_EQ(s.pieces[0].points[1].y, 200);
    EXPECT_FALSE(s.pieces[0].points[1].onBinEdge);
    // Relative 0 in bin 1 lands on the same x as relative 65535 in bin 0, so the two pieces of
    // polygon 1 meet there.
    EXPECT_EQ(s.pieces[1].points[0].x, 65535);  // the west edge of bin 1
    EXPECT_EQ(s.pieces[1].points[1].x, 65535 + 5000);
    EXPECT_EQ(s.pieces[2].key, 2);
    EXPECT_EQ(s.pieces[3].points[1].x, 65535 + 400);

    ASSERT_EQ(s.polygons.size(), 3u);
    EXPECT_TRUE(s.polygons[0].groundingLine);
    EXPECT_EQ(s.polygons[1].level, 1);
    EXPECT_FALSE(s.polygons[1].antarcticIce);
    EXPECT_DOUBLE_EQ(s.polygons[1].areaKm2, 500);
    EXPECT_TRUE(s.polygons[2].antarcticIce);
    EXPECT_FALSE(s.polygons[2].groundingLine);
}

TEST_F(GzmdataGshhgReader, LinePiecesCarryTheirClass) {
    {
        NcWriter w(path("river.nc"));
        binHeader(w, {0, 1}, {1, 1});
        w.shorts("N_points_for_a_segment", {2, 3});
        w.shorts("Hierarchial_level_of_a_segment", {3, 1});
        w.ints("Id_of_first_point_in_a_segment", {0, 2});
        w.shorts("Relative_longitude_from_SW_corner_of_bin", {1, 2, 3, 4, 5});
        w.shorts("Relative_latitude_from_SW_corner_of_bin", {6, 7, 8, 9, u16(65535)});
        w.write();
    }
    const LineData l = readLines(path("river.nc"));
    ASSERT_EQ(l.pieces.size(), 2u);
    // For lines the key is the segment's level, whereas for the shoreline it is the polygon id.
    EXPECT_EQ(l.pieces[0].key, 3);
    EXPECT_EQ(l.pieces[1].key, 1);
    ASSERT_EQ(l.pieces[1].points.size(), 3u);
    EXPECT_EQ(l.pieces[1].points[2].x, 65535 + 5);
    // Stored as -1 in the signed short, and must come back as 65535, the bin's north edge.
    EXPECT_EQ(l.pieces[1].points[2].y, 65535);
    EXPECT_TRUE(l.pieces[1].points[2].onBinEdge);
}

TEST_F(GzmdataGshhgReader, MissingFilesAndVariablesAreErrors) {
    EXPECT_THROW(readLines(path("absent.nc")), std::runtime_error);
    {
        NcWriter w(path("short.nc"));
        // The header and coordinates are present, but three per-segment variables are not. The
        // error has to name N_points_for_a_segment among them.
        binHeader(w, {0, 0}, {0, 0});
        w.shorts("Relative_longitude_from_SW_corner_of_bin", {1});
        w.shorts("Relative_latitude_from_SW_corner_of_bin", {1});
        w.write();
    }
    try {
        readLines(path("short.nc"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("N_points_for_a_segment"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace gzmdata
