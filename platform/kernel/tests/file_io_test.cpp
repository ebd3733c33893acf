#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "kernel/file_io.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_dir.h"
#include "win16/kernel.h"

using testsupport::FileSizeLimit;
using testsupport::readText;
using testsupport::ScratchDir;
using testsupport::writeText;

namespace {

int entries(const std::filesystem::path& dir) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                          std::filesystem::directory_iterator()));
}

// The mask drops the file type bits, so the result compares with a plain octal mode such as 0640.
// stat follows symbolic links.
mode_t permissions(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Both ways of replacing a file: at once from memory, and in steps through
// a file beside it. The content is replaced, an existing file keeps its
// permission bits, a new one gets 0666 less the umask, and nothing else is
// left in the folder.
TEST(AtomicWrite, BothWaysReplaceContentAndKeepPermissions) {
    const struct {
        const char* way;
        bool (*write)(const std::string& path, const std::string& content);
    } ways[] = {
        {"at once",
         [](const std::string& path, const std::string& content) {
             return kernel::writeFileAtomically(path, content.data(), content.size());
         }},
        {"in steps",
         [](const std::string& path, const std::string& content) {
             const std::string temp = kernel::createFileBeside(path);
             if (temp.empty() || std::filesystem::path(temp).parent_path() !=
                                     std::filesystem::path(path).parent_path())
                 return false;
             writeText(temp, content);
             return readText(path) != content && kernel::replaceFile(temp, path);
         }},
    };
    for (const auto& w : ways) {
        ScratchDir dir;
        const std::string path = dir / "map.gmp";
        writeText(path, "old content that is longer");
        chmod(path.c_str(), 0640);
        ASSERT_TRUE(w.write(path, "new")) << w.way;
        EXPECT_EQ(readText(path), "new") << w.way;
        EXPECT_EQ(permissions(path), 0640u) << w.way;
        EXPECT_EQ(entries(dir.path()), 1) << w.way;

        const mode_t mask = umask(022);
        ASSERT_TRUE(w.write(dir / "fresh", "x")) << w.way;
        umask(mask);
        EXPECT_EQ(permissions(dir / "fresh"), 0644u) << w.way;
        EXPECT_EQ(entries(dir.path()), 2) << w.way;
    }
}

TEST(AtomicWrite, FailureLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    const std::string path = dir / "gazmor.ini";
    writeText(path, "[Gazmor]\nMapRes=3\n");
    // 4096 bytes are well over the limit of 100, so the new content cannot be written whole.
    const std::string big(4096, 'x');
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(kernel::writeFileAtomically(path, big.data(), big.size()));
        // The profile writer ends in writeFileAtomically too; when that fails it restores its
        // document in memory and returns FALSE.
        EXPECT_FALSE(WritePrivateProfileString("Gazmor", "Big", big.c_str(), path.c_str()));
    }
    EXPECT_EQ(readText(path), "[Gazmor]\nMapRes=3\n");
    EXPECT_EQ(entries(dir.path()), 1);
    EXPECT_FALSE(kernel::writeFileAtomically((dir / "missing/dir/file"), "x", 1));
    EXPECT_FALSE(kernel::writeFileAtomically(dir.path().string(), "x", 1));  // a directory
}

TEST(StagedReplace, ALinkStaysALinkAndItsTargetIsReplaced) {
    ScratchDir dir;
    writeText(dir / "real.gmp", "old");
    // The link's text is relative, so it has to be resolved from the link's directory.
    ASSERT_EQ(symlink("real.gmp", (dir / "link.gmp").c_str()), 0);
    const std::string temp = kernel::createFileBeside(dir / "link.gmp");
    ASSERT_FALSE(temp.empty());
    writeText(temp, "new");
    ASSERT_TRUE(kernel::replaceFile(temp, dir / "link.gmp"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.gmp"));
    EXPECT_EQ(readText(dir / "real.gmp"), "new");
    // The link and its target make two; a third entry would be a temporary.
    EXPECT_EQ(entries(dir.path()), 2);
}

TEST(StagedReplace, FailuresSayWhyAndLeaveNoTemporary) {
    ScratchDir dir;
    // Cleared so that the value checked below comes from this call.
    errno = 0;
    EXPECT_EQ(kernel::createFileBeside((dir / "gone/map.gmp")), "");
    EXPECT_EQ(errno, ENOENT);

    // A directory in the target's place is not replaced.
    const std::string target = (dir / "maps");
    std::filesystem::create_directory(target);
    // Naming a file beside a directory succeeds; the refusal comes only from replaceFile, which
    // also removes the temporary.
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
