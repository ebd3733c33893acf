/*
 * Exercises record selection, line renumbering and file opening on real files in scratch
 * directories. A test writes records or raw bytes, runs get_points, seq_points or opn_fil on them,
 * then compares the bytes, records or file names that result. Calls expected to end the program
 * run in a death-test child whose stdout goes to a file, and the parent reads the message from
 * there. Positions are in minutes of arc while box bounds are in degrees, so 70 degrees north
 * appears as 4200 in a record.
 */
#include "gzmprep/transforms.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>

#include "gzmprep/tests/point_files.h"

namespace {

using common::PointRecord;
using namespace gzmprep_test;

// Runs get_points from SRC into a fresh destination and returns what it wrote.
Records selected(const Records& src, int16_t min_code, double lat_min, double lat_max,
                 double lon_min, double lon_max) {
    ScratchDir dir;
    writeRecords(dir / "src", src);
    std::FILE* in = std::fopen((dir / "src").c_str(), "rb");
    // Opened with "wb", so the result holds nothing but this call's output. Both streams are
    // closed before reading back, since records may sit in the stdio buffer until fclose.
    std::FILE* out = std::fopen((dir / "dst").c_str(), "wb");
    get_points(in, out, min_code, lat_min, lat_max, lon_min, lon_max);
    std::fclose(in);
    std::fclose(out);
    return readRecords(dir / "dst");
}

struct SelectCase {
    const char* what;
    PointRecord record;
    int16_t min_code;
    double lat_min, lat_max, lon_min, lon_max;
    bool kept;
};

// clang-format off
const SelectCase kSelectCases[] = {
    {"level 1 inside", {1, 0, 0}, 1, -90, 90, -180, 180, true},
    {"code 0 dropped anywhere", {0, 0, 0}, 1, -90, 90, -180, 180, false},
    {"negative code dropped", {-3, 0, 0}, 1, -90, 90, -180, 180, false},
    {"negative minimum is signed", {-3, 0, 0}, -5, -90, 90, -180, 180, true},
    {"line start outside dropped", {4711, 0, 600}, 1, -90, 90, -180, -30, false},
    {"on the top bound", {2, 4200, 0}, 1, -90, 70, -180, 180, true},
    {"above the top bound", {2, 4201, 0}, 1, -90, 70, -180, 180, false},
    {"on the bottom bound", {2, 4200, 0}, 1, 70, 90, -180, 180, true},
    {"below the bottom bound", {2, 4199, 0}, 1, 70, 90, -180, 180, false},
    {"on the east bound", {2, 0, -1800}, 1, -90, 90, -180, -30, true},
    {"east of the east bound", {2, 0, -1799}, 1, -90, 90, -180, -30, false},
    {"on the west bound", {2, 0, -10800}, 1, -90, 90, -180, 180, true},
    {"south pole", {2, -5400, 0}, 1, -90, 90, -180, 180, true},
    {"70.5 acts as 70 above", {2, 4201, 0}, 1, -90, 70.5, -180, 180, false},
    {"70.9 acts as 70 below", {2, 4200, 0}, 1, 70.9, 90, -180, 180, true},
    {"-70.5 truncates toward zero", {2, -4201, 0}, 1, -70.5, 90, -180, 180, false},
};
// clang-format on

TEST(GzmprepGetPoints, SelectsByCodeAndInclusiveWholeDegreeBox) {
    for (const auto& c : kSelectCases) {
        const Records out =
            selected({c.record}, c.min_code, c.lat_min, c.lat_max, c.lon_min, c.lon_max);
        // A single source record means the result is either that record unchanged or nothing; the
        // case's label identifies the row on failure.
        EXPECT_EQ(out, c.kept ? Records{c.record} : Records{}) << c.what;
    }
}

// Each record is judged alone. The eastern bound of 10 degrees is 600 minutes, so the line start
// at 900 goes, yet the points 20 and 30 that followed it stay and now come after the earlier line.
TEST(GzmprepGetPoints, KeepsPointsAfterADroppedLineStartAndTheOrder) {
    const Records src = {{7, 0, 0}, {1, 0, 10}, {8, 0, 900}, {2, 0, 20}, {3, 0, 30}};
    EXPECT_EQ(selected(src, 1, -90, 90, -180, 10),
              (Records{{7, 0, 0}, {1, 0, 10}, {2, 0, 20}, {3, 0, 30}}));
}

TEST(GzmprepGetPoints, ReadsFromTheCurrentPositionAndAppendsToTheDestination) {
    ScratchDir dir;
    writeRecords(dir / "src", {{6, 4200, 0}, {1, 4300, 10}, {2, 4100, 20}});
    writeRecords(dir / "dst", {{9, 1, 1}});
    std::FILE* in = std::fopen((dir / "src").c_str(), "rb");
    std::FILE* out = std::fopen((dir / "dst").c_str(), "ab");
    // Skips the first record, so the first call selects 4300 and 4100 but not 4200. That shows
    // get_points does not rewind its source; the later calls see the whole file because the test
    // rewinds it.
    std::fseek(in, common::kPointRecordSize, SEEK_SET);
    get_points(in, out, 1, -90, 90, -180, 180);
    std::rewind(in);
    get_points(in, out, 1, -90, 70, -180, 180);
    std::rewind(in);
    get_points(in, out, 1, 70, 90, -180, 180);
    std::fclose(in);
    std::fclose(out);
    // The record on 70 degrees north passes both halves of the split.
    EXPECT_EQ(readRecords(dir / "dst"), (Records{{9, 1, 1},
                                                 {1, 4300, 10},
                                                 {2, 4100, 20},
                                                 {6, 4200, 0},
                                                 {2, 4100, 20},
                                                 {6, 4200, 0},
                                                 {1, 4300, 10}}));
}

// Two whole 6-byte records plus one stray byte make 13 bytes, of which the first 12 must come out.
// For the empty file substr(0, 12) is simply empty, so one comparison serves both inputs.
TEST(GzmprepGetPoints, IgnoresATrailingPartialRecord) {
    ScratchDir dir;
    writeBytes(dir / "empty", "");
    writeBytes(dir / "odd", toBytes({{6, 1, 1}, {1, 2, 2}}) + "\x07");
    for (const char* name : {"empty", "odd"}) {
        std::FILE* in = std::fopen((dir / name).c_str(), "rb");
        std::FILE* out = std::fopen((dir / "dst").c_str(), "wb");
        get_points(in, out, 1, -90, 90, -180, 180);
        std::fclose(in);
        std::fclose(out);
        EXPECT_EQ(readBytes(dir / "dst"), readBytes(dir / name).substr(0, 12)) << name;
    }
}

// N line starts at distinct positions, each followed by a level-3 point.
Records lines(int count) {
    Records records;
    for (int k = 0; k < count; ++k) {
        // The latitude runs through 0..4999 and the longitude steps up after each 5000 lines: k =
        // 5001 gives (1, 1). Distinct positions make a lost or swapped line start show up in a
        // comparison.
        records.push_back({100, static_cast<int16_t>(k % 5000), static_cast<int16_t>(k / 5000)});
        records.push_back({3, 1, 1});
    }
    return records;
}

// Codes above 5 count as line starts, and 0..5 and negative codes as ordinary points. A start
// renumbered to 5 or less would vanish from this list, which the size checks of the callers
// notice.
std::vector<int16_t> lineCodes(const Records& records) {
    std::vector<int16_t> codes;
    for (const auto& r : records)
        if (r.Code > 5) codes.push_back(r.Code);
    return codes;
}

// With base 4, the starts 9, 12 and 300 become 4001, 4002 and 4003. Code 5 is the highest that is
// not a start, and 0 and -7 also pass through unchanged.
TEST(GzmprepSeqPoints, NumbersLineStartsFromTheBaseAndKeepsEverythingElse) {
    ScratchDir dir;
    const Records before = {{9, 10, 20}, {1, 11, 21}, {5, 12, 22},        {12, -30, -40},
                            {0, 13, 23}, {-7, 1, 1},  {300, 5400, 10800}, {2, 0, 0}};
    writeRecords(dir / "state.pnt", before);
    seq_points((dir / "state.pnt").c_str(), 4);
    Records expected = before;
    expected[0].Code = 4001;
    expected[3].Code = 4002;
    expected[6].Code = 4003;
    EXPECT_EQ(readRecords(dir / "state.pnt"), expected);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"state.pnt"})
        << "no temporary file is left";
}

TEST(GzmprepSeqPoints, EmptyFileStaysEmptyAndAPartialRecordIsDropped) {
    ScratchDir dir;
    writeBytes(dir / "empty.pnt", "");
    seq_points((dir / "empty.pnt").c_str(), 5);
    EXPECT_EQ(readBytes(dir / "empty.pnt"), "");

    // The 13th byte cannot form a record, so the rewritten file has 12 bytes, with 77 renumbered
    // to 5001 and level 4 kept.
    writeBytes(dir / "odd.pnt", toBytes({{77, 1, 2}, {4, 3, 4}}) + "\x01");
    seq_points((dir / "odd.pnt").c_str(), 5);
    EXPECT_EQ(readBytes(dir / "odd.pnt"), toBytes({{5001, 1, 2}, {4, 3, 4}}));
}

// The count is not confined to three digits: the 1000th start of base 4 gets 4 * 1000 + 1000 =
// 5000, the same value base 5 would be built on.
TEST(GzmprepSeqPoints, MoreThan999LineStartsRunIntoTheNextThousand) {
    ScratchDir dir;
    writeRecords(dir / "state.pnt", lines(1001));
    seq_points((dir / "state.pnt").c_str(), 4);
    const auto codes = lineCodes(readRecords(dir / "state.pnt"));
    ASSERT_EQ(codes.size(), 1001u);
    EXPECT_EQ(codes[998], 4999);
    EXPECT_EQ(codes[999], 5000);
    EXPECT_EQ(codes[1000], 5001);
}

// Both pairs end at 32770: 32 * 1000 + 770 and 4 * 1000 + 28770. The last four codes are thus
// 32767, then 32768..32770 folded to 6, 7 and 8, just above the highest level, 5.
TEST(GzmprepSeqPoints, CodesPast32767FoldBackAboveTheLevels) {
    ScratchDir dir;
    for (const auto& [base, count] : {std::pair<int16_t, int>{32, 770}, {4, 28770}}) {
        writeRecords(dir / "lake.pnt", lines(count));
        seq_points((dir / "lake.pnt").c_str(), base);
        const Records after = readRecords(dir / "lake.pnt");
        ASSERT_EQ(after.size(), 2u * count);
        EXPECT_EQ(after, [&] {  // only the line-start codes change
            Records expected = lines(count);
            // Line starts sit at the even indexes that lines() gives them. Copying their codes
            // from the result leaves the comparison to check positions, order and the level-3
            // points; the codes themselves are checked below.
            for (size_t i = 0; i < expected.size(); i += 2) expected[i].Code = after[i].Code;
            return expected;
        }()) << base;
        const auto codes = lineCodes(after);
        ASSERT_EQ(codes.size(), static_cast<size_t>(count)) << "every line start stays one";
        EXPECT_EQ(codes[count - 4], 32767) << base;
        EXPECT_EQ(codes[count - 3], 6) << base;
        EXPECT_EQ(codes[count - 2], 7) << base;
        EXPECT_EQ(codes[count - 1], 8) << base;
    }
}

// Runs STATEMENT in a child with stdout sent to OUT, expecting exit code 1.
#define EXPECT_EXIT_1_WITH_STDOUT(statement, out)     \
    EXPECT_EXIT(                                      \
        {                                             \
            std::freopen((out).c_str(), "w", stdout); \
            statement;                                \
        },                                            \
        testing::ExitedWithCode(1), "")

TEST(GzmprepOpnFil, ReportsTheFileAndEndsWithCode1) {
    ScratchDir dir;
    // The captured output lives in the scratch directory too, so a test that lists the directory
    // afterwards has to expect the name "stdout".
    const std::string out = dir / "stdout";
    EXPECT_EXIT_1_WITH_STDOUT(opn_fil("nowhere.pnt", "rb"), out);
    EXPECT_EQ(readBytes(out),
              "\n Cannot open file \"nowhere.pnt\".\n No such file or directory.\n");

    std::filesystem::create_directory(dir / "coast.pnt");
    // The two modes reach the same message by different routes: "rb" opens the directory and then
    // refuses it by its file type, while "wb" fails in fopen itself.
    for (const char* mode : {"rb", "wb"}) {
        EXPECT_EXIT_1_WITH_STDOUT(opn_fil((dir / "coast.pnt").c_str(), mode), out);
        EXPECT_EQ(readBytes(out),
                  "\n Cannot open file \"" + (dir / "coast.pnt") + "\".\n Is a directory.\n");
    }
    // A FIFO with no writer would block an ordinary open for ever.
    ASSERT_EQ(mkfifo((dir / "lake.pnt").c_str(), 0644), 0);
    // filexist opens without blocking and does not look at the file type, so a FIFO counts as
    // present although opn_fil refuses to read from it.
    EXPECT_EQ(filexist((dir / "lake.pnt").c_str()), 1);
    EXPECT_EXIT_1_WITH_STDOUT(opn_fil((dir / "lake.pnt").c_str(), "rb"), out);
    EXPECT_EQ(readBytes(out),
              "\n Cannot open file \"" + (dir / "lake.pnt") + "\".\n Not a regular file.\n");
}

TEST(GzmprepOpnFil, OpensAndCreates) {
    ScratchDir dir;
    std::fclose(opn_fil((dir / "new.pnt").c_str(), "wb"));
    EXPECT_EQ(filexist((dir / "new.pnt").c_str()), 1);
    EXPECT_EQ(filexist((dir / "old.pnt").c_str()), 0);
}

// seq_points opens its input before it creates the temporary file, so a missing input leaves no
// new file behind.
TEST(GzmprepSeqPoints, MissingFileEndsWithCode1AndCreatesNothing) {
    ScratchDir dir;
    const std::string out = dir / "stdout";
    const std::string name = dir / "state.pnt";
    EXPECT_EXIT_1_WITH_STDOUT(seq_points(name.c_str(), 4), out);
    EXPECT_EQ(readBytes(out),
              "\n Cannot open file \"" + name + "\".\n No such file or directory.\n");
    EXPECT_FALSE(std::filesystem::exists(name));
}

// Global because an atexit handler takes no arguments; allowOneMoreFile fills it before
// registering the handler.
rlimit gSavedFiles;
void restoreFileLimit() { setrlimit(RLIMIT_NOFILE, &gSavedFiles); }

// Leaves room for exactly one more open file, so the point file opens and the
// temporary file cannot.
void allowOneMoreFile() {
    getrlimit(RLIMIT_NOFILE, &gSavedFiles);
    std::atexit(restoreFileLimit);  // the sanitizers' exit checks need files
    // dup returns the lowest free descriptor number, which is closed again at once. The limit
    // bounds descriptor numbers, not a count: if 3 is free, a limit of 4 lets the next open take 3
    // and makes the one after it fail.
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit tight = gSavedFiles;
    tight.rlim_cur = lowestFree + 1;
    setrlimit(RLIMIT_NOFILE, &tight);
}

TEST(GzmprepSeqPoints, NoTemporaryFileEndsWithCode1BeforeTheFileIsTouched) {
    ScratchDir dir;
    const std::string out = dir / "stdout";
    const std::string name = dir / "island.pnt";
    const std::string bytes = toBytes({{50, 1, 1}, {1, 2, 2}});
    writeBytes(name, bytes);
    // The comma expression needs its own parentheses, or the macro would take it as two arguments.
    // The limit is lowered in the child, so the parent can still open files for the checks that
    // follow.
    EXPECT_EXIT_1_WITH_STDOUT((allowOneMoreFile(), seq_points(name.c_str(), 5)), out);
    EXPECT_EQ(readBytes(out),
              "\n Cannot create a temporary file for \"" + name + "\".\n Too many open files.\n");
    EXPECT_EQ(readBytes(name), bytes);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"island.pnt", "stdout"}));
}

}  // namespace
