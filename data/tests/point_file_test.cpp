/*
 * Checks how ranked lines become point records and how those are written to disk. A line's first
 * record carries its code in place of its level; later records carry their level.
 */
#include "data/builder/point_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace common {
// Declared in the record's own namespace so that argument-dependent lookup finds it when
// std::vector compares elements.
static bool operator==(const PointRecord& a, const PointRecord& b) {
    return a.Code == b.Code && a.Lat == b.Lat && a.Lon == b.Lon;
}
}  // namespace common

namespace gzmdata {
namespace {

const RankedLine kA{{{100, -200}, {101, -201}, {102, -202}}, {5, 2, 5}};
const RankedLine kB{{{-5400, 10800}, {5400, -10800}}, {5, 5}};

TEST(GzmdataPointRecords, LineStartsCarryTheCodeAndOtherPointsTheirLevel) {
    const PointFile running{"x.pnt", {&kA, &kB}};
    EXPECT_EQ(
        pointRecords(running),
        (std::vector<common::PointRecord>{
            {6, 100, -200}, {2, 101, -201}, {5, 102, -202}, {7, -5400, 10800}, {5, 5400, -10800}}));
    const PointFile based{"x.pnt", {&kA, &kB}, 4};
    EXPECT_EQ(pointRecords(based)[0].Code, 4001);
    EXPECT_EQ(pointRecords(based)[3].Code, 4002);
    // The last value is the number of the file's first line, so counting starts at 3 and gives
    // code 8.
    const PointFile continued{"x.pnt", {&kB}, 0, 3};
    EXPECT_EQ(pointRecords(continued)[0].Code, 8);
}

TEST(GzmdataWritePointFile, WritesLittleEndianRecordsAndFailsLoudly) {
    const testsupport::ScratchDir scratch;
    const std::filesystem::path& dir = scratch.path();
    writePointFile(dir.string(), {"b.pnt", {&kB}});
    std::FILE* f = std::fopen((dir / "b.pnt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // One byte more than two records need, so that an overlong file would show in the count.
    unsigned char bytes[13] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), 12u);
    std::fclose(f);
    // Each record is three 16-bit values, low byte first: -5400 is 0xEAE8 and is written E8 EA.
    const unsigned char expected[12] = {6, 0, 0xE8, 0xEA, 0x30, 0x2A, 5, 0, 0x18, 0x15, 0xD0, 0xD5};
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 12),
              std::vector<unsigned char>(expected, expected + 12));
    EXPECT_THROW(writePointFile((dir / "missing").string(), {"b.pnt", {&kB}}), std::runtime_error);
}

}  // namespace
}  // namespace gzmdata
