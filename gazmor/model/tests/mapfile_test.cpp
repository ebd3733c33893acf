// Map file names and the file form of a picture's placement and window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/filename.h"
#include "model/mapfile.h"
#include "tests/support/case_name.h"

namespace {

struct NameCase {
    const char* chosen;
    const char* saved;
    const char* bare;
};

class FileNames : public ::testing::TestWithParam<NameCase> {};

// Both functions work in place and return the buffer they were given. The second gets the result
// of the first, so the bare name already carries the new extension. Only three characters of
// "gmpx" are used. The buffer needs spare room because a name can grow: "world" becomes
// "world.gmp".
TEST_P(FileNames, ExtensionIsForcedOnTheLastComponentOnly) {
    char buffer[256];
    std::strcpy(buffer, GetParam().chosen);
    EXPECT_EQ(repfilext(buffer, "gmpx"), buffer);
    EXPECT_STREQ(buffer, GetParam().saved);
    EXPECT_EQ(delfilpth(buffer), buffer);
    EXPECT_STREQ(buffer, GetParam().bare);
}

// The extension starts at the first dot of the last component, so "world.tar.gz" loses both parts,
// but a leading dot belongs to the name. Only '/' separates components: the dot in "/home/a.b" is
// left alone, while in the last case the backslashes are ordinary characters and the cut falls at
// the dot in "OLD.MAP".
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNames,
    ::testing::Values(NameCase{"world", "world.gmp", "world.gmp"},
                      NameCase{"world.txt", "world.gmp", "world.gmp"},
                      NameCase{"world.", "world.gmp", "world.gmp"},
                      NameCase{"world.tar.gz", "world.gmp", "world.gmp"},
                      NameCase{"/home/a.b/world", "/home/a.b/world.gmp", "world.gmp"},
                      NameCase{"/home/a.b/world.old", "/home/a.b/world.gmp", "world.gmp"},
                      NameCase{"maps/.hidden", "maps/.hidden.gmp", ".hidden.gmp"},
                      NameCase{"/srv/C:\\OLD.MAP\\W", "/srv/C:\\OLD.gmp", "C:\\OLD.gmp"}));

// A drive prefix is no directory here, since a colon does not end a component.
TEST(FileNames, DirectoryStrippingLeavesANameWithoutSlashAlone) {
    char buffer[] = "C:world.gmp";
    EXPECT_STREQ(delfilpth(buffer), "C:world.gmp");
}

TEST(FilePict, ExtentsWithin16BitsAreStoredPlainly) {
    FilePict pict{};
    WideBlock wide{};
    std::memset(&wide, 0x77, sizeof wide);
    // Both ends of the 16-bit range still count as fitting. False tells the caller that no wide
    // block is needed, and hMF stays 0, without the marker.
    EXPECT_FALSE(mkfilpict(8, 32767, -32768, pict, wide));
    EXPECT_EQ(pict.mm, 8);
    EXPECT_EQ(pict.xExt, 32767);
    EXPECT_EQ(pict.yExt, -32768);
    EXPECT_EQ(pict.hMF, 0);
    int32_t x = 0, y = 0;
    getfilext(pict, nullptr, x, y);
    EXPECT_EQ(x, 32767);
    EXPECT_EQ(y, -32768);
    // Bytes that merely happen to precede the trailer are not a block.
    getfilext(pict, &wide, x, y);
    EXPECT_EQ(x, 32767);
}

// The larger extent is scaled to 32767 in size and the other by the same factor, rounded, with
// signs kept. For 101600 by 57150 the second becomes 57150 * 32767 / 101600 = 18431.4, stored as
// 18431. For 20000 by 40000 the first is 16383.5, stored as 16384, and -35000 likewise rounds away
// from zero to -16384.
TEST(FilePict, WideExtentsKeepTheirProportionsAndTheTruthInTheBlock) {
    struct Case {
        int32_t x, y;
        int16_t storedX, storedY;
    };
    // A 3840 x 2160 screen at 96 dpi: 1016 x 571.5 mm; and a tall one.
    for (const Case& c : {Case{101600, 57150, 32767, 18431}, Case{20000, 40000, 16384, 32767},
                          Case{-70000, -35000, -32767, -16384}}) {
        FilePict pict{};
        WideBlock wide{};
        ASSERT_TRUE(mkfilpict(8, c.x, c.y, pict, wide));
        EXPECT_EQ(pict.xExt, c.storedX);
        EXPECT_EQ(pict.yExt, c.storedY);
        EXPECT_EQ(pict.hMF, kWidePictureMarker);
        EXPECT_EQ(std::memcmp(wide.magic, "GZMWIDE1", 8), 0);
        int32_t x = 0, y = 0;
        getfilext(pict, &wide, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // Without the block (a damaged file) the scaled extents still place the map.
        getfilext(pict, nullptr, x, y);
        EXPECT_EQ(x, c.storedX);
        WideBlock other = wide;
        // One wrong character in the magic is enough for the block to be ignored, even though the
        // record carries the marker.
        other.magic[7] = '2';
        getfilext(pict, &other, x, y);
        EXPECT_EQ(y, c.storedY);
    }
}

TEST(FilePict, BlockBytesAreLittleEndianAfterTheMagic) {
    FilePict pict{};
    WideBlock wide{};
    // 0x12345 is 74565, too large for 16 bits, so the block is made although 100 would fit. The
    // block holds the true extents as 32-bit values, x at byte 8 and y at byte 12, and the marker
    // lies at byte 6 of the record.
    ASSERT_TRUE(mkfilpict(8, 0x00012345, 100, pict, wide));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&wide);
    EXPECT_EQ(bytes[8], 0x45);
    EXPECT_EQ(bytes[9], 0x23);
    EXPECT_EQ(bytes[10], 0x01);
    EXPECT_EQ(bytes[11], 0x00);
    EXPECT_EQ(bytes[12], 100);
    const auto* record = reinterpret_cast<const unsigned char*>(&pict);
    EXPECT_EQ(record[6], 0x45);  // "EX"
    EXPECT_EQ(record[7], 0x58);
}

TEST(FileOptions, OnlyChoicesSetNeedTheBlockAndOnlyItsTagMakesOne) {
    OptionsBlock block{};
    std::memset(&block, 0x77, sizeof block);
    // With no choice set there is nothing to store, and false says that the block is to be left
    // out.
    EXPECT_FALSE(mkfilopts(ParamBlockC{}, block));
    // ParamBlockC is five packed words, so indexing from the first reaches each choice in turn.
    // The block is reused between rounds, so the comparison would fail if a word set in the
    // preceding round were still there.
    for (int word = 0; word < 5; ++word) {
        SCOPED_TRACE(word);
        ParamBlockC choices{};
        (&choices.optEqualEarth)[word] = 1;
        ASSERT_TRUE(mkfilopts(choices, block));
        const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
        EXPECT_EQ(bytes[2 * word], 1);  // little-endian words first
        EXPECT_EQ(std::memcmp(bytes + 10, "GZMOPT", 6), 0);
        const ParamBlockC back = getfilopts(&block);
        EXPECT_EQ(std::memcmp(&back, &choices, sizeof back), 0);
    }
    // What a file without the block has there: the metafile's last bytes,
    // its end record.
    const unsigned char oldEnd[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    // Bytes 10 to 15 hold a 3 and zeros instead of the tag, so the 1 in the first word must not be
    // taken for a choice. A null pointer gives the same empty result.
    std::memcpy(&block, oldEnd, sizeof block);
    constexpr ParamBlockC none{};
    ParamBlockC got = getfilopts(&block);
    EXPECT_EQ(std::memcmp(&got, &none, sizeof got), 0);
    got = getfilopts(nullptr);
    EXPECT_EQ(std::memcmp(&got, &none, sizeof got), 0);
}

void expectSameRect(const RECT& r, const RECT& e) {
    EXPECT_EQ(r.left, e.left);
    EXPECT_EQ(r.top, e.top);
    EXPECT_EQ(r.right, e.right);
    EXPECT_EQ(r.bottom, e.bottom);
}

struct FrameCase {
    const char* name;
    RECT stored;
    RECT shown;
};

class FrameFit : public ::testing::TestWithParam<FrameCase> {};

// The second rectangle is the current frame, 400 by 300, and only its size is used, in place of a
// stored width or height that is not positive. A frame larger than the screen is cut to it, then
// moved until it is fully visible. For "no_width" the width becomes 400, the height stays 700, and
// the top moves from 200 to 768 - 700 = 68.
TEST_P(FrameFit, WholeFrameLandsOnA1024By768Screen) {
    expectSameRect(fitframe(GetParam().stored, RECT{5, 5, 405, 305}, 1024, 768), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameFit,
    ::testing::Values(FrameCase{"on_screen_unchanged", {100, 50, 700, 550}, {100, 50, 700, 550}},
                      FrameCase{"right_of_screen", {3000, 100, 3600, 500}, {424, 100, 1024, 500}},
                      FrameCase{"above_and_left", {-300, -40, 300, 400}, {0, 0, 600, 440}},
                      FrameCase{"below", {10, 1500, 410, 1800}, {10, 468, 410, 768}},
                      FrameCase{"larger_than_screen", {200, 100, 3000, 2000}, {0, 0, 1024, 768}},
                      FrameCase{"exactly_the_screen", {0, 0, 1024, 768}, {0, 0, 1024, 768}},
                      // Bytes of a foreign file: the current size, on screen.
                      FrameCase{"no_width", {300, 200, 100, 900}, {300, 68, 700, 768}},
                      FrameCase{"no_height", {-50, 900, 950, 900}, {0, 468, 1000, 768}}),
    testsupport::CaseName());

struct ScaleCase {
    const char* name;
    double ratio;
    RECT stored;
    RECT shown;
};

// Unlike FrameFit, these cases involve no screen size, so scaled edges may lie beyond any screen.
class FrameScale : public ::testing::TestWithParam<ScaleCase> {};

// A map saved at 96 dpi and opened at 192 comes back twice as large, and
// one saved at 192 opened at 96 half as large; screens of one class keep it.
TEST_P(FrameScale, KeepsThePhysicalSize) {
    expectSameRect(scaleframe(GetParam().stored, GetParam().ratio), GetParam().shown);
}

// Each edge is multiplied and rounded: 801 * 1.25 = 1001.25 gives 1001, and 12.5 gives 13. A ratio
// as near to 1 as 1.002 changes nothing, though 824 would otherwise become 826, while 1.04 does
// scale. Results past the 16-bit range stop at 32767, as 64000 and 36000 do, and a ratio of 0
// leaves the frame as stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameScale,
    ::testing::Values(
        ScaleCase{"twice_as_fine", 2.0, {24, 24, 824, 624}, {48, 48, 1648, 1248}},
        ScaleCase{"half_as_fine", 0.5, {48, 48, 1648, 1248}, {24, 24, 824, 624}},
        ScaleCase{"large_fonts", 1.25, {0, 10, 801, 600}, {0, 13, 1001, 750}},
        ScaleCase{"same_class_of_screen", 1.002, {24, 24, 824, 624}, {24, 24, 824, 624}},
        ScaleCase{"just_beyond_it", 1.04, {0, 0, 1000, 500}, {0, 0, 1040, 520}},
        ScaleCase{"beyond_16_bits_saturates", 4.0, {0, 0, 16000, 9000}, {0, 0, 32767, 32767}},
        ScaleCase{"no_ratio", 0.0, {1, 2, 3, 4}, {1, 2, 3, 4}}),
    testsupport::CaseName());

}  // namespace
