#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "kernel/file_io.h"
#include "tests/support/scratch_dir.h"
#include "win16/kernel.h"

using testsupport::readText;
using testsupport::ScratchDir;
using testsupport::writeText;

namespace {

int entries(const std::filesystem::path& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                          std::filesystem::directory_iterator()));
}

mode_t permissions(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Files may not grow beyond `limit` bytes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved_;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, handler_);
    }

private:
    struct rlimit saved_ {};
    sighandler_t handler_;
};

TEST(AtomicWrite, ReplacesContentAndKeepsPermissions) {
    ScratchDir dir;
    const std::string path = dir / "gazmor.ini";
    writeText(path, "old content that is longer");
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(kernel::writeFileAtomically(path, "new", 3));
    EXPECT_EQ(readText(path), "new");
    EXPECT_EQ(permissions(path), 0640u);
    EXPECT_EQ(entries(dir.path()), 1);

    const mode_t mask = umask(022);
    ASSERT_TRUE(kernel::writeFileAtomically((dir / "fresh"), "x", 1));
    umask(mask);
    EXPECT_EQ(permissions((dir / "fresh")), 0644u);
}

TEST(AtomicWrite, FailureLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    const std::string path = dir / "gazmor.ini";
    writeText(path, "[Gazmor]\nMapRes=3\n");
    const std::string big(4096, 'x');
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(kernel::writeFileAtomically(path, big.data(), big.size()));
        EXPECT_FALSE(WritePrivateProfileString("Gazmor", "Big", big.c_str(), path.c_str()));
    }
    EXPECT_EQ(readText(path), "[Gazmor]\nMapRes=3\n");
    EXPECT_EQ(entries(dir.path()), 1);
    EXPECT_FALSE(kernel::writeFileAtomically((dir / "missing/dir/file"), "x", 1));
    EXPECT_FALSE(kernel::writeFileAtomically(dir.path().string(), "x", 1));  // a directory
}

TEST(StagedReplace, ContentWrittenBesideReplacesTheTargetAtOnce) {
    ScratchDir dir;
    const std::string path = (dir / "map.gmp");
    writeText(path, "old");
    chmod(path.c_str(), 0640);
    const std::string temp = kernel::createFileBeside(path);
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(std::filesystem::path(temp).parent_path(), dir.path());
    writeText(temp, "new picture");
    EXPECT_EQ(readText(path), "old");  // untouched until the rename
    ASSERT_TRUE(kernel::replaceFile(temp, path));
    EXPECT_EQ(readText(path), "new picture");
    EXPECT_EQ(permissions(path), 0640u);
    EXPECT_EQ(entries(dir.path()), 1);
}

TEST(StagedReplace, ALinkStaysALinkAndItsTargetIsReplaced) {
    ScratchDir dir;
    writeText(dir / "real.gmp", "old");
    ASSERT_EQ(symlink("real.gmp", (dir / "link.gmp").c_str()), 0);
    const std::string temp = kernel::createFileBeside(dir / "link.gmp");
    ASSERT_FALSE(temp.empty());
    writeText(temp, "new");
    ASSERT_TRUE(kernel::replaceFile(temp, dir / "link.gmp"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.gmp"));
    EXPECT_EQ(readText(dir / "real.gmp"), "new");
    EXPECT_EQ(entries(dir.path()), 2);
}

TEST(StagedReplace, FailuresSayWhyAndLeaveNoTemporary) {
    ScratchDir dir;
    errno = 0;
    EXPECT_EQ(kernel::createFileBeside((dir / "gone/map.gmp")), "");
    EXPECT_EQ(errno, ENOENT);

    // A directory in the target's place is not replaced.
    const std::string target = (dir / "maps");
    std::filesystem::create_directory(target);
    const std::string temp = kernel::createFileBeside(target);
    ASSERT_FALSE(temp.empty());
    errno = 0;
    EXPECT_FALSE(kernel::replaceFile(temp, target));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(entries(dir.path()), 1);
}

// What a killed save left in the folder goes at the next save there: the
// temporary files of processes that no longer run, for any file of the
// target's kind; nothing else.
TEST(StagedReplace, LeftoversOfDeadProcessesGoAtTheNextReplacement) {
    ScratchDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), alive = std::to_string(getppid());
    const std::string mine = std::to_string(getpid());
    struct Case {
        std::string name;
        bool kept;
    };
    const std::vector<Case> cases{
        {"map.gmp.tmp" + dead + "-Ab12Cd", false},   // a killed save of this map
        {"asia.gmp.tmp" + dead + "-x9Y8z7", false},  // of another map
        {"map.gmp.tmp" + dead + "-3", false},        // named just before its rename
        {"map.gmp.tmp" + dead + "-Ab12Cd.tmp" + dead + "-0", false},  // its own temporary file
        {"my.tmpfile.gmp.tmp" + dead + "-Ab12Cd", false},
        {"map.gmp.tmp" + alive + "-Ab12Cd", true},  // being written
        {"map.gmp.tmp" + mine + "-Ab12Cd", true},
        {"notes.txt.tmp" + dead + "-Ab12Cd", true},  // another kind of file
        {".gmp.tmp" + dead + "-Ab12Cd", true},
        {"map.gmp.Ab12Cd", true},  // no process named: perhaps the user's
        {"map.gmp.tmp-Ab12Cd", true},
        {"map.gmp.tmp+" + dead + "-Ab12Cd", true},
        {"map.gmp", true},
    };
    for (const Case& c : cases) writeText(dir / c.name, "x");
    const std::string temp = kernel::createFileBeside(dir / "map.gmp");
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(
        std::filesystem::path(temp).filename().string().starts_with("map.gmp.tmp" + mine + "-"));
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), c.kept) << c.name;
    std::filesystem::remove(temp);
}

}  // namespace
