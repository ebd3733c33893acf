#include "data/builder/layouts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gzmdata {
namespace {

RankedLine line(std::vector<MinutePoint> pts) {
    RankedLine l;
    // The levels are sized before the move below, which leaves pts without its points.
    l.levels.assign(pts.size(), 5);
    l.points = std::move(pts);
    return l;
}

LayerSet sample() {
    LayerSet s;
    s.coast = {line({{0, 0}, {1, 1}, {2, 2}, {0, 0}}), line({{5, 5}, {6, 6}}),
               line({{9, 9}, {8, 8}, {9, 9}})};
    s.island = {line({{100, 100}, {101, 101}})};
    s.lake = {
        line({{4300, -100}, {4250, -50}}),  // wholly north of 70N and west of 0: an island
        line({{4300, 100}, {4250, 50}}),    // Arctic east of 0: stays, after the others
        line({{4100, -50}, {4150, -40}}),   // south of 70N
        line({{4200, 10}, {4199, 11}}),     // from 70N itself, which both sides of it keep
    };
    s.river = {line({{1, 2}, {3, 4}})};
    s.country = {line({{5, 6}, {7, 8}})};
    s.state = {line({{0, -6000}, {1, -1800}}), line({{0, -6000}, {1, -1799}}),
               line({{-2000, 8000}, {-2100, 8100}})};
    return s;
}

std::vector<const RankedLine*> ptrs(const std::vector<RankedLine>& v,
                                    std::initializer_list<size_t> which) {
    std::vector<const RankedLine*> out;
    for (size_t i : which) out.push_back(&v[i]);
    return out;
}

using Points = std::vector<std::vector<MinutePoint>>;

Points pointsOf(const std::vector<const RankedLine*>& lines) {
    Points out;
    for (const RankedLine* l : lines) out.push_back(l->points);
    return out;
}

TEST(GzmdataDrawingFiles, CutLakesAndStatesByRecordAndNumberFromTheBases) {
    const LayerSet s = sample();
    const DrawingFiles drawing(s);
    const auto& files = drawing.files();
    ASSERT_EQ(files.size(), 6u);
    const char* names[] = {"coast.pnt", "island.pnt",  "lake.pnt",
                           "river.pnt", "country.pnt", "state.pnt"};
    const int32_t bases[] = {0, 5, 6, 0, 0, 4};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(files[i].name, names[i]);
        EXPECT_EQ(files[i].codeBase, bases[i]) << names[i];
    }
    EXPECT_EQ(pointsOf(files[1].lines), (Points{s.island[0].points, s.lake[0].points}));
    EXPECT_EQ(pointsOf(files[2].lines),
              (Points{s.lake[2].points, s.lake[3].points, s.lake[1].points, {{4200, 10}}}));
    // A border across 30W would leave its start east of it as a point: the
    // builder cuts them a minute either side.
    EXPECT_EQ(pointsOf(files[5].lines), (Points{s.state[0].points, {{0, -6000}}}));
}

TEST(GzmdataCutRecords, KeepsThePointsInsideAsTheToolsCutDoes) {
    const RecordBox south{-5400, 4200, -10800, 10800};
    RankedLine across = line({{4100, 0}, {4300, 0}, {4200, 5}, {4100, 10}});
    across.levels = {5, 3, 2, 5};
    const auto out = cutRecords({across, line({{4300, 9}, {4150, 9}})}, south);
    ASSERT_EQ(out.size(), 1u);
    // The second line starts north of the box: its point south of it goes on
    // with the line before.
    EXPECT_EQ(out[0].points,
              (std::vector<MinutePoint>{{4100, 0}, {4200, 5}, {4100, 10}, {4150, 9}}));
    EXPECT_EQ(out[0].levels, (std::vector<int16_t>{5, 2, 5, 5}));
    EXPECT_THROW(cutRecords({line({{4300, 9}, {4150, 9}})}, south), std::logic_error);
}

TEST(GzmdataDistributedFiles, HoldEverythingWithTheCoastInTwoHalvesThatJoinBack) {
    const LayerSet s = sample();
    const auto files = distributedFiles(s);
    ASSERT_EQ(files.size(), 7u);
    const char* names[] = {"coast1.pnt", "coast2.pnt", "country.pnt", "island.pnt",
                           "lake.pnt",   "river.pnt",  "state.pnt"};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(files[i].name, names[i]);
        EXPECT_EQ(files[i].codeBase, 0) << names[i];
    }
    EXPECT_EQ(files[0].lines,
              ptrs(s.coast, {0}));  // 4 of 9 records; with the next it would pass half
    EXPECT_EQ(files[1].lines, ptrs(s.coast, {1, 2}));
    EXPECT_EQ(files[4].lines, ptrs(s.lake, {0, 1, 2, 3}));
    EXPECT_EQ(files[6].lines, ptrs(s.state, {0, 1, 2}));

    auto joined = pointRecords(files[0]);
    const auto second = pointRecords(files[1]);
    joined.insert(joined.end(), second.begin(), second.end());
    const auto whole = pointRecords(DrawingFiles(s).files()[0]);
    ASSERT_EQ(joined.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(joined[i].Code, whole[i].Code) << i;
        EXPECT_EQ(joined[i].Lat, whole[i].Lat) << i;
        EXPECT_EQ(joined[i].Lon, whole[i].Lon) << i;
    }
}

}  // namespace
}  // namespace gzmdata
