// Checks on the point files that the build made from the real data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/point_record.h"
#include "data/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using common::PointRecord;
using gzmdata_test::readText;

std::vector<std::vector<PointRecord>> linesOf(const fs::path& file) {
    std::vector<std::vector<PointRecord>> lines;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return lines;
    PointRecord r;
    while (common::readPointRecord(f, r)) {
        if (common::startsLine(r.Code) || lines.empty()) lines.emplace_back();
        lines.back().push_back(r);
    }
    std::fclose(f);
    return lines;
}

TEST(GzmdataBuiltFiles, AreWellFormedLinesOnTheMap) {
    for (const char* name : {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"}) {
        const auto lines = linesOf(fs::path(GZMDATA_DIR) / "pnt" / name);
        ASSERT_GT(lines.size(), 100u) << name;
        size_t bad = 0;
        for (const auto& line : lines) {
            bad += line.size() < 2 || !common::startsLine(line[0].Code);
            for (size_t i = 0; i < line.size(); ++i) {
                const PointRecord& r = line[i];
                bad += std::abs(r.Lat) > 5400 || std::abs(r.Lon) > 10800;
                if (i == 0) continue;
                bad += r.Code < 1 || r.Code > 5;
                bad += std::abs(r.Lon - line[i - 1].Lon) > 10800;
                bad += r.Lat == line[i - 1].Lat && r.Lon == line[i - 1].Lon;
            }
            bad += line.back().Code != 5;
        }
        EXPECT_EQ(bad, 0u) << name;
    }
}

TEST(GzmdataBuiltFiles, ShorelinesAreClosedExceptWhereCutAt180) {
    for (const char* name : {"coast.pnt", "island.pnt", "lake.pnt"}) {
        size_t open = 0;
        for (const auto& line : linesOf(fs::path(GZMDATA_DIR) / "pnt" / name)) {
            const bool closed = line.front().Lat == line.back().Lat && line.front().Lon == line.back().Lon;
            const bool cut = std::abs(line.front().Lon) == 10800 || std::abs(line.back().Lon) == 10800;
            open += !closed && !cut;
        }
        EXPECT_EQ(open, 0u) << name;
    }
}

TEST(GzmdataBuiltFiles, DistributedFilesGiveBackTheDrawingFilesTheToolOnlyJoins) {
    const fs::path built = GZMDATA_DIR;
    EXPECT_TRUE(readText(built / "distributed" / "coast1.pnt") + readText(built / "distributed" / "coast2.pnt") ==
                readText(built / "pnt" / "coast.pnt"));
    for (const char* name : {"river.pnt", "country.pnt"})
        EXPECT_TRUE(readText(built / "distributed" / name) == readText(built / "pnt" / name)) << name;
    EXPECT_GT(readText(built / "distributed" / "state.pnt").size(), readText(built / "pnt" / "state.pnt").size());
}

}  // namespace
