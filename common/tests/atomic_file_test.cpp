#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "tests/support/file_faults.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FileSizeLimit;
using testsupport::readText;
using testsupport::ScratchDir;
using testsupport::SmallDisk;
using testsupport::writeText;

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

mode_t permissions(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Runs with the umask set to `mask`.
class Umask {
public:
    explicit Umask(mode_t mask) : saved_(umask(mask)) {}
    ~Umask() { umask(saved_); }

private:
    mode_t saved_;
};

// Writes that succeed: the content, the permission bits the file ends with
// (0666 less the umask 027 unless an existing file's are kept) and nothing
// else left in the folder, named or unnamed while written.
TEST(AtomicFile, WritesAndReplacesWithTheModeOfItsRule) {
    struct Case {
        const char* what;
        std::optional<mode_t> existing;  // the target's bits before, if there is one
        bool keepMode;
        bool unnamed;
        mode_t expected;
    };
    const Case cases[] = {
        {"a new file", std::nullopt, false, false, 0640},
        {"a new file, unnamed while written", std::nullopt, true, true, 0640},
        {"a replaced file that keeps its bits", 0604, true, false, 0604},
        {"the same, unnamed while written", 0604, true, true, 0604},
        {"a replaced file given new bits", 0604, false, false, 0640},
        {"an executable replaced by an archive", 0755, false, true, 0640},
    };
    const Umask mask(027);
    for (const Case& c : cases) {
        ScratchDir dir;
        const std::string target = dir / "coast.pnt";
        if (c.existing) {
            writeText(target, "the old content, longer than the new");
            chmod(target.c_str(), *c.existing);
        }
        const std::string content(70000, 'n');
        const common::WriteResult result = common::writeAtomically(
            target, content.data(), content.size(),
            {.prefix = target + ".part-", .keepMode = c.keepMode, .unnamed = c.unnamed});
        EXPECT_EQ(result, common::WriteResult::Written) << c.what;
        EXPECT_EQ(readText(target), content) << c.what;
        EXPECT_EQ(permissions(target), c.expected) << c.what;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"coast.pnt"}) << c.what;
    }
}

// Writes that fail: which step failed, errno, the old file byte for byte
// and no staged file left, whether it had a name yet or not.
TEST(AtomicFile, FailuresLeaveTheOldFileAndNothingBeside) {
    constexpr auto kNotStaged = common::WriteResult::NotStaged;
    constexpr auto kNotWritten = common::WriteResult::NotWritten;
    SmallDisk disk(64 * 1024);
    struct Case {
        const char* what;
        std::string name;  // in the folder, which holds "map.gmp"
        size_t size;
        bool onFullDisk;
        common::WriteResult named, unnamed;  // the result either way
        int error;
    };
    const Case cases[] = {
        {"a full disk", "map.gmp", 200000, true, kNotWritten, kNotWritten, ENOSPC},
        {"a write past the file size limit", "map.gmp", 200000, false, kNotWritten, kNotWritten,
         EFBIG},
        {"a name in a missing folder", "gone/map.gmp", 10, false, kNotStaged, kNotStaged, ENOENT},
        // The target's name is allowed, its staged name is not: an unnamed
        // file is made and written, and fails only when it is named.
        {"a name too long", std::string(250, 'm'), 10, false, kNotStaged, kNotWritten, ENAMETOOLONG},
        {"a folder in the target's place", "maps", 10, false, kNotWritten, kNotWritten, EISDIR},
    };
    for (const Case& c : cases) {
        // Mounting needs root; the file size limit stands in for a full disk.
        if (c.onFullDisk && !disk.mounted()) continue;
        for (const bool unnamed : {false, true}) {
            const std::string what = std::string(c.what) + (unnamed ? ", unnamed" : ", named");
            ScratchDir scratch;
            const fs::path dir = c.onFullDisk ? disk.path() : scratch.path();
            if (c.onFullDisk) disk.clear();
            fs::create_directory(dir / "maps");
            writeText(dir / "map.gmp", "the old map");
            const std::set<std::string> before = namesIn(dir);
            const std::string content(c.size, 'x');
            const std::string target = (dir / c.name).string();
            std::optional<FileSizeLimit> limit;
            if (c.error == EFBIG) limit.emplace(4096);
            errno = 0;
            const common::WriteResult result = common::writeAtomically(
                target, content.data(), content.size(),
                {.prefix = target + ".tmp-", .keepMode = true, .unnamed = unnamed});
            const int error = errno;
            limit.reset();
            EXPECT_EQ(result, unnamed ? c.unnamed : c.named) << what;
            EXPECT_EQ(error, c.error) << what << ": " << std::strerror(error);
            EXPECT_EQ(readText(dir / "map.gmp"), "the old map") << what;
            EXPECT_EQ(namesIn(dir), before) << what;
            EXPECT_TRUE(fs::is_empty(dir / "maps")) << what;
        }
    }
}

// A staged file written in steps by its caller: named at once beside the
// target, untouched target until the commit; a discarded one goes.
TEST(AtomicFile, AStagedFileIsTheTargetOnlyOnceCommitted) {
    ScratchDir dir;
    const std::string target = dir / "journal";
    writeText(target, "old");
    common::StagedFile staged = common::createStaged(target + ".tmp-");
    ASSERT_GE(staged.fd, 0);
    EXPECT_TRUE(fs::path(staged.name).filename().string().starts_with("journal.tmp-"));
    EXPECT_EQ(fs::path(staged.name).filename().string().size(),
              std::string("journal.tmp-").size() + 6);
    ASSERT_TRUE(common::writeAll(staged.fd, "new", 3));
    EXPECT_EQ(readText(target), "old");
    ASSERT_TRUE(common::commitStaged(staged, target));
    EXPECT_EQ(readText(target), "new");
    EXPECT_EQ(staged.fd, -1);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"journal"});

    // An unnamed one gets the prefix and the first free number only at the
    // commit; a file of that name is not touched.
    writeText(target + ".tmp-0", "someone else's");
    common::StagedFile unnamed = common::createUnnamedStaged(target + ".tmp-");
    ASSERT_GE(unnamed.fd, 0);
    if (unnamed.name.empty()) {
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"journal", "journal.tmp-0"}));
    }
    ASSERT_TRUE(common::writeAll(unnamed.fd, "newer", 5));
    ASSERT_TRUE(common::commitStaged(unnamed, target));
    EXPECT_EQ(readText(target), "newer");
    EXPECT_EQ(readText(target + ".tmp-0"), "someone else's");
    fs::remove(target + ".tmp-0");

    common::StagedFile dropped = common::createStaged(target + ".tmp-");
    ASSERT_GE(dropped.fd, 0);
    errno = EXDEV;
    common::discardStaged(dropped);
    EXPECT_EQ(errno, EXDEV);
    EXPECT_EQ(dropped.fd, -1);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"journal"});
}

TEST(AtomicFile, TheFolderOfAName) {
    EXPECT_EQ(common::folderOf("coast.pnt"), ".");
    EXPECT_EQ(common::folderOf("/coast.pnt"), "/");
    EXPECT_EQ(common::folderOf("maps/asia.gmp"), "maps");
    EXPECT_EQ(common::folderOf("/home/me/maps/asia.gmp"), "/home/me/maps");
}

}  // namespace
