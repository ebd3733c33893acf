// Runs the two built archives as the preparation tool does.
#include <gtest/gtest.h>

#include "data/tests/run_program.h"
#include "tests/support/file_faults.h"

namespace {

namespace fs = std::filesystem;
using namespace gzmdata_test;

// The build passes this directory in as a macro; it holds the archives and, under pnt, the files
// they were made from.
const fs::path kDataDir = GZMDATA_DIR;

struct ArchiveCase {
    const char* archive;
    std::set<std::string> files;
};
// clang-format off
const ArchiveCase kArchives[] = {
    {"gzmdata1.$$$", {"coast.pnt", "island.pnt", "lake.pnt"}},
    {"gzmdata2.$$$", {"country.pnt", "river.pnt", "state.pnt"}},
};
// clang-format on

// Copies the archive into an empty directory under the name the tool gives it.
fs::path placeArchive(const ScratchDir& dir, const char* archive, const std::string& bytes) {
    // The program runs in a directory of its own, so that stderr.txt, one level up, stays out of
    // the listings the tests compare.
    fs::create_directories(dir.path() / "run");
    // The first eight characters drop the odd extension: "gzmdata1.$$$" becomes "gzmdata1.exe".
    const fs::path exe = dir.path() / "run" / (std::string(archive).substr(0, 8) + ".exe");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the program is started.
    std::ofstream(exe, std::ios::binary) << bytes;
    fs::permissions(exe, fs::perms::owner_all);
    return exe;
}

TEST(GzmdataArchives, UnpackTheBuiltPointFilesByteForByte) {
    for (const auto& a : kArchives) {
        ScratchDir dir;
        const fs::path exe = placeArchive(dir, a.archive, readText(kDataDir / a.archive));
        EXPECT_EQ(runIn(exe.parent_path(), exe.string(), {}, dir.path() / "stderr.txt"), 0)
            << readText(dir.path() / "stderr.txt");
        // The program itself stays in the directory, so it belongs to the expected names; any
        // extra file fails the comparison.
        std::set<std::string> expected = a.files;
        expected.insert(exe.filename().string());
        EXPECT_EQ(namesIn(exe.parent_path()), expected);
        for (const auto& f : a.files) {
            const std::string built = readText(kDataDir / "pnt" / f);
            // Without this, two empty files would compare equal and pass.
            EXPECT_FALSE(built.empty()) << f;
            // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
            EXPECT_TRUE(readText(exe.parent_path() / f) == built) << f << " differs";
        }
    }
}

TEST(GzmdataArchives, DamagedArchiveWritesNothingAndFails) {
    const std::string good = readText(kDataDir / kArchives[0].archive);
    // Keeps the subtractions from the size below from wrapping around.
    ASSERT_GT(good.size(), 100000u);
    std::string flipped = good;
    flipped[good.size() - 50000] ^= 0x01;  // well inside the packed files
    const struct {
        const char* what;
        std::string bytes;
        // clang-format off
    } cases[] = {
        {"flipped payload byte", flipped},
        {"truncated", good.substr(0, good.size() - 1000)},
        {"trailer cut off", good.substr(0, good.size() - 10)},
    };
    // clang-format on
    for (const auto& c : cases) {
        ScratchDir dir;
        const fs::path exe = placeArchive(dir, kArchives[0].archive, c.bytes);
        EXPECT_EQ(runIn(exe.parent_path(), exe.string(), {}, dir.path() / "stderr.txt"), 1)
            << c.what;
        // Finding the program alone shows that the damage was noticed before the first file was
        // created, not halfway through.
        EXPECT_EQ(namesIn(exe.parent_path()), std::set<std::string>{exe.filename().string()})
            << c.what;
        const std::string message = readText(dir.path() / "stderr.txt");
        EXPECT_NE(message.find("nothing was written"), std::string::npos)
            << c.what << ": " << message;
    }
}

TEST(GzmdataArchives, ExistingFilesAreReplacedWhole) {
    ScratchDir dir;
    const fs::path exe =
        placeArchive(dir, kArchives[1].archive, readText(kDataDir / kArchives[1].archive));
    // The old content differs from the packed file, so leaving it in place or appending to it
    // would fail the comparison.
    std::ofstream(exe.parent_path() / "river.pnt") << "old";
    EXPECT_EQ(runIn(exe.parent_path(), exe.string(), {}, dir.path() / "stderr.txt"), 0);
    EXPECT_TRUE(readText(exe.parent_path() / "river.pnt") ==
                readText(kDataDir / "pnt" / "river.pnt"));
}

// A disk that fills up while the files are unpacked: the run names the file
// it could not write and why, the file of that name is as it was, and no
// hidden staged file is left behind.
TEST(GzmdataArchives, AFullDiskNamesTheFileAndLeavesNothingStaged) {
    const std::string archive = readText(kDataDir / kArchives[0].archive);
    const size_t coastSize = readText(kDataDir / "pnt" / "coast.pnt").size();
    const size_t islandSize = readText(kDataDir / "pnt" / "island.pnt").size();
    // Room for the archive and coast.pnt, and for half of island.pnt after it.
    testsupport::SmallDisk disk(archive.size() + coastSize + islandSize / 2);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs (" << disk.error() << ")";
    const fs::path exe = disk.path() / "gzmdata1.exe";
    std::ofstream(exe, std::ios::binary) << archive;
    fs::permissions(exe, fs::perms::owner_all);
    std::ofstream(disk.path() / "island.pnt") << "old";
    ScratchDir logs;
    EXPECT_EQ(runIn(disk.path(), exe.string(), {}, logs.path() / "stderr.txt"), 1);
    EXPECT_EQ(readText(logs.path() / "stderr.txt"),
              "gzmdata: cannot write \"island.pnt\": No space left on device\n");
    EXPECT_EQ(readText(disk.path() / "island.pnt"), "old");
    EXPECT_EQ(namesIn(disk.path()),
              (std::set<std::string>{"gzmdata1.exe", "coast.pnt", "island.pnt"}));
}

}  // namespace
