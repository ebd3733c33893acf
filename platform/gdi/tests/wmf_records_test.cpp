/*
 * Builds small metafiles in memory, damages or extends copies of them, and checks which records a
 * reader hands out, why it stops and at which byte. The tables start from kGood, and walk() drains
 * a reader into a Walked, so one comparison covers the functions, the stop and the offset. A bare
 * RecordReader is bounded by the bytes it is given, whereas recordsOf also skips a placeable
 * header and obeys the size in the metafile's header. Offsets count from the metafile's own start
 * in both cases.
 */
#include "gdi/wmf_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "metafile_test_support.h"

namespace {

using metafile_test::WmfBuilder;
namespace wmf = gdi::wmf;
using Bytes = std::vector<uint8_t>;

// The functions of the records a walk hands out, and how it ends.
struct Walked {
    std::vector<uint16_t> functions;
    wmf::Stop stop;
    size_t offset;
    bool operator==(const Walked&) const = default;
};

// Takes the reader by value, so a caller's own reader keeps its place. The stop and offset are
// read only after next() has returned nothing: by then the offset is past the end record, or at
// the start of the record that was refused.
Walked walk(wmf::RecordReader records) {
    Walked out{{}, wmf::Stop::None, 0};
    while (const auto r = records.next()) out.functions.push_back(r->function);
    out.stop = records.stop();
    out.offset = records.offset();
    return out;
}

// gtest prints a failed comparison with this, functions in hex. It has to stay in the namespace of
// Walked, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Walked& w) {
    os << "{";
    for (uint16_t f : w.functions) os << std::hex << f << std::dec << " ";
    return os << "stop " << static_cast<int>(w.stop) << " at " << w.offset << "}";
}

// The negative left and top make sure that the box is read back as signed numbers.
Bytes withPlaceableHeader(const Bytes& metafile) {
    const auto header = wmf::placeableBytes({-5, -6, 300, 200, 1440});
    Bytes out(wmf::kPlaceableBytes + metafile.size(), 0);
    std::copy(header.begin(), header.end(), out.begin());
    std::copy(metafile.begin(), metafile.end(), out.begin() + wmf::kPlaceableBytes);
    return out;
}

// The whole buffer is filled with the value first and the front then overwritten, which leaves
// `count` such bytes as the trailer.
Bytes followedBy(const Bytes& bytes, size_t count, uint8_t value) {
    Bytes out(bytes.size() + count, value);
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// A line, a rectangle and the end: records of 5, 7 and 3 words.
const Bytes kGood = WmfBuilder()
                        .record(wmf::META_LINETO, {1, 2})
                        .record(wmf::META_RECTANGLE, {1, 2, 3, 4})
                        .record(wmf::META_EOF, {})
                        .bytes();
// Byte offsets of the record boundaries. A size counts the record's own three header words, so two
// parameters make 5 words or 10 bytes, four make 14 bytes, and the end record is 6.
constexpr size_t kAfterLine = wmf::kHeaderBytes + 10, kAfterRectangle = kAfterLine + 14,
                 kAfterEnd = kAfterRectangle + 6;

TEST(WmfRecords, AWalkStopsAfterTheEndRecordOrAtTheFirstDamagedOne) {
    using enum wmf::Stop;
    const std::vector<uint16_t> lineAndRectangle = {wmf::META_LINETO, wmf::META_RECTANGLE};
    const std::vector<uint16_t> all = {wmf::META_LINETO, wmf::META_RECTANGLE, wmf::META_EOF};
    Bytes zeroSize = kGood, twoWords = kGood, oversized = kGood;
    // The damage goes into the size that opens the second record, so the line before it must still
    // come out. Sizes 0 and 2 are below the three header words; 11 is more than the 7 + 3 words
    // left.
    wmf::putDword(zeroSize.data() + kAfterLine, 0);
    wmf::putDword(twoWords.data() + kAfterLine, 2);
    wmf::putDword(oversized.data() + kAfterLine, 11);  // one word past the end record
    // Takes the end record's 6 bytes and the rectangle's last word: the rectangle still claims 14
    // bytes where 12 remain.
    const Bytes truncated(kGood.begin(), kGood.end() - 8);
    // Leaves 4 of the end record's 6 bytes, its size but not its function.
    const Bytes cutInItsHeader(kGood.begin(), kGood.end() - 2);
    const Bytes noEnd(kGood.begin(), kGood.end() - 6);
    const Bytes headerOnly(kGood.begin(), kGood.begin() + wmf::kHeaderBytes);
    struct Case {
        const char* name;
        Bytes bytes;
        // Cut means that too few bytes remain for a record's header, Overrun that the header is
        // there but the size in it runs past the bytes. Input shorter than the metafile header
        // still reports kHeaderBytes, where the first record would begin.
        Walked expected;
    };
    // clang-format off
    const Case cases[] = {
        {"good", kGood, {all, End, kAfterEnd}},
        {"records past the end record are not read", followedBy(kGood, 10, 0), {all, End, kAfterEnd}},
        {"truncated record", truncated, {{wmf::META_LINETO}, Overrun, kAfterLine}},
        {"end record cut in its header", cutInItsHeader, {lineAndRectangle, Cut, kAfterRectangle}},
        {"zero-size record", zeroSize, {{wmf::META_LINETO}, TooShort, kAfterLine}},
        {"record shorter than its header", twoWords, {{wmf::META_LINETO}, TooShort, kAfterLine}},
        {"oversized record", oversized, {{wmf::META_LINETO}, Overrun, kAfterLine}},
        {"missing end record", noEnd, {lineAndRectangle, Cut, kAfterRectangle}},
        {"missing end record, an odd byte after", followedBy(noEnd, 1, 0), {lineAndRectangle, Cut, kAfterRectangle}},
        {"header only", headerOnly, {{}, Cut, wmf::kHeaderBytes}},
        {"header plus trailer", followedBy(headerOnly, 40, 0x5C), {{}, Overrun, wmf::kHeaderBytes}},
        {"shorter than a header", Bytes(kGood.begin(), kGood.begin() + 10), {{}, Cut, wmf::kHeaderBytes}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(walk(wmf::RecordReader(c.bytes)), c.expected) << c.name;
}

TEST(WmfRecords, ARecordShowsItsWordsAndNothingBeyond) {
    wmf::RecordReader records(kGood);
    const auto line = records.next();
    ASSERT_TRUE(line);
    // The record points into the caller's bytes rather than at a copy, so those bytes must outlive
    // it.
    EXPECT_EQ(line->begin(), kGood.data() + wmf::kHeaderBytes);
    EXPECT_EQ(line->bytes(), 10u);
    // Counts the parameters only, while bytes() above covers the header too: 6 + 4 = 10.
    EXPECT_EQ(line->words, 2u);
    EXPECT_EQ(line->s(1), 2);
    // Two parameter words make a dword with the low word first, so 1 and 2 read as 0x00020001.
    EXPECT_EQ(line->d(0), 0x00020001u);
    EXPECT_EQ(line->w(2), 0);  // the next record's size
    // Parameter bytes run from 0 to 3. Byte 4 belongs to the next record, whose size there is 7,
    // yet 0 comes back.
    EXPECT_EQ(line->byte(4), 0);

    // Peeking does not step; the walk goes on from where it was.
    EXPECT_EQ(records.peek()->function, wmf::META_RECTANGLE);
    EXPECT_EQ(records.peek()->function, wmf::META_RECTANGLE);
    // A copied reader steps by itself: after `ahead` has moved on, `records` still hands out the
    // rectangle.
    wmf::RecordReader ahead = records;
    ahead.next();
    EXPECT_EQ(records.next()->function, wmf::META_RECTANGLE);
    EXPECT_EQ(records.offset(), ahead.offset());
    records.next();
    EXPECT_EQ(records.peek(), std::nullopt);
    EXPECT_EQ(records.next(), std::nullopt);

    // A walk can start at any record, as one that follows bytes coming in.
    EXPECT_EQ(walk(wmf::RecordReader(kGood, kAfterLine)),
              (Walked{{wmf::META_RECTANGLE, wmf::META_EOF}, wmf::Stop::End, kAfterEnd}));
}

TEST(WmfRecords, AFileIsWalkedPastItsPlaceableHeaderToTheEndItsHeaderGives) {
    using enum wmf::Stop;
    const std::vector<uint16_t> all = {wmf::META_LINETO, wmf::META_RECTANGLE, wmf::META_EOF};
    // Built without records instead of being cut from kGood, so the size in its header covers the
    // header alone.
    const Bytes headerOnly = WmfBuilder().bytes();
    struct Case {
        const char* name;
        Bytes bytes;
        Walked expected;  // offsets from the metafile's start
    };
    // In the last row the trailer lies beyond the end that the header gives, so the walk is Cut
    // there; the bare reader above took the same trailer for an oversized record.
    const Case cases[] = {
        {"plain", kGood, {all, End, kAfterEnd}},
        {"placeable header", withPlaceableHeader(kGood), {all, End, kAfterEnd}},
        {"placeable header, trailer",
         followedBy(withPlaceableHeader(kGood), 9, 0x5C),
         {all, End, kAfterEnd}},
        {"header plus trailer", followedBy(headerOnly, 40, 0x5C), {{}, Cut, wmf::kHeaderBytes}},
    };
    for (const Case& c : cases) {
        const auto records = wmf::recordsOf(c.bytes);
        ASSERT_TRUE(records) << c.name;
        EXPECT_EQ(walk(*records), c.expected) << c.name;
    }
    EXPECT_EQ(wmf::recordsOf(Bytes(10, 0)), std::nullopt);
    // The header promises two bytes more than there are, so the file is refused as a whole, where
    // a bare reader would still hand out the first two records.
    EXPECT_EQ(wmf::recordsOf(Bytes(kGood.begin(), kGood.end() - 2)), std::nullopt);
}

TEST(WmfRecords, APlaceableHeaderKeepsItsBoxAndItsChecksumCoversIt) {
    const Bytes file = withPlaceableHeader(kGood);
    const auto placeable = wmf::readPlaceable(file);
    ASSERT_TRUE(placeable);
    EXPECT_EQ(placeable->left, -5);
    EXPECT_EQ(placeable->top, -6);
    EXPECT_EQ(placeable->right, 300);
    EXPECT_EQ(placeable->bottom, 200);
    EXPECT_EQ(placeable->unitsPerInch, 1440);
    uint16_t sum = 0;
    // The checksum is the XOR of the words before it, so running over all of them, itself
    // included, gives zero.
    for (size_t at = 0; at < wmf::kPlaceableBytes; at += 2) sum ^= wmf::readWord(&file[at]);
    EXPECT_EQ(sum, 0) << "the checksum word cancels the words before it";
    EXPECT_EQ(wmf::readPlaceable(kGood), std::nullopt);
    // One byte less than the 22 of a placeable header.
    EXPECT_EQ(wmf::readPlaceable(Bytes(file.begin(), file.begin() + 21)), std::nullopt);
}

}  // namespace
