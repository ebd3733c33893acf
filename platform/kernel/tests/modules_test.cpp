/*
 * Checks the built-in modules as a program meets them, by LoadLibrary, GetProcAddress and
 * FreeLibrary, and the default printer entry of win.ini. The fixture points the Windows directory
 * at a scratch directory and registers one module, TESTDRV, before each test. The registry and the
 * printer provider are shared by the whole process, so a test's provider must be cleared when it
 * ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "kernel/modules.h"
#include "kernel/system_defaults.h"
#include "tests/support/scratch_dir.h"
#include "win16/kernel.h"

using testsupport::ScratchDir;

namespace {

int answer() { return 42; }

class ModulesTest : public testing::Test {
protected:
    void SetUp() override {
        // The Windows directory is worked out from the environment at every call, so setting the
        // variable here is enough to move it.
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        kernel::registerModule("TESTDRV", {{"Answer", answer}});
    }
    void TearDown() override {
        // The provider set by a test refers to that test's local variables, which are gone by now.
        // A null provider counts as none.
        kernel::setDefaultPrinterProvider(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string system() const { return (home.path() / "gazmor" / "system").string(); }

    ScratchDir home;
};

TEST_F(ModulesTest, SystemDirectoryIsInTheWindowsDirectory) {
    char buffer[512];
    // On success the result is the length without the terminator.
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), system().size());
    EXPECT_EQ(buffer, system());
    // Too small a buffer learns the size it needs, the terminator counted.
    EXPECT_EQ(GetSystemDirectory(buffer, 4), system().size() + 1);
}

TEST_F(ModulesTest, OnlyModulesOfTheSystemDirectoryLoad) {
    // Case and the kind or number of separators do not matter, but the file must lie directly in
    // the system directory and end in .drv or .dll. A path through ".." is refused even though it
    // leads back to the same directory.
    struct Case {
        std::string file;
        bool loads;
        // clang-format off
    } cases[] = {
        {system() + "\\TESTDRV.DRV", true},
        {system() + "/testdrv.drv", true},
        {system() + "//TestDrv.dll", true},
        {system() + "\\TESTDRV", false},
        {system() + "\\TESTDRV.EXE", false},
        {system() + "\\NOSUCH.DRV", false},
        {"TESTDRV.DRV", false},
        {"/usr/lib/TESTDRV.DRV", false},
        {system() + "\\..\\system\\TESTDRV.DRV", false},
        {system() + "/sub/TESTDRV.DRV", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const HINSTANCE module = LoadLibrary(c.file.c_str());
        // Results below 32 are error codes, not module handles.
        EXPECT_EQ(module >= 32, c.loads) << c.file;
        if (module >= 32) FreeLibrary(module);
    }
    EXPECT_LT(LoadLibrary(nullptr), 32);
}

TEST_F(ModulesTest, EntriesAreFoundByNameWhileLoaded) {
    const HINSTANCE module = LoadLibrary((system() + "\\TESTDRV.DRV").c_str());
    ASSERT_GE(module, 32);
    const FARPROC entry = GetProcAddress(module, "Answer");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(), 42);
    EXPECT_EQ(MakeProcInstance(entry, module), entry);
    EXPECT_EQ(GetProcAddress(module, "ExtDeviceMode"), nullptr);
    FreeLibrary(module);
    // Once freed, the handle no longer leads to the exports, though the module stays registered.
    EXPECT_EQ(GetProcAddress(module, "Answer"), nullptr);
}

TEST_F(ModulesTest, DefaultPrinterComesFromWinIniThenTheProvider) {
    char device[64];
    auto read = [&] {
        // "Windows" here and "windows" below name the same section, as case is ignored.
        GetProfileString("Windows", "device", "none", device, sizeof device);
        return std::string(device);
    };
    EXPECT_EQ(read(), "none");
    std::string answer = "Office,CUPS,Office";
    // The lambda holds answer by reference, so later assignments change the reply without setting
    // the provider again.
    kernel::setDefaultPrinterProvider([&] { return answer; });
    EXPECT_EQ(read(), "Office,CUPS,Office");
    answer = "";
    // An empty reply counts as no printer, so the caller's default is returned.
    EXPECT_EQ(read(), "none");
    // Other entries are the file's alone.
    answer = "Office,CUPS,Office";
    GetProfileString("windows", "spooler", "none", device, sizeof device);
    EXPECT_STREQ(device, "none");
    // Nothing is written: win.ini does not appear.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "gazmor" / "win.ini"));
    // The provider still answers "Office,CUPS,Office", but it is asked only when the file has no
    // value, so the written entry wins.
    ASSERT_TRUE(WriteProfileString("windows", "device", "Mine,PDF,FILE:"));
    EXPECT_EQ(read(), "Mine,PDF,FILE:");
}

}  // namespace
