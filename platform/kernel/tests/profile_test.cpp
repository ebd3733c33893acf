/*
 * Checks the private and system profile calls (reading strings and integers, writing, deleting)
 * and the Windows directory they resolve names against. The fixture points XDG_CONFIG_HOME at its
 * own directory, so a plain name such as gazmor.ini lands in that directory's gazmor folder.
 * Reading tests plant a file with writeProfile and query it, while writing tests call the API and
 * compare the whole file byte for byte, so spacing, blank lines and line endings are part of what
 * is pinned down. The last test runs without the fixture, because it needs the variable unset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "tests/support/scratch_dir.h"
#include "win16/kernel.h"

using testsupport::readText;
using testsupport::ScratchDir;
using testsupport::writeText;

namespace {

// Points the Windows directory at a fresh scratch directory.
class ProfileTest : public testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", home.path().c_str(), 1); }
    // Runs before the home member is destroyed, so the variable does not outlive the directory it
    // names.
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    std::string windowsFile(const std::string& name) const {
        return (home.path() / "gazmor" / name).string();
    }
    // Creates the directory itself, so a test can plant a file before any profile call has made
    // one. A second call in the same test replaces the text, and later reads must see the new
    // contents.
    void writeProfile(const std::string& text) {
        std::filesystem::create_directories(home.path() / "gazmor");
        writeText(windowsFile("gazmor.ini"), text);
    }
    std::string readString(LPCSTR section, LPCSTR key, LPCSTR def, int size = 8) {
        char buffer[64];
        // With the buffer full of X, the terminator that strlen finds has to come from the call
        // itself. The returned count must equal the text's length without that terminator.
        std::memset(buffer, 'X', sizeof buffer);
        const int n = GetPrivateProfileString(section, key, def, buffer, size, "gazmor.ini");
        EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
        return buffer;
    }

    ScratchDir home;
};

TEST_F(ProfileTest, StringIsCutToSizeLessOne) {
    writeProfile("[Gazmor]\nSatAlt=12345678\nSatLat=45\n");
    EXPECT_EQ(readString("Gazmor", "SatAlt", "19323"), "1234567");
    EXPECT_EQ(readString("Gazmor", "SatLat", "0"), "45");
    // A size of 1 has room for the terminator alone, so the result is empty and the count 0.
    EXPECT_EQ(readString("Gazmor", "SatAlt", "0", 1), "");
    // The default is cut the same way.
    EXPECT_EQ(readString("Gazmor", "Missing", "abcdefghij"), "abcdefg");
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesDefault) {
    EXPECT_EQ(readString("Gazmor", "SatAlt", "19323"), "19323");
    EXPECT_EQ(GetPrivateProfileInt("Gazmor", "isDim", 1, "gazmor.ini"), 1u);
    writeProfile("[Other]\nSatAlt=5\n[Gazmor]\nSatLat=1\n");
    EXPECT_EQ(readString("Gazmor", "SatAlt", "19323"), "19323");
    EXPECT_EQ(readString("Nowhere", "SatLat", "0"), "0");
    // A null default does not matter when the key exists; when the key is missing it reads as an
    // empty string.
    EXPECT_EQ(readString("Gazmor", "SatLat", nullptr), "1");
    EXPECT_EQ(readString("Gazmor", "None", nullptr), "");
}

TEST_F(ProfileTest, NamesIgnoreCaseAndValuesAreTrimmed) {
    // Covers a comment line, blanks around the brackets and the section name, and blanks around
    // the key and the value.
    writeProfile("; settings\n [ gazmor ] \n  MAPRES =  4  \n");
    EXPECT_EQ(readString("Gazmor", "MapRes", "3"), "4");
    EXPECT_EQ(GetPrivateProfileInt("GAZMOR", "mapres", 3, "gazmor.ini"), 4u);
}

// The result is an unsigned 16-bit value: -1 comes back as 0xFFFF, and a default of -2 as 0xFFFE.
// Digits are read up to the first other character, so 12abc gives 12 and abc gives 0. A key that
// is present but empty also gives 0; the default is for missing keys.
TEST_F(ProfileTest, IntFollowsTheClassicParse) {
    writeProfile("[Gazmor]\nfive=5\nbig=300\nminus=-1\nword=abc\nmixed=12abc\nempty=\n");
    struct Case {
        const char* key;
        int defaultValue;
        UINT expected;
    };
    // clang-format off
    const Case cases[] = {
        {"missing", 7, 7}, {"five", 7, 5},   {"big", 7, 300},  {"minus", 7, 0xFFFF},
        {"word", 7, 0},    {"mixed", 7, 12}, {"empty", 7, 0},  {"missing", -2, 0xFFFE},
    };
    // clang-format on
    for (const Case& c : cases) {
        const UINT got = GetPrivateProfileInt("Gazmor", c.key, c.defaultValue, "gazmor.ini");
        EXPECT_EQ(got, c.expected) << c.key;
    }
    // A caller that expects negative numbers gets them back by narrowing to 16 signed bits.
    EXPECT_EQ(static_cast<int16_t>(GetPrivateProfileInt("Gazmor", "minus", 0, "gazmor.ini")), -1);
}

TEST_F(ProfileTest, WriteCreatesDirectoryFileAndSection) {
    // The directory must be absent here, or the first write would not prove that it creates it.
    ASSERT_FALSE(std::filesystem::exists(home.path() / "gazmor"));
    EXPECT_TRUE(WritePrivateProfileString("Gazmor", "MapOption", "1", "gazmor.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Gazmor", "SatLat", "45", "gazmor.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Extra", "Key", "v", "gazmor.ini"));
    // New keys go to the end of their section, and a new section is set off by a blank line.
    EXPECT_EQ(readText(windowsFile("gazmor.ini")),
              "[Gazmor]\nMapOption=1\nSatLat=45\n\n[Extra]\nKey=v\n");
    EXPECT_EQ(GetPrivateProfileInt("Gazmor", "MapOption", 0, "gazmor.ini"), 1u);
}

TEST_F(ProfileTest, RewriteKeepsTheRestOfTheFile) {
    writeProfile(
        "; Gazmor settings\n"
        "[Gazmor]\n"
        "MapOption = 0\n"
        "; widths\n"
        "sizCoast=1\n"
        "\n"
        "[Other]\n"
        "a=b\n");
    // Names match without regard to case, yet the line keeps the file's own spelling, MapOption.
    // Only the blanks around the equals sign are lost.
    EXPECT_TRUE(WritePrivateProfileString("gazmor", "MAPOPTION", "2", "gazmor.ini"));
    // A new key goes after the section's last used line, ahead of the blank line that separates it
    // from the next section.
    EXPECT_TRUE(WritePrivateProfileString("Gazmor", "GridLat", "15", "gazmor.ini"));
    EXPECT_EQ(readText(windowsFile("gazmor.ini")),
              "; Gazmor settings\n"
              "[Gazmor]\n"
              "MapOption=2\n"
              "; widths\n"
              "sizCoast=1\n"
              "GridLat=15\n"
              "\n"
              "[Other]\n"
              "a=b\n");
    // Nothing but the file itself is left in the directory.
    int entries = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(home.path() / "gazmor"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// The carriage return must not show up in the value read, and the rewritten line must end like the
// others.
TEST_F(ProfileTest, CrLfFilesStayCrLf) {
    writeProfile("[Gazmor]\r\nMapRes=3\r\n");
    EXPECT_EQ(readString("Gazmor", "MapRes", "0"), "3");
    EXPECT_TRUE(WritePrivateProfileString("Gazmor", "MapRes", "4", "gazmor.ini"));
    EXPECT_EQ(readText(windowsFile("gazmor.ini")), "[Gazmor]\r\nMapRes=4\r\n");
}

TEST_F(ProfileTest, NullValueDeletesKeyAndNullKeyDeletesSection) {
    writeProfile("[A]\nx=1\ny=2\n[B]\nz=3\n");
    EXPECT_TRUE(WritePrivateProfileString("A", "x", nullptr, "gazmor.ini"));
    EXPECT_EQ(readText(windowsFile("gazmor.ini")), "[A]\ny=2\n[B]\nz=3\n");
    // The lower-case name still finds [A], and its header goes together with the remaining key.
    EXPECT_TRUE(WritePrivateProfileString("a", nullptr, nullptr, "gazmor.ini"));
    EXPECT_EQ(readText(windowsFile("gazmor.ini")), "[B]\nz=3\n");
}

TEST_F(ProfileTest, FileWithDirectoryIsUsedAsGiven) {
    const std::string path = home / "elsewhere.ini";
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", path.c_str()));
    EXPECT_EQ(readText(path), "[S]\nk=v\n");
    EXPECT_FALSE(std::filesystem::exists(home.path() / "gazmor"));
}

TEST_F(ProfileTest, SystemProfileIsWinIniInTheWindowsDirectory) {
    EXPECT_TRUE(WriteProfileString("windows", "device", "PDF,PDF,FILE:"));
    EXPECT_EQ(readText(windowsFile("win.ini")), "[windows]\ndevice=PDF,PDF,FILE:\n");
    char buffer[80];
    // The count of 13 is the length of PDF,PDF,FILE: without its terminator.
    EXPECT_EQ(GetProfileString("Windows", "Device", "", buffer, sizeof buffer), 13);
    EXPECT_STREQ(buffer, "PDF,PDF,FILE:");
    EXPECT_EQ(GetProfileInt("windows", "missing", 9), 9u);

    char dir[256];
    const UINT n = GetWindowsDirectory(dir, sizeof dir);
    EXPECT_EQ(std::string(dir, n), (home.path() / "gazmor").string());
    // When the buffer is too small, the result is the size needed, terminator included, hence one
    // more than the length returned on success.
    EXPECT_EQ(GetWindowsDirectory(dir, 3), n + 1);
}

TEST(WindowsDirectory, DefaultsToConfigUnderHome) {
    unsetenv("XDG_CONFIG_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    char dir[512];
    GetWindowsDirectory(dir, sizeof dir);
    EXPECT_EQ(std::string(dir), home + "/.config/gazmor");
}

}  // namespace
