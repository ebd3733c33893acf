// A layer's records placed ahead of their strokes, on a crew or in line:
// every record in file order with what its own placer gave, a placer never
// used by two threads, a reader dropped mid-file or by an exception leaving
// the crew idle and usable.
#include "render/placed_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scratch_dir.h"

namespace {

// Seen when the latitude is even, at a pixel that depends on the record
// alone; it keeps scratch of its own and notes a call from a thread other
// than its first one's. A record of code `throwAt` throws.
struct FakePlace {
    std::atomic<int>* made;
    std::atomic<int>* shared;
    std::atomic<long>* placed;  // records placed, when asked
    int16_t throwAt = -32768;
    std::thread::id owner{};

    bool operator()(const common::PointRecord& r, int32_t& x, int32_t& y) {
        if (owner == std::thread::id{}) owner = std::this_thread::get_id();
        if (owner != std::this_thread::get_id()) ++*shared;
        if (placed) ++*placed;
        if (r.Code == throwAt) throw std::runtime_error("place failed");
        if (r.Lat % 2 != 0) return false;
        x = r.Lon * 3 + 1;
        y = r.Lat * 5 - 2;
        return true;
    }
};

class PlacedAheadTest : public ::testing::Test {
protected:
    // A file of n records: codes 0..n-1 (every seventh a line start below
    // the kept rank), latitudes and longitudes from the index.
    void write(int n) {
        std::FILE* f = std::fopen(path().c_str(), "wb");
        for (int i = 0; i < n; ++i) {
            const auto code = static_cast<int16_t>(i % 7 == 0 ? 0 : i % 30000 + 1);
            common::writePointRecord(
                f, {code, static_cast<int16_t>(i % 97), static_cast<int16_t>(i % 1013)});
        }
        std::fclose(f);
    }

    template <class Reader>
    std::vector<PlacedRecord> all(Reader& reader) {
        std::vector<PlacedRecord> out;
        for (auto chunk = reader.next(); !chunk.empty(); chunk = reader.next())
            out.insert(out.end(), chunk.begin(), chunk.end());
        return out;
    }

    std::string path() const { return dir / "layer.pnt"; }
    FakePlace makePlace(std::atomic<long>* placed = nullptr) {
        return FakePlace{&made, &shared, placed};
    }

    testsupport::ScratchDir dir;
    std::atomic<int> made = 0, shared = 0;
};

struct Sizes {
    const char* name;
    int records, crew;
};
void PrintTo(const Sizes& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Sizes kSizes[] = {
    {"empty_in_line", 0, 0},          {"empty_on_a_crew", 0, 3},
    {"one_in_line", 1, 0},            {"one_on_a_crew", 1, 2},
    {"first_chunk_exactly", 256, 3},  {"first_chunk_and_one", 257, 3},
    {"many_chunks_in_line", 30001, 0}, {"many_chunks_one_thread", 30001, 1},
    {"many_chunks_four_threads", 30001, 4},
};
// clang-format on

class PlacedAheadSizes : public PlacedAheadTest, public ::testing::WithParamInterface<Sizes> {};

TEST_P(PlacedAheadSizes, EveryRecordInOrderAsItsPlacerGave) {
    const Sizes& c = GetParam();
    write(c.records);
    TPlacingCrew crew(c.crew);
    TPointFile file(path().c_str());
    std::vector<PlacedRecord> got;
    {
        TPlacedAhead<FakePlace> reader(file, 1, &crew, [this] {
            ++made;
            return makePlace();
        });
        got = all(reader);
        EXPECT_TRUE(reader.next().empty()) << "past the end";
    }
    EXPECT_EQ(made, c.crew + 1);
    EXPECT_EQ(shared, 0);
    ASSERT_EQ(got.size(), size_t(c.records));
    for (int i = 0; i < c.records; ++i) {
        const PlacedRecord& b = got[i];
        ASSERT_EQ(b.r.Lon, i % 1013) << i;
        ASSERT_EQ(b.kept, i % 7 != 0) << i;
        ASSERT_EQ(b.visible, b.kept && b.r.Lat % 2 == 0) << i;
        if (b.visible) {
            ASSERT_EQ(b.x, b.r.Lon * 3 + 1) << i;
            ASSERT_EQ(b.y, b.r.Lat * 5 - 2) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PlacedAheadSizes, ::testing::ValuesIn(kSizes),
                         testsupport::CaseName());

// A layer stopped a few chunks in: its reader waits out the chunks being
// placed, drops the rest, and the next layer on the same crew reads its
// own file from the start.
TEST_F(PlacedAheadTest, StoppedMidFileLeavesTheCrewForTheNextLayer) {
    write(100000);
    TPlacingCrew crew(4);
    std::atomic<long> first = 0, second = 0;
    {
        TPointFile file(path().c_str());
        TPlacedAhead<FakePlace> reader(file, 1, &crew, [&] { return makePlace(&first); });
        for (int i = 0; i < 3; ++i) ASSERT_FALSE(reader.next().empty());
    }
    const long placedWhenStopped = first;
    EXPECT_LT(placedWhenStopped, 100000);
    TPointFile file(path().c_str());
    TPlacedAhead<FakePlace> reader(file, 1, &crew, [&] { return makePlace(&second); });
    const std::vector<PlacedRecord> got = all(reader);
    ASSERT_EQ(got.size(), 100000u);
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].r.Lon, int(i % 1013)) << i;
    EXPECT_EQ(first, placedWhenStopped) << "the stopped layer's chunks placed later";
    EXPECT_EQ(second, std::count_if(got.begin(), got.end(), [](auto& b) { return b.kept; }));
    EXPECT_EQ(shared, 0);
}

// A placer's exception reaches the pass in its records' turn, after every
// record before it, on the crew as in line.
TEST_F(PlacedAheadTest, APlacersExceptionComesAfterTheRecordsBeforeIt) {
    write(20000);
    const int16_t failing = 12001;  // the code of record 12000
    for (int threads : {0, 3}) {
        TPlacingCrew crew(threads);
        TPointFile file(path().c_str());
        TPlacedAhead<FakePlace> reader(file, 1, &crew, [&] {
            FakePlace p = makePlace();
            p.throwAt = failing;
            return p;
        });
        size_t before = 0;
        try {
            for (auto chunk = reader.next(); !chunk.empty(); chunk = reader.next())
                before += chunk.size();
            ADD_FAILURE() << "no exception, " << threads << " threads";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "place failed");
        }
        // Whole chunks come through: at most the failing one is held back.
        EXPECT_LE(before, 12000u) << threads;
        EXPECT_GE(before + TPlacedAhead<FakePlace>::kChunk, 12000u) << threads;
    }
}

}  // namespace
