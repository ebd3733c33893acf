// Checks on the point files that the build made from the real data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "common/point_record.h"
#include "data/tests/run_program.h"
#include "data/tests/segment_index.h"

namespace {

namespace fs = std::filesystem;
using common::PointRecord;
using gzmdata_test::readText;

// Splits a file into lines by opening a new one at each start code. A file that does not open
// gives no lines, which the first test catches by its minimum of 100.
std::vector<std::vector<PointRecord>> linesOf(const fs::path& file) {
    std::vector<std::vector<PointRecord>> lines;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return lines;
    PointRecord r;
    while (common::readPointRecord(f, r)) {
        // The second condition keeps back() valid when the first record is no line start; such a
        // line is then counted as bad.
        if (common::startsLine(r.Code) || lines.empty()) lines.emplace_back();
        lines.back().push_back(r);
    }
    std::fclose(f);
    return lines;
}

TEST(GzmdataBuiltFiles, AreWellFormedLinesOnTheMap) {
    for (const char* name :
         {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"}) {
        const auto lines = linesOf(fs::path(GZMDATA_DIR) / "pnt" / name);
        ASSERT_GT(lines.size(), 100u) << name;
        size_t bad = 0;
        for (const auto& line : lines) {
            bad += !common::startsLine(line[0].Code);
            for (size_t i = 0; i < line.size(); ++i) {
                const PointRecord& r = line[i];
                bad += std::abs(r.Lat) > 5400 || std::abs(r.Lon) > 10800;
                if (i == 0) continue;
                bad += r.Code < 1 || r.Code > 5;
                bad += std::abs(r.Lon - line[i - 1].Lon) > 10800;
                bad += r.Lat == line[i - 1].Lat && r.Lon == line[i - 1].Lon;
            }
            // An open line's ends survive every level; a ring's last point
            // goes with the ring (see below), a single point is a mark.
            const bool closed = line.size() > 1 && line.front().Lat == line.back().Lat &&
                                line.front().Lon == line.back().Lon;
            bad += line.size() > 1 && !closed && line.back().Code != 5;
        }
        EXPECT_EQ(bad, 0u) << name;
    }
}

bool samePlace(const PointRecord& a, const PointRecord& b) {
    return a.Lat == b.Lat && a.Lon == b.Lon;
}

// At every detail level a closed ring shows at least three points that
// enclose area, or only its start: a ring of two points would be a dash.
TEST(GzmdataBuiltFiles, RingsKeepAnAreaOrOnlyTheirStartAtEveryLevel) {
    for (const char* name :
         {"coast.pnt", "island.pnt", "lake.pnt", "river.pnt", "country.pnt", "state.pnt"}) {
        size_t dashes = 0, rings = 0;
        for (const auto& line : linesOf(fs::path(GZMDATA_DIR) / "pnt" / name)) {
            if (line.size() < 3 || !samePlace(line.front(), line.back())) continue;
            ++rings;
            for (int level = 1; level <= 5; ++level) {
                std::vector<PointRecord> kept;
                for (const PointRecord& r : line)
                    if (&r == &line[0] || r.Code >= level) kept.push_back(r);
                int64_t twiceArea = 0;
                for (size_t i = 1; i < kept.size(); ++i)
                    twiceArea += int64_t(kept[i - 1].Lon) * kept[i].Lat -
                                 int64_t(kept[i].Lon) * kept[i - 1].Lat;
                dashes += kept.size() > 1 && twiceArea == 0;
            }
        }
        EXPECT_GT(rings, 0u) << name;
        EXPECT_EQ(dashes, 0u) << name;
    }
}

// Each border is drawn once: the source holds many twice, a minute or so
// apart. A stretch counts as doubled where every point of it, sampled half a
// minute apart, lies within a minute of another line of the file; borders
// meeting at a point run that close for a little way only.
TEST(GzmdataBuiltFiles, NoTwoBordersRunSideBySide) {
    using gzmdata_test::Point;
    for (const char* name : {"country.pnt", "state.pnt"}) {
        const auto lines = linesOf(fs::path(GZMDATA_DIR) / "pnt" / name);
        gzmdata_test::SegmentIndex index;
        for (size_t l = 0; l < lines.size(); ++l)
            for (size_t i = 1; i < lines[l].size(); ++i)
                index.add({double(lines[l][i - 1].Lat), double(lines[l][i - 1].Lon)},
                          {double(lines[l][i].Lat), double(lines[l][i].Lon)}, int(l));
        double total = 0, doubled = 0;
        size_t mostlyDoubled = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            double length = 0, beside = 0;
            for (size_t i = 1; i < lines[l].size(); ++i) {
                const Point a{double(lines[l][i - 1].Lat), double(lines[l][i - 1].Lon)},
                    b{double(lines[l][i].Lat), double(lines[l][i].Lon)};
                const double k = std::cos((a.lat + b.lat) / 2 * gzmdata_test::kRadiansPerMinute);
                const double d = std::hypot((b.lon - a.lon) * k, b.lat - a.lat);
                const int steps = int(std::ceil(d / 0.5));
                bool all = true;
                for (int s = 0; s <= steps && all; ++s) {
                    const double t = double(s) / steps;
                    all = index.near({a.lat + t * (b.lat - a.lat), a.lon + t * (b.lon - a.lon)},
                                     1.0, int(l));
                }
                length += d;
                beside += all ? d : 0;
            }
            total += length;
            doubled += beside;
            mostlyDoubled += length > 6 && beside > length / 2;
        }
        EXPECT_LT(doubled, total * 0.005) << name << ": " << doubled << " of " << total << "'";
        EXPECT_EQ(mostlyDoubled, 0u) << name;
    }
}

// Every outline is closed: a ring ends where it starts, and the pieces that
// the 180-degree meridian and the preparation tool's cut of the lakes at 70N
// make meet end to end, the lake pieces north of 70N west of 0 in the island
// file. Only the ends on the meridian itself stay open.
TEST(GzmdataBuiltFiles, ShorelinesAreClosedExceptWhereCutAt180) {
    std::map<std::pair<int16_t, int16_t>, int> ends;
    size_t pieces = 0;
    for (const char* name : {"coast.pnt", "island.pnt", "lake.pnt"}) {
        for (const auto& line : linesOf(fs::path(GZMDATA_DIR) / "pnt" / name)) {
            if (line.size() < 2 || samePlace(line.front(), line.back())) continue;
            ++pieces;
            for (const PointRecord* end : {&line.front(), &line.back()})
                if (std::abs(end->Lon) != 10800) ++ends[{end->Lat, end->Lon}];
        }
    }
    EXPECT_GT(pieces, 0u);
    size_t open = 0;
    for (const auto& [place, count] : ends) open += count % 2;
    EXPECT_EQ(open, 0u);
}

// The tool's cuts keep the records on their edges on both sides: a state
// border has none on 30W, and a lake none on 70N but the ends of the pieces
// cut there (so that both sides hold them), none north of it on 0. (The
// islands are not cut: theirs may lie anywhere.)
TEST(GzmdataBuiltFiles, OnlyLakePieceEndsLieOnAnEdgeOfTheToolsBoxes) {
    size_t onEdge = 0, cutEnds = 0;
    for (const char* name : {"lake.pnt"})
        for (const auto& line : linesOf(fs::path(GZMDATA_DIR) / "pnt" / name))
            for (size_t i = 0; i < line.size(); ++i) {
                const PointRecord& r = line[i];
                const bool end = i == 0 || i + 1 == line.size();
                onEdge += (r.Lat == 4200 && !end) || (r.Lat > 4200 && r.Lon == 0);
                cutEnds += r.Lat == 4200 && end;
            }
    for (const auto& line : linesOf(fs::path(GZMDATA_DIR) / "distributed" / "state.pnt"))
        for (const PointRecord& r : line) onEdge += r.Lon == -1800;
    EXPECT_EQ(onEdge, 0u);
    EXPECT_GT(cutEnds, 0u);
}

// The great rivers that the shoreline draws with two banks are rivers, not
// lakes: their outlines are long rings through the main stem.
TEST(GzmdataBuiltFiles, DoubleLinedRiversAreInTheRiverLayer) {
    // Positions are in degrees, longitude first, while the records hold minutes with latitude
    // first.
    const struct {
        const char* river;
        double lon, lat;
    } stems[] = {{"Amazon", -55, -2.5}, {"Congo", 16, -2}, {"Ob", 66, 66.5}};
    auto outlinesThrough = [](const char* file, double lon, double lat) {
        size_t found = 0;
        for (const auto& line : linesOf(fs::path(GZMDATA_DIR) / "pnt" / file)) {
            const bool closed =
                line.front().Lat == line.back().Lat && line.front().Lon == line.back().Lon;
            // Counts closed lines of more than 100 points with at least one point less than a
            // degree away in both directions. For the Congo that is longitude 15 to 17 and
            // latitude -3 to -1.
            found += closed && line.size() > 100 &&
                     std::any_of(line.begin(), line.end(), [&](const PointRecord& r) {
                         return std::abs(r.Lon / 60.0 - lon) < 1 && std::abs(r.Lat / 60.0 - lat) < 1;
                     });
        }
        return found;
    };
    for (const auto& s : stems) {
        EXPECT_GE(outlinesThrough("river.pnt", s.lon, s.lat), 1u) << s.river;
        EXPECT_EQ(outlinesThrough("lake.pnt", s.lon, s.lat), 0u) << s.river;
    }
}

TEST(GzmdataBuiltFiles, DistributedFilesGiveBackTheDrawingFilesTheToolOnlyJoins) {
    const fs::path built = GZMDATA_DIR;
    // The two parts joined must equal the whole byte for byte, so the line codes in the second
    // part have to go on from the first, which PointFile::firstNumber allows.
    EXPECT_TRUE(readText(built / "distributed" / "coast1.pnt") +
                    readText(built / "distributed" / "coast2.pnt") ==
                readText(built / "pnt" / "coast.pnt"));
    for (const char* name : {"river.pnt", "country.pnt"})
        EXPECT_TRUE(readText(built / "distributed" / name) == readText(built / "pnt" / name))
            << name;
    // The state file differs between the two directories, so only the sizes are compared.
    EXPECT_GT(readText(built / "distributed" / "state.pnt").size(),
              readText(built / "pnt" / "state.pnt").size());
}

}  // namespace
