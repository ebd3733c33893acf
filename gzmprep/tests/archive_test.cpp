// Archive mode: gzmprep unpacks the two data archives itself, and keeps any
// archive that is not one of ours or not whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/archive/archive_format.h"
#include "gzmprep/tests/tool_run.h"

namespace {

using namespace gzmprep_test;

// The program part of an archive is never run: were it run, it would leave
// a file named "ran".
const std::string kStub = "#!/bin/sh\n: > ran\n";

// Joins the stub and the packed entries as one file. packEntries is given the stub's length
// because the packed part starts that many bytes into the file.
std::string archiveOf(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<gzmarchive::Entry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, {bytes.begin(), bytes.end()}});
    const gzmarchive::Bytes tail = gzmarchive::packEntries(entries, kStub.size());
    return kStub + std::string(tail.begin(), tail.end());
}

// Built during static initialization from kStub, which therefore has to stay defined above. The
// empty island.pnt checks that an entry without bytes still becomes a file.
const std::string kFirst =
    archiveOf({{"coast.pnt", "coast bytes"}, {"island.pnt", ""}, {"lake.pnt", "lake"}});
// An archive as the build makes them, behind a real program.
const std::string kProgramArchive = [] {
    // The tool under test doubles as the program. One case below cuts 40 bytes off the end, more
    // than the 32 of a trailer, and still expects a truncated archive, while the bare binary has
    // to be reported as a program.
    const std::string program = readBytes(GZMPREP_PATH);
    const gzmarchive::Bytes tail = gzmarchive::packEntries({{"coast.pnt", {1, 2, 3}}}, program.size());
    return program + std::string(tail.begin(), tail.end());
}();
const std::string kSecond =
    archiveOf({{"river.pnt", "river"}, {"country.pnt", "country"}, {"state.pnt", "state"}});

// The six files of kFirst and kSecond together; a change to either archive has to be made here
// too.
const Files kUnpacked = {{"coast.pnt", "coast bytes"}, {"island.pnt", ""},
                         {"lake.pnt", "lake"},         {"river.pnt", "river"},
                         {"country.pnt", "country"},   {"state.pnt", "state"}};

void placeArchives(const ScratchDir& dir, const std::string& first, const std::string& second) {
    writeBytes(dir / "gzmdata1.$$$", first);
    writeBytes(dir / "gzmdata2.$$$", second);
}

TEST(GzmprepArchive, UnpacksBothArchivesWithoutRunningThemAndDeletesThem) {
    ScratchDir dir;
    placeArchives(dir, kFirst, kSecond);
    // The second archive holds this name as well, so the run has to replace the older bytes.
    writeBytes(dir / "river.pnt", "an older river file");
    const ToolRun run = runTool(dir.path(), "yyyy");  // never asked for
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kUnpacking + kComplete);
    // The whole directory is compared, so an archive left behind or the stub's file "ran" would
    // fail this too.
    EXPECT_EQ(filesIn(dir.path()), (Files{{"coast.pnt", "coast bytes"},
                                          {"island.pnt", ""},
                                          {"lake.pnt", "lake"},
                                          {"river.pnt", "river"},
                                          {"country.pnt", "country"},
                                          {"state.pnt", "state"}}));
}

// One unusable first archive and the reason the tool has to print for it. In the member first,
// "<dir>" and "<fifo>" are no file contents but tell the loop to make a directory or a FIFO; an
// empty string makes an empty file.
struct BadArchive {
    const char* what;
    std::string first;  // the bytes of gzmdata1.$$$; empty name: a directory
    std::string cause;
};

TEST(GzmprepArchive, AnArchiveThatIsNotOneOfOursOrNotWholeIsKept) {
    // The cuts below are measured against the 18 bytes of kStub and the 32 of the trailer.
    // Dropping the last 7 bytes spoils the trailer, and dropping 24 leaves just its first 8. "cut
    // in the middle" keeps 10 bytes after the stub and the full trailer, so the trailer is found
    // but its length no longer fits.
    std::string flipped = kFirst;
    // Changes one bit of byte 38, past the stub, and leaves the size alone, so that the checksum
    // has to catch it.
    flipped[kStub.size() + 20] ^= 0x01;
    // clang-format off
    const BadArchive cases[] = {
        {"truncated", kFirst.substr(0, kFirst.size() - 7), "No data found (archive truncated?)"},
        {"cut in the middle", kFirst.substr(0, kStub.size() + 10) + kFirst.substr(kFirst.size() - 32),
         "Data has the wrong length (archive truncated?)"},
        {"flipped byte", flipped, "Data is damaged (checksum mismatch)"},
        {"empty", "", "No data found (file too short)"},
        {"cut in its trailer", kFirst.substr(0, kFirst.size() - 24), "No data found (archive truncated?)"},
        {"a shell script", "#!/bin/sh\n: > ran\n: > coast.pnt\n", "It is a script, not a data archive"},
        {"a program", readBytes(GZMPREP_PATH), "It is a program, not a data archive"},
        {"a program cut short", kProgramArchive.substr(0, kProgramArchive.size() - 40),
         "No data found (archive truncated?)"},
        {"text", std::string(200, 'x'), "It is not a data archive"},
        {"a few bytes", "abc", "No data found (file too short)"},
        {"a file that is no point file", archiveOf({{"coast.pnt", "c"}, {"gazmor.ini", "[Gazmor]"}}),
         "It holds \"gazmor.ini\", which is not a point file"},
        {"a directory", "<dir>", "Not a regular file"},
        {"a FIFO", "<fifo>", "Not a regular file"},
    };
    // clang-format on
    for (const auto& c : cases) {
        ScratchDir dir;
        if (c.first == "<dir>")
            fs::create_directory(dir / "gzmdata1.$$$");
        else if (c.first == "<fifo>")
            ASSERT_EQ(mkfifo((dir / "gzmdata1.$$$").c_str(), 0644), 0);
        else
            writeBytes(dir / "gzmdata1.$$$", c.first);
        writeBytes(dir / "gzmdata2.$$$", kSecond);
        // The good second archive holds a different state.pnt. Were it unpacked although the first
        // is bad, this file would change and the comparison with the earlier contents would fail.
        writeBytes(dir / "state.pnt", "state of before");
        const Files before = filesIn(dir.path());
        const ToolRun run = runTool(dir.path(), "yyyy");
        EXPECT_EQ(run.code, 1) << c.what;
        EXPECT_EQ(run.out, kUnpacking + "\n Cannot unpack file \"gzmdata1.$$$\".\n " + c.cause +
                               "; the archives are kept.\n")
            << c.what;
        EXPECT_EQ(filesIn(dir.path()), before) << c.what << ": nothing written, nothing run";
    }
}

TEST(GzmprepArchive, ASecondArchiveThatFailsKeepsBothAndWritesNothing) {
    ScratchDir dir;
    // The first archive is whole, so this passes only if the second is checked before any file of
    // the first is written.
    placeArchives(dir, kFirst, kSecond.substr(0, kSecond.size() - 5));
    const Files before = filesIn(dir.path());
    const ToolRun run = runTool(dir.path(), "");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out,
              kUnpacking +
                  "\n Cannot unpack file \"gzmdata2.$$$\".\n No data found (archive truncated?); "
                  "the archives are kept.\n");
    EXPECT_EQ(filesIn(dir.path()), before);
}

TEST(GzmprepArchive, AFileThatCannotBeReplacedKeepsTheArchivesAndTheOldSet) {
    ScratchDir dir;
    placeArchives(dir, kFirst, kSecond);
    writeBytes(dir / "coast.pnt", "old coast");
    // A directory in place of lake.pnt cannot be replaced by a file. Since coast.pnt comes before
    // it in the archive and could be replaced, its old bytes show whether the run changed part of
    // the set before it failed.
    fs::create_directories(dir.path() / "lake.pnt" / "inside");
    const Files before = filesIn(dir.path());
    const ToolRun run = runTool(dir.path(), "");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, kUnpacking + "\n Cannot write file \"lake.pnt\".\n Is a directory.\n");
    EXPECT_EQ(filesIn(dir.path()), before) << "no file of the set is replaced";
    // With the obstacle gone, the same archives have to unpack with no other repair.
    fs::remove_all(dir.path() / "lake.pnt");
    EXPECT_EQ(runTool(dir.path(), "").code, 0) << "a rerun finds the archives";
    EXPECT_EQ(filesIn(dir.path()), kUnpacked);
}

// A sparse file of SIZE bytes that ends with TAIL.
void writeSparse(const fs::path& path, uint64_t size, const std::string& tail) {
    writeBytes(path.string(), "");
    // Growing the file by resizing writes no data, so the gap need not take up disk space where
    // the file system supports holes. The tail's length is taken off first to make the total
    // exactly SIZE.
    fs::resize_file(path, size - tail.size());
    // Append mode is needed here, as a plain output stream would cut the file back to nothing. The
    // temporary stream closes at the end of the statement, so the tail is written before the tool
    // starts.
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
}

std::string trailerClaiming(uint64_t offset, uint64_t length) {
    std::string t = "GZMDATA1";
    // Each number takes 8 bytes, lowest first: 3 GB less 32 is 0xBFFFFFE0 and becomes E0 FF FF BF
    // 00 00 00 00. With the 8 bytes of the mark and the 8 zero bytes the trailer is 32 long.
    for (uint64_t v : {offset, length})
        for (int i = 0; i < 8; ++i) t += static_cast<char>(v >> (8 * i));
    return t + std::string(8, '\0');  // CRC and count
}

// An archive far larger than any data is refused from its trailer and its
// size alone: the run stays within a memory limit that reading it would pass.
TEST(GzmprepArchive, AHugeArchiveIsRefusedBeforeItIsRead) {
    // This is 3221225472 bytes. In the first case the trailer describes a short stretch of data
    // starting at byte 18, which cannot fit such a file. In the second, offset 0, length kHuge -
    // 32 and the 32 trailer bytes add up to the file's exact size, so the length is consistent and
    // the refusal has to come from the size limit.
    constexpr uint64_t kHuge = uint64_t{3} << 30;
    const struct {
        const char* what;
        std::string tail;
        std::string cause;
    } cases[] = {
        {"an archive behind 3 GB", kFirst, "Data has the wrong length (archive truncated?)"},
        {"3 GB its trailer claims", trailerClaiming(0, kHuge - 32),
         "Data is too large for a data archive"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        writeSparse(dir.path() / "gzmdata1.$$$", kHuge, c.tail);
        writeBytes(dir / "gzmdata2.$$$", kSecond);
        const testsupport::ChildRun run = testsupport::runChild(dir.path(), [] {
#ifndef __SANITIZE_ADDRESS__  // its shadow memory needs the whole address space
            // Limits the address space to 1 GB, a third of the archive's size. The limit is set in
            // the child, where it outlasts the exec, and so does not bind the test program itself.
            const rlimit limit{uint64_t{1} << 30, uint64_t{1} << 30};
            setrlimit(RLIMIT_AS, &limit);
#endif
            // Returns only if the tool cannot be started; the 127 then differs from the expected
            // status 1 and fails the test.
            execl(GZMPREP_PATH, "gzmprep", nullptr);
            return 127;
        });
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.out, kUnpacking + "\n Cannot unpack file \"gzmdata1.$$$\".\n " + c.cause +
                               "; the archives are kept.\n")
            << c.what;
    }
}


// One archive left beside the six unpacked files, with what the next run has to make of it.
struct LeftCase {
    const char* what;
    const char* archive;
    std::string bytes;
    bool finished;  // else processing mode takes the run
    // A file to remove from the unpacked set before the run, or null for none. Removing coast.pnt,
    // which the second archive does not hold, shows that matching its own three files is not
    // enough: the other files have to be there too.
    const char* missing = nullptr;
};

// A run stopped between deleting the two archives leaves one of them. The
// next finishes that run when the archive's files are the ones in place,
// and else takes processing mode as for any lone archive.
TEST(GzmprepArchive, ALoneArchiveWhoseFilesAreInPlaceIsDeletedWithoutAQuestion) {
    // clang-format off
    const LeftCase cases[] = {
        {"the second left", "gzmdata2.$$$", kSecond, true},
        {"the first left", "gzmdata1.$$$", kFirst, true},
        {"its files differ", "gzmdata2.$$$",
         archiveOf({{"river.pnt", "river"}, {"country.pnt", "country"}, {"state.pnt", "new"}}), false},
        {"a file it does not hold is missing", "gzmdata2.$$$", kSecond, false, "coast.pnt"},
        {"not an archive", "gzmdata2.$$$", kStub, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        ScratchDir dir;
        for (const auto& [name, bytes] : kUnpacked) writeBytes(dir / name, bytes);
        writeBytes(dir / c.archive, c.bytes);
        if (c.missing) fs::remove(dir / c.missing);
        // The "n" declines the question that processing mode asks, which still ends with code 0.
        // The code alone thus cannot tell the two outcomes apart, and the output has to.
        const ToolRun run = runTool(dir.path(), "n");
        EXPECT_EQ(run.code, 0) << c.what;
        if (c.finished) {
            EXPECT_EQ(run.out, kUnpacking + kComplete) << c.what;
            EXPECT_EQ(filesIn(dir.path()), kUnpacked) << c.what;
        } else {
            EXPECT_TRUE(run.out.starts_with("This program will modify")) << c.what;
            // Declining has to leave the lone archive byte for byte as it was.
            EXPECT_EQ(readBytes(dir / c.archive), c.bytes) << c.what;
        }
    }
}

}  // namespace
