/*
 * Packs small sets of entries behind a stub and checks that they unpack unchanged, and that bad
 * names and damaged images are refused. The tests share one image layout: stub first, then
 * whatever packEntries returns, with the checksum near the end.
 */
#include "data/archive/archive_format.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

namespace gzmarchive {
namespace {

const Bytes kStub = {0x7F, 'E', 'L', 'F', 1, 2, 3, 4, 5, 6, 7, 8};

// packEntries is told the stub's length because the entries start at that offset in the finished
// image.
Bytes archiveOf(const std::vector<Entry>& entries) {
    Bytes image = kStub;
    const Bytes tail = packEntries(entries, image.size());
    image.insert(image.end(), tail.begin(), tail.end());
    return image;
}

// Covers a long entry with varied bytes, an empty one and one of a single byte.
std::vector<Entry> sampleEntries() {
    Bytes big;
    for (int i = 0; i < 5000; ++i) big.push_back(static_cast<unsigned char>(i * 7 % 251));
    return {{"coast.pnt", big}, {"empty.pnt", {}}, {"x", {42}}};
}

TEST(GzmdataArchiveFormat, EntriesComeBackAsPacked) {
    const auto entries = sampleEntries();
    std::string error;
    const auto back = unpackEntries(archiveOf(entries), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*back)[i].name, entries[i].name);
        EXPECT_EQ((*back)[i].data, entries[i].data);
    }
}

TEST(GzmdataArchiveFormat, OnlyPlainNamesForTheCurrentDirectory) {
    // The name with a NUL is built with an explicit length of 3, or it would end at "a" and count
    // as plain. The last two rows sit on either side of the length limit, 255.
    const struct {
        std::string name;
        bool plain;
    } cases[] = {{"coast.pnt", true},
                 {"gzm data", true},
                 {"", false},
                 {".", false},
                 {"..", false},
                 {".hidden", false},
                 {"a/b", false},
                 {"/etc/passwd", false},
                 {"../x", false},
                 {std::string("a\0b", 3), false},
                 {std::string(255, 'n'), true},
                 {std::string(256, 'n'), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(plainName(c.name), c.plain) << c.name;
        if (!c.plain) {
            EXPECT_THROW(packEntries({{c.name, {1}}}, 0), std::invalid_argument) << c.name;
        }
    }
}

TEST(GzmdataArchiveFormat, NameWithAPathIsRefusedEvenWithAValidChecksum) {
    // Packs "abc" and rewrites the name as "../", fixing the CRC as an attacker would.
    Bytes image = archiveOf({{"abc", {1, 2, 3}}});
    // The name starts two bytes into the packed part. The new name is as long as the old one, so
    // nothing after it moves.
    const size_t nameAt = kStub.size() + 2;
    image[nameAt] = '.', image[nameAt + 1] = '.', image[nameAt + 2] = '/';
    const size_t bodyLength = image.size() - kTrailerSize - kStub.size();
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), image.data() + kStub.size(), uInt(bodyLength));
    // Stores the checksum lowest byte first, starting eight bytes before the end.
    for (int i = 0; i < 4; ++i)
        image[image.size() - 8 + size_t(i)] = static_cast<unsigned char>(crc >> (8 * i));
    std::string error;
    EXPECT_FALSE(unpackEntries(image, error));
    // A wrong checksum would fail as well, so the message has to show that the name was the
    // reason.
    EXPECT_NE(error.find("refusing"), std::string::npos) << error;
}

TEST(GzmdataArchiveFormat, AnyFlippedByteOrTruncationIsFound) {
    const Bytes good = archiveOf(sampleEntries());
    std::string error;
    // Starts behind the stub and samples every 37th byte, to keep the number of unpackings small.
    for (size_t at = kStub.size(); at < good.size(); at += 37) {
        Bytes bad = good;
        bad[at] ^= 0x10;
        EXPECT_FALSE(unpackEntries(bad, error)) << "flip at " << at;
    }
    // The last two cuts leave the bare stub and an empty image.
    for (size_t cut : {size_t(1), size_t(31), size_t(32), good.size() / 2,
                       good.size() - kStub.size(), good.size()}) {
        const Bytes bad(good.begin(), good.end() - long(cut));
        EXPECT_FALSE(unpackEntries(bad, error)) << "cut " << cut;
        EXPECT_FALSE(error.empty());
    }
    Bytes grown = good;
    grown.insert(grown.begin(), 0);  // the payload no longer sits where the trailer says
    EXPECT_FALSE(unpackEntries(grown, error));
}

}  // namespace
}  // namespace gzmarchive
