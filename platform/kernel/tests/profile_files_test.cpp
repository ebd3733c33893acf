// Profiles on a real file system: bad files in their place, files changed
// by another program, symbolic links, and writes collected into one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "kernel/file_io.h"
#include "kernel/profile_batch.h"
#include "tests/support/scratch_dir.h"
#include "win16/kernel.h"

using testsupport::readText;
using testsupport::writeText;

namespace {

namespace fs = std::filesystem;

class ProfileFilesTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        fs::create_directories(dir());
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    fs::path dir() const { return home.path() / "gazmor"; }
    std::string path(const char* name) const { return (dir() / name).string(); }
    std::string value(LPCSTR key, LPCSTR file = "gazmor.ini", LPCSTR section = "Gazmor") {
        char buffer[32];
        GetPrivateProfileString(section, key, "default", buffer, sizeof buffer, file);
        return buffer;
    }
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir())) ++n;
        return n;
    }

    testsupport::ScratchDir home;
};

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// clang-format off
const BadFile badFiles[] = {
    {"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"Directory", [](const std::string& p) { fs::create_directory(p); }},
    {"Device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
    {"EndlessDevice", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"LinkLoop",
     [](const std::string& p) {
         fs::create_symlink(p + ".b", p);
         fs::create_symlink(p, p + ".b");
     }},
    {"LargerThanAMegabyte",
     [](const std::string& p) {
         writeText(p, "[Gazmor]\nMapRes=1\n" + std::string(1 << 20, ';') + "\n");
     }},
};
// clang-format on

// Neither read (it is missing, defaults apply) nor replaced by a write; a
// FIFO with no writer would block an ordinary open for ever.
TEST_F(ProfileFilesTest, BadFilesAreReadAsMissingAndNeverReplaced) {
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.name);
        for (const char* file : {"gazmor.ini", "win.ini"}) {
            const std::string p = path(file);
            bad.make(p);
            const auto type = fs::symlink_status(p).type();
            const bool system = std::strcmp(file, "win.ini") == 0;
            char buffer[16];
            if (system) {
                GetProfileString("Gazmor", "MapRes", "3", buffer, sizeof buffer);
            } else {
                GetPrivateProfileString("Gazmor", "MapRes", "3", buffer, sizeof buffer, file);
            }
            EXPECT_STREQ(buffer, "3");
            EXPECT_EQ(GetPrivateProfileInt("Gazmor", "MapRes", 3, file), 3u);
            EXPECT_FALSE(system ? WriteProfileString("Gazmor", "MapRes", "2")
                                : WritePrivateProfileString("Gazmor", "MapRes", "2", file));
            EXPECT_EQ(fs::symlink_status(p).type(), type);
            fs::remove_all(p);
            fs::remove_all(p + ".b");
        }
    }
}

TEST_F(ProfileFilesTest, AChangeByAnotherProgramIsSeenAtTheNextRead) {
    writeText(path("gazmor.ini"), "[Gazmor]\nMapRes=1\nmapres=5\n");
    EXPECT_EQ(value("MapRes"), "1");  // the first of two keys that differ in case
    writeText(path("gazmor.ini"), "[gazmor]\nMapRes=4\n");
    EXPECT_EQ(value("MAPRES"), "4");
    fs::remove(path("gazmor.ini"));
    EXPECT_EQ(value("MapRes"), "default");
}

TEST_F(ProfileFilesTest, ALinkedProfileIsUpdatedAtItsTarget) {
    const std::string target = home / "kept.ini";
    writeText(target, "[Gazmor]\nMapRes=1\n");
    fs::create_symlink(target, path("gazmor.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Gazmor", "MapRes", "2", "gazmor.ini"));
    EXPECT_TRUE(fs::is_symlink(path("gazmor.ini")));
    EXPECT_EQ(readText(target), "[Gazmor]\nMapRes=2\n");
    EXPECT_EQ(entries(), 1);
}

TEST_F(ProfileFilesTest, ABatchWritesTheFileOnceAtItsEnd) {
    writeText(path("gazmor.ini"), "[Gazmor]\nMapRes=1\n");
    {
        kernel::ProfileBatch batch("gazmor.ini");
        EXPECT_TRUE(WritePrivateProfileString("Gazmor", "MapRes", "2", "gazmor.ini"));
        EXPECT_TRUE(WritePrivateProfileString("Gazmor", "GridLat", "10", "gazmor.ini"));
        EXPECT_EQ(readText(path("gazmor.ini")), "[Gazmor]\nMapRes=1\n");
        EXPECT_EQ(value("GridLat"), "10");  // the program sees its own writes
    }
    EXPECT_EQ(readText(path("gazmor.ini")), "[Gazmor]\nMapRes=2\nGridLat=10\n");
    EXPECT_EQ(entries(), 1);
}

TEST_F(ProfileFilesTest, ABatchReadsTheFileOnceAndTheNextReadSeesAChange) {
    writeText(path("gazmor.ini"), "[Gazmor]\nMapRes=1\n");
    {
        kernel::ProfileBatch batch("gazmor.ini");
        EXPECT_EQ(value("MapRes"), "1");
        writeText(path("gazmor.ini"), "[Gazmor]\nMapRes=22\n");  // another size: a new version
        EXPECT_EQ(value("MapRes"), "1");
    }
    EXPECT_EQ(value("MapRes"), "22");
    EXPECT_EQ(readText(path("gazmor.ini")), "[Gazmor]\nMapRes=22\n");  // nothing to write
}

TEST_F(ProfileFilesTest, AFailedBatchLeavesTheFileAndDropsItsChanges) {
    // The profile's directory cannot be made: a file stands in its way.
    const std::string blocked = (home / "blocked") + "/gazmor.ini";
    writeText((home / "blocked"), "");
    kernel::ProfileBatch batch(blocked.c_str());
    EXPECT_TRUE(WritePrivateProfileString("Gazmor", "MapRes", "2", blocked.c_str()));
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(value("MapRes", blocked.c_str()), "default");
}

// A batch kept for the run: reads see its changes although the file could
// not be written, and a later write that succeeds stores them with its own.
TEST_F(ProfileFilesTest, AFailedBatchKeptForTheRunIsSeenAndStoredLater) {
    const fs::path dir = home.path() / "later";
    const std::string file = (dir / "win.ini").string();
    writeText(dir, "");  // a file in the way of the directory
    {
        kernel::ProfileBatch batch(file.c_str());
        WritePrivateProfileString("windows", "device", "Q,CUPS,Q", file.c_str());
        WritePrivateProfileString("Q,Q", "Media", "iso_a4_210x297mm", file.c_str());
        errno = 0;
        EXPECT_FALSE(batch.commit(kernel::ProfileBatch::OnFailure::KeepForRun));
        EXPECT_NE(errno, 0);  // why, for the message
    }
    EXPECT_EQ(value("device", file.c_str(), "windows"), "Q,CUPS,Q");
    EXPECT_FALSE(WritePrivateProfileString("Q,Q", "Orientation", "Landscape", file.c_str()));
    EXPECT_EQ(value("Media", file.c_str(), "Q,Q"), "iso_a4_210x297mm");

    fs::remove(dir);
    EXPECT_TRUE(WritePrivateProfileString("Q,Q", "Orientation", "Landscape", file.c_str()));
    EXPECT_EQ(readText(file),
              "[windows]\ndevice=Q,CUPS,Q\n\n[Q,Q]\nMedia=iso_a4_210x297mm\n"
              "Orientation=Landscape\n");
}

// A save killed at any moment leaves the old file or the new one, whole;
// a temporary file it may leave (killed between naming it and the rename)
// is removed when the profile is next read from disk, as at the next start.
TEST_F(ProfileFilesTest, AKilledSaveLeavesOneWholeVersion) {
    constexpr int Keys = 54;
    auto save = [](int round) {
        kernel::ProfileBatch batch("gazmor.ini");
        for (int k = 0; k < Keys; ++k) {
            WritePrivateProfileString("Gazmor", ("Key" + std::to_string(k)).c_str(),
                                      std::to_string(round).c_str(), "gazmor.ini");
        }
    };
    save(0);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 1;; ++round) save(round);
        }
        usleep(static_cast<useconds_t>(1000 + attempt * 1500));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        kernel::removeStaleTemps(path("gazmor.ini"));
        const std::string text = readText(path("gazmor.ini"));
        const auto at = text.find("Key0=");
        ASSERT_NE(at, std::string::npos) << text;
        const std::string round = text.substr(at + 5, text.find('\n', at) - at - 5);
        for (int k = 0; k < Keys; ++k) {
            EXPECT_NE(text.find("\nKey" + std::to_string(k) + "=" + round + "\n"), std::string::npos)
                << "key " << k << " is not from round " << round;
        }
        EXPECT_EQ(entries(), 1);
    }
}

}  // namespace
