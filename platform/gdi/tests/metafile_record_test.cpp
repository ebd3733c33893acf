#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "gdi/metafile.h"
#include "gdi/testing/call_log_dc.h"
#include "metafile_test_support.h"

namespace {

using metafile_test::hi;
using metafile_test::lo;
using metafile_test::words;

// Gives an empty list when the handle has no bytes, so a comparison with it fails without
// following a null pointer.
std::vector<uint16_t> recorded(HMETAFILE mf) {
    const auto* bytes = gdi::metafileBytes(mf);
    return bytes ? words(*bytes) : std::vector<uint16_t>{};
}

// The recorder's buffer is moved to bigger blocks as it grows (tens of
// megabytes here), and once to the room its caller reserves: every record
// must come through each move whole.
TEST(MetafileRecording, AGrowingPictureKeepsEveryRecord) {
    const HDC dc = CreateMetaFile(nullptr);
    ASSERT_NE(dc, 0);
    constexpr int kLines = 3'000'000;
    for (int i = 0; i < kLines; ++i) {
        LineTo(dc, i & 0x7FFF, i >> 15);
        if (i == kLines / 2) {
            EXPECT_TRUE(gdi::reserveMetafile(dc, size_t{12} * kLines));
        }
    }
    const HMETAFILE mf = CloseMetaFile(dc);
    const std::vector<uint16_t> w = recorded(mf);
    ASSERT_EQ(w.size(), size_t{9} + size_t{5} * kLines + 3);
    int wrong = 0;
    for (int i = 0; i < kLines && wrong < 5; ++i) {
        const uint16_t* r = &w[9 + size_t{5} * i];
        const bool same = r[0] == 5 && r[1] == 0 && r[2] == 0x0213 && r[3] == uint16_t(i >> 15) &&
                          r[4] == uint16_t(i & 0x7FFF);
        if (same) continue;
        ADD_FAILURE() << "record " << i << " differs";
        ++wrong;
    }
    EXPECT_EQ(w[w.size() - 1], 0x0000);  // the end record
    DeleteMetaFile(mf);

    const HDC memory = CreateCompatibleDC(0);
    EXPECT_FALSE(gdi::reserveMetafile(memory, 1 << 20)) << "not a recording";
    DeleteDC(memory);
}

// A closed picture keeps the recorder's block, marked in layers or not: a
// copy of a map's megabytes would cost a page fault every 4 KB. The room
// reserved and never written is still there, so the block is the same one.
TEST(MetafileRecording, ClosingHandsTheRecordedBlockOver) {
    constexpr size_t kReserved = size_t{8} << 20;
    for (const bool marked : {false, true}) {
        const HDC dc = CreateMetaFile(nullptr);
        ASSERT_TRUE(gdi::reserveMetafile(dc, kReserved));
        if (marked) gdi::beginMetafileLayer(dc, "coast");
        LineTo(dc, 5, 5);
        const HMETAFILE mf = CloseMetaFile(dc);
        const std::vector<uint8_t>* bytes = gdi::metafileBytes(mf);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(bytes->size(), size_t{2} * (9 + 5 + 3)) << "marked " << marked;
        EXPECT_GE(bytes->capacity(), kReserved) << "marked " << marked;
        DeleteMetaFile(mf);
    }
}

// The kernel's flags for the mapping that holds `address` (/proc/self/smaps'
// VmFlags line); empty when it is not found.
std::string mappingFlags(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > 8)
            inside = from <= at && at < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

// Room reserved ahead is about the picture's size, so it asks for huge
// pages from a few megabytes on (the map's few hundred faults fewer); a
// picture that only grows waits for tens of megabytes.
TEST(MetafileRecording, ReservedRoomAsksForHugePages) {
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "no transparent huge pages";
    constexpr size_t kMiB = size_t{1} << 20;
    for (const size_t reserved : {size_t{5} * kMiB, size_t{16} * kMiB}) {
        const HDC dc = CreateMetaFile(nullptr);
        ASSERT_TRUE(gdi::reserveMetafile(dc, reserved));
        LineTo(dc, 5, 5);
        const HMETAFILE mf = CloseMetaFile(dc);
        // Past the first huge page from the block's start: inside the hint.
        const uint8_t* middle = gdi::metafileBytes(mf)->data() + 2 * kMiB + 4096;
        const std::string flags = mappingFlags(middle);
        EXPECT_NE(flags.find(" hg"), std::string::npos) << reserved << ": " << flags;
        DeleteMetaFile(mf);
    }
    // Grown to a few megabytes without a reservation: plain pages.
    const HDC dc = CreateMetaFile(nullptr);
    for (int i = 0; i < 400'000; ++i) LineTo(dc, i & 0x7FFF, 1);
    const HMETAFILE mf = CloseMetaFile(dc);
    const std::string flags = mappingFlags(gdi::metafileBytes(mf)->data() + 2 * kMiB + 4096);
    EXPECT_EQ(flags.find(" hg"), std::string::npos) << flags;
    DeleteMetaFile(mf);
}

// Objects are written when first selected, not when created, and each then has a slot in a table.
// Selecting the brush again writes only its slot number. DeleteObject names no DC, yet the open
// recording must note it, since the slot is free for the dotted pen from then on.
TEST(MetafileRecording, SequenceIsRecordedByteForByte) {
    const HDC dc = CreateMetaFile(nullptr);
    ASSERT_NE(dc, 0);
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 160);
    const HPEN pen = CreatePen(PS_SOLID, 2, red);
    const HBRUSH brush = CreateSolidBrush(blue);

    SetWindowExt(dc, 600, 400);
    SelectObject(dc, pen);  // created in slot 0
    MoveTo(dc, 10, -20);
    // 70000 - 65536 = 4464 is the x that ends up in the record.
    LineTo(dc, 70000, 5);     // kept as its low 16 bits
    SelectObject(dc, brush);  // created in slot 1
    DeleteObject(pen);        // frees slot 0
    const HPEN dotted = CreatePen(PS_DOT, 1, blue);
    SelectObject(dc, dotted);  // reuses slot 0
    SelectObject(dc, brush);   // already in the table: selection only
    Rectangle(dc, 1, 2, 3, 4);
    Arc(dc, 10, 20, 110, 120, 60, 20, 10, 70);
    TextOut(dc, 5, 6, "abc", 3);
    const HMETAFILE mf = CloseMetaFile(dc);
    ASSERT_NE(mf, 0);

    // clang-format off
    const std::vector<uint16_t> body = {
        5, 0, 0x020C, 400, 600,                                  // SetWindowExt y, x
        8, 0, 0x02FA, PS_SOLID, 2, 0, lo(red), hi(red),          // CreatePenIndirect
        4, 0, 0x012D, 0,                                         // SelectObject 0
        5, 0, 0x0214, uint16_t(-20), 10,                         // MoveTo
        5, 0, 0x0213, 5, uint16_t(70000 & 0xFFFF),               // LineTo
        7, 0, 0x02FC, BS_SOLID, lo(blue), hi(blue), 0,           // CreateBrushIndirect
        4, 0, 0x012D, 1,                                         // SelectObject 1
        4, 0, 0x01F0, 0,                                         // DeleteObject 0
        8, 0, 0x02FA, PS_DOT, 1, 0, lo(blue), hi(blue),          // CreatePenIndirect
        4, 0, 0x012D, 0,                                         // SelectObject 0
        4, 0, 0x012D, 1,                                         // SelectObject 1
        7, 0, 0x041B, 4, 3, 2, 1,                                // Rectangle b, r, t, l
        11, 0, 0x0817, 70, 10, 20, 60, 120, 110, 20, 10,         // Arc
        8, 0, 0x0521, 3, 'a' | 'b' << 8, 'c', 6, 5,              // TextOut
        3, 0, 0x0000,                                            // end
    };
    // clang-format on
    std::vector<uint16_t> expected = {1, 9, 0x0300, 0, 0, 2, 11, 0, 0};
    expected.insert(expected.end(), body.begin(), body.end());
    // The size field counts header and end record too: 9 + 87 = 96 words. The other header values
    // are 2, as the dotted pen reuses a slot and no more than two are in use at once, and 11, the
    // length of the Arc record.
    expected[3] = static_cast<uint16_t>(expected.size());
    EXPECT_EQ(recorded(mf), expected);

    DeleteMetaFile(mf);
    DeleteObject(dotted);
    DeleteObject(brush);
}

// Coordinates of single calls are stored last first, but point lists keep their order with x
// before y. Colours are split low word first: 0x00112233 becomes 0x2233, 0x0011.
TEST(MetafileRecording, StateCallsAndPointLists) {
    const HDC dc = CreateMetaFile(nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, -3, 4);
    SetViewportExt(dc, 50, 60);
    SetViewportOrg(dc, 7, 8);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, 0x00112233);
    SetTextColor(dc, 0x00445566);
    SetROP2(dc, R2_NOT);
    SetPolyFillMode(dc, WINDING);
    ExcludeClipRect(dc, 1, 2, 3, 4);
    SaveDC(dc);
    RestoreDC(dc, -1);
    const POINT pts[] = {{1, 2}, {3, -4}};
    Polyline(dc, pts, 2);
    Polygon(dc, pts, 2);
    Ellipse(dc, 1, 2, 3, 4);
    SetPixel(dc, 9, 10, 0x00ABCDEF);
    const HMETAFILE mf = CloseMetaFile(dc);

    // clang-format off
    const std::vector<uint16_t> body = {
        4, 0, 0x0103, MM_ANISOTROPIC,
        5, 0, 0x020B, 4, uint16_t(-3),
        5, 0, 0x020E, 60, 50,
        5, 0, 0x020D, 8, 7,
        4, 0, 0x0102, TRANSPARENT,
        5, 0, 0x0201, 0x2233, 0x0011,
        5, 0, 0x0209, 0x5566, 0x0044,
        4, 0, 0x0104, R2_NOT,
        4, 0, 0x0106, WINDING,
        7, 0, 0x0415, 4, 3, 2, 1,
        3, 0, 0x001E,
        4, 0, 0x0127, uint16_t(-1),
        8, 0, 0x0325, 2, 1, 2, 3, uint16_t(-4),
        8, 0, 0x0324, 2, 1, 2, 3, uint16_t(-4),
        7, 0, 0x0418, 4, 3, 2, 1,
        7, 0, 0x041F, 0xCDEF, 0x00AB, 10, 9,
        3, 0, 0x0000,
    };
    // clang-format on
    const auto all = recorded(mf);
    // Fatal, because the iterators and indexes below need the nine header words to be there.
    ASSERT_EQ(all.size(), 9 + body.size());
    EXPECT_EQ(std::vector<uint16_t>(all.begin() + 9, all.end()), body);
    EXPECT_EQ(all[5], 0);  // no objects
    // Three words of header, one for the count and two for each of the two points make 8.
    EXPECT_EQ(all[6], 8);  // the point lists are the largest records
    DeleteMetaFile(mf);
}

// The recording DC checks arguments as every DC does: what another DC
// refuses is neither recorded nor kept.
TEST(MetafileRecording, RefusedCallsLeaveNoRecord) {
    // The calls run while the table below is being filled, in the order written, so all of them
    // are over before the loop looks at the results.
    const HDC dc = CreateMetaFile(nullptr);
    const struct {
        const char* call;
        bool refused;
        // clang-format off
    } cases[] = {
        {"SetROP2 99", SetROP2(dc, 99) == 0},
        {"SetROP2 0", SetROP2(dc, 0) == 0},
        {"SetBkMode 7", SetBkMode(dc, 7) == 0},
        {"SetPolyFillMode 3", SetPolyFillMode(dc, 3) == 0},
        {"SetMapMode 9", SetMapMode(dc, 9) == 0},
        {"SetWindowExt 0 5", SetWindowExt(dc, 0, 5) == 0},
        {"RestoreDC 1 unsaved", !RestoreDC(dc, 1)},
        {"RestoreDC -1 unsaved", !RestoreDC(dc, -1)},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_TRUE(c.refused) << c.call;
    // A refused value must not be kept either: both still have their defaults.
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);

    // Saves and restores share the basic DC's stack.
    SetROP2(dc, R2_NOT);
    // The result is the new depth of the stack, so the first save gives 1.
    EXPECT_EQ(SaveDC(dc), 1);
    SetROP2(dc, R2_XORPEN);
    EXPECT_TRUE(RestoreDC(dc, -1));
    // The old mode comes back through the restore alone; the expected words hold no further
    // SetROP2.
    EXPECT_EQ(GetROP2(dc), R2_NOT);
    // The stack is empty again, so this restore is refused and must be missing from the records
    // below.
    EXPECT_FALSE(RestoreDC(dc, -1));
    const HMETAFILE mf = CloseMetaFile(dc);

    // clang-format off
    const std::vector<uint16_t> body = {
        4, 0, 0x0104, R2_NOT,
        3, 0, 0x001E,
        4, 0, 0x0104, R2_XORPEN,
        4, 0, 0x0127, uint16_t(-1),
        3, 0, 0x0000,
    };
    // clang-format on
    const auto all = recorded(mf);
    ASSERT_GE(all.size(), 9u);
    EXPECT_EQ(std::vector<uint16_t>(all.begin() + 9, all.end()), body);
    DeleteMetaFile(mf);
}

// The header's object count is the highest number of slots in use at one time, not the number of
// objects created: four pens are made here, but it stays at 3.
TEST(MetafileRecording, MostObjectsAliveAtOnce) {
    const HDC dc = CreateMetaFile(nullptr);
    HPEN pens[3];
    for (auto& p : pens) {
        p = CreatePen(PS_SOLID, 1, 0);
        SelectObject(dc, p);
    }
    for (auto& p : pens) DeleteObject(p);
    // Three slots are free again; a fourth object takes slot 0.
    const HPEN last = CreatePen(PS_SOLID, 3, 0);
    SelectObject(dc, last);
    const HMETAFILE mf = CloseMetaFile(dc);
    const auto all = recorded(mf);
    EXPECT_EQ(all[5], 3);
    // The last selection before the end record names slot 0.
    ASSERT_GE(all.size(), 7u);
    // Four words of selection and three of the end record.
    EXPECT_EQ(std::vector<uint16_t>(all.end() - 7, all.end()),
              (std::vector<uint16_t>{4, 0, 0x012D, 0, 3, 0, 0}));
    DeleteMetaFile(mf);
    DeleteObject(last);
}

TEST(MetafileRecording, DeletingAnObjectNeverSelectedRecordsNothing) {
    const HDC dc = CreateMetaFile(nullptr);
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(pen);
    const HMETAFILE mf = CloseMetaFile(dc);
    // Nine header words and the end record make 12, and at three words the end record is also the
    // largest.
    EXPECT_EQ(recorded(mf), (std::vector<uint16_t>{1, 9, 0x0300, 12, 0, 0, 3, 0, 0, 3, 0, 0}));
    DeleteMetaFile(mf);
}

// A recording has no surface, so sizes and resolution are 0. Closing uses up the DC handle, after
// which drawing on it fails; deleting uses up the metafile handle, and a second delete is refused.
TEST(MetafileRecording, DeviceAnswersAsAMetafile) {
    const HDC dc = CreateMetaFile(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_METAFILE);
    for (int index : {HORZRES, VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX}) {
        EXPECT_EQ(GetDeviceCaps(dc, index), 0) << index;
    }
    const HMETAFILE mf = CloseMetaFile(dc);
    EXPECT_NE(mf, 0);
    EXPECT_EQ(CloseMetaFile(dc), 0);  // already closed
    EXPECT_EQ(LineTo(dc, 1, 1), FALSE);
    EXPECT_TRUE(DeleteMetaFile(mf));
    EXPECT_FALSE(DeleteMetaFile(mf));
    EXPECT_EQ(gdi::metafileBytes(mf), nullptr);
}

TEST(MetafileRecording, CloseRefusesOtherDeviceContexts) {
    const gdi::testing::LoggedSurface other;
    EXPECT_EQ(CloseMetaFile(other.handle), 0);
    EXPECT_NE(gdi::lookupDC(other.handle), nullptr);
}

}  // namespace
