/*
 * Plays metafiles into a device context that writes each call it gets as a line of text, and
 * compares those lines with the calls the records stand for. The bytes come from WmfBuilder, from
 * a recording made through the GDI calls, or from a random generator. They pass through
 * metafileFromBytes or CloseMetaFile to a handle, then through PlayMetaFile to the logging DC, and
 * the handle is deleted afterwards. The log belongs to the DC and keeps growing, so it has to be
 * emptied before a play whose calls are compared. Record parameters stand mostly in the reverse
 * order of the call's arguments, so y comes before x in the built records and after it in the log.
 */
#include <gtest/gtest.h>

#include <random>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/objects.h"
#include "gdi/testing/call_log_dc.h"
#include "metafile_test_support.h"

namespace {

using gdi::testing::Detail;
using gdi::testing::LoggedSurface;
using metafile_test::WmfBuilder;
namespace wmf = gdi::wmf;

// A device context that writes down every call it gets, for one test.
// It has nothing selected, so that a log ends with the metafile's own
// calls, not with the player selecting the DC's objects back.
class PlayTest : public testing::Test {
protected:
    PlayTest() { device->pen = device->brush = 0; }

    // Loads the bytes, plays them once and returns the calls of that play alone: the log is
    // emptied first, so calls a test made on dc earlier and the lines of a previous play do not
    // show. The checks are EXPECT, as ASSERT can only be used in functions returning void. The
    // result is a copy, which a later play does not change.
    std::vector<std::string> play(const std::vector<uint8_t>& bytes) {
        log.clear();
        const HMETAFILE mf = gdi::metafileFromBytes(bytes.data(), bytes.size());
        EXPECT_NE(mf, 0);
        EXPECT_TRUE(PlayMetaFile(dc, mf));
        DeleteMetaFile(mf);
        return log;
    }

    // The members below are initialized in this order and all reach into surface, so it has to
    // stay first.
    LoggedSurface surface{Detail::Everything};
    gdi::testing::CallLogDC* device = surface.log;
    // A reference to the device's own list: clearing it here empties what the device writes to.
    std::vector<std::string>& log = device->calls;
    HDC dc = surface.handle;
};

using Log = std::vector<std::string>;

// Goes the whole way from GDI calls to records and back. Pens and brushes are logged by their
// values, not their handles, with the colour as one number, red lowest: RGB(1, 2, 3) is 1 + 2 *
// 256 + 3 * 65536 = 197121.
TEST_F(PlayTest, RecordedCallsComeBackInOrder) {
    const HDC rec = CreateMetaFile(nullptr);
    const HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 2, 3));
    const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    // The negative height, like the -3 in LineTo below, has to keep its sign through the 16-bit
    // words of a record.
    SetWindowExt(rec, 600, -400);
    SelectObject(rec, pen);
    SelectObject(rec, brush);
    MoveTo(rec, 1, 2);
    LineTo(rec, -3, 4);
    Rectangle(rec, 1, 2, 3, 4);
    Ellipse(rec, 5, 6, 7, 8);
    Arc(rec, 1, 2, 3, 4, 5, 6, 7, 8);
    const POINT pts[] = {{1, 2}, {3, 4}, {5, 6}};
    Polyline(rec, pts, 3);
    Polygon(rec, pts, 3);
    TextOut(rec, 9, 10, "Gazmor", 6);
    // Records consist of 16-bit words, so three characters leave a spare byte, which must not come
    // back as text.
    TextOut(rec, 9, 11, "odd", 3);
    SetPixel(rec, 3, 4, RGB(7, 8, 9));
    // A balanced pair: the play adds no RestoreDC of its own at the end.
    SaveDC(rec);
    SetROP2(rec, R2_NOT);
    RestoreDC(rec, -1);
    const HMETAFILE mf = CloseMetaFile(rec);
    // Gone before the play, so the pen and brush in the log can only come from what the metafile
    // itself holds.
    DeleteObject(pen);
    DeleteObject(brush);

    log.clear();
    ASSERT_TRUE(PlayMetaFile(dc, mf));
    DeleteMetaFile(mf);
    EXPECT_EQ(log, (Log{
                       "SetWindowExt 600 -400",
                       "SelectPen 2 3 197121",
                       "SelectBrush 0 394500",
                       "MoveTo 1 2",
                       "LineTo -3 4",
                       "Rectangle 1 2 3 4",
                       "Ellipse 5 6 7 8",
                       "Arc 1 2 3 4 5 6 7 8",
                       "Polyline 1,2 3,4 5,6",
                       "Polygon 1,2 3,4 5,6",
                       "TextOut 9 10 Gazmor",
                       "TextOut 9 11 odd",
                       "SetPixel 3 4 591879",
                       "SaveDC",
                       "SetROP2 6",
                       "RestoreDC -1",
                   }));
    // The device had nothing selected before, so nothing was selected back and
    // the metafile's objects are gone.
    EXPECT_EQ(gdi::lookupObject(device->pen), nullptr);
}

// The metafile's pen takes slot 0 and its brush slot 1, in order of creation. The play logs two
// selections and one line, then two more selections that put the DC's own pen and brush back.
TEST_F(PlayTest, PreviousPenAndBrushAreSelectedBackAndObjectsDeleted) {
    const HPEN own = CreatePen(PS_SOLID, 7, 0);
    const HBRUSH ownBrush = CreateSolidBrush(RGB(0, 9, 0));
    // These two selections are logged as well, but play() clears the log before it starts.
    SelectObject(dc, own);
    SelectObject(dc, ownBrush);
    const auto bytes = WmfBuilder()
                           .record(wmf::META_CREATEPENINDIRECT, {PS_SOLID, 2, 0, 0xFF, 0})
                           .record(wmf::META_CREATEBRUSHINDIRECT, {BS_SOLID, 0xFF, 0, 0})
                           .record(wmf::META_SELECTOBJECT, {0})
                           .record(wmf::META_SELECTOBJECT, {1})
                           .record(wmf::META_LINETO, {1, 1})
                           .record(0, {})
                           .bytes();
    const Log got = play(bytes);
    // An ASSERT, because the indexes 3 and 4 below need the five lines to exist.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[3], "SelectPen 0 7 0");
    // RGB(0, 9, 0) is 9 * 256 = 2304.
    EXPECT_EQ(got[4], "SelectBrush 0 2304");
    EXPECT_EQ(device->pen, own);
    EXPECT_EQ(device->brush, ownBrush);
    DeleteObject(own);
    DeleteObject(ownBrush);
}

TEST_F(PlayTest, ForeignRecordsAndUnknownOnes) {
    const std::string text = "Hello";
    // Slots are shared by all kinds of objects: the font takes slot 0 and the pen slot 1. In the
    // text records a rectangle follows the options word only if the options ask for one, so the
    // second has four more words before its characters than the first.
    const auto bytes =
        WmfBuilder()
            .record(wmf::META_SETMAPMODE, {MM_ANISOTROPIC})
            .record(wmf::META_SETWINDOWORG, {20, 10})
            .record(wmf::META_OFFSETWINDOWORG, {uint16_t(-5), 5})
            .record(wmf::META_SETWINDOWEXT, {100, 200})
            .record(wmf::META_SCALEWINDOWEXT, {1, 2, 4, 1})  // x * 1/4, y * 2/1
            .record(wmf::META_SETTEXTALIGN, {0x18})
            .record(0x0626, {1, 2, 3, 4})  // an escape: not ours, skipped
            .record(wmf::META_SETBKMODE, {TRANSPARENT, 0})
            .record(wmf::META_SETTEXTCOLOR, {0x00FF, 0})
            .record(wmf::META_CREATEFONTINDIRECT, std::vector<uint16_t>(25, 0))
            .record(wmf::META_CREATEPENINDIRECT, {PS_SOLID, 1, 0, 0x1234, 0})
            .record(wmf::META_SELECTOBJECT, {0})  // the font, all zero
            .record(wmf::META_SELECTOBJECT, {1})  // the pen in the next slot
            .record(wmf::META_EXTTEXTOUT, {7, 8, 5, 0, 'H' | 'e' << 8, 'l' | 'l' << 8, 'o'})
            .record(wmf::META_EXTTEXTOUT, {7, 9, 2, 4, 0, 0, 9, 9, 'h' | 'i' << 8})
            .record(wmf::META_ROUNDRECT, {5, 6, 40, 30, 20, 10})
            .record(wmf::META_POLYPOLYGON, {2, 2, 3, 0, 0, 1, 1, 5, 5, 6, 6, 7, 7})
            .record(wmf::META_SETPIXEL, {0x00FF, 0x0000, 4, 3})
            .record(0, {})
            .record(wmf::META_LINETO, {9, 9})  // after the end record
            .bytes();
    // Relative records arrive as absolute calls: origin (10, 20) moved by (5, -5) gives 15 15, and
    // extent 200 x 100 scaled by 1/4 and 2/1 gives 50 200. The rounded rectangle arrives as a
    // plain one without its corner sizes. The LineTo behind the end record leaves no line.
    EXPECT_EQ(play(bytes),
              (Log{
                  "SetMapMode 8", "SetWindowOrg 10 20", "SetWindowOrg 15 15",
                  "SetWindowExt 200 100", "SetWindowExt 50 200", "SetTextAlign 24", "SetBkMode 1",
                  "SetTextColor 255", "SelectFont 0 0 0 ", "SelectPen 0 1 4660",
                  "ExtTextOut 8 7 0 Hello", "ExtTextOut 9 7 4 0 0 9 9 hi", "Rectangle 10 20 30 40",
                  "PolyPolygon 0,0 1,1 | 5,5 6,6 7,7", "SetPixel 3 4 255",
                  "SetTextAlign 0",  // the DC's own back at the end
              }));
}

// Neither shape has a call of its own on the device: each becomes an Arc plus the straight lines
// that close it.
TEST_F(PlayTest, PieAndChordAreOutlines) {
    // A circle of radius 10 around (10, 10): the pie from the right to the top.
    const auto bytes = WmfBuilder()
                           .record(wmf::META_MOVETO, {50, 40})
                           .record(wmf::META_PIE, {0, 10, 10, 30, 20, 20, 0, 0})
                           .record(wmf::META_CHORD, {0, 10, 10, 30, 20, 20, 0, 0})
                           .bytes();
    // The start (30, 10) lies outside the circle and only gives a direction, so the arc begins at
    // (20, 10) and ends at (10, 0). The pie closes from that end through the centre (10, 10) to
    // the start, the chord directly. These lines move the current position, so each shape ends
    // with a MoveTo back to (40, 50).
    EXPECT_EQ(play(bytes), (Log{
                               "MoveTo 40 50",
                               "Arc 0 0 20 20 30 10 10 0",
                               "MoveTo 10 0",
                               "LineTo 10 10",
                               "LineTo 20 10",
                               "MoveTo 40 50",
                               "Arc 0 0 20 20 30 10 10 0",
                               "MoveTo 10 0",
                               "LineTo 20 10",
                               "MoveTo 40 50",
                           }));
}

TEST_F(PlayTest, SlotsFollowDeletionAndRestoreStaysWithinTheMetafile) {
    // Deleting slot 0 frees it, and the pen of width 3 takes it rather than a new slot 2, so
    // selecting 0 and then 1 gives widths 3 and 2. Selecting or deleting an empty slot is passed
    // over and the play goes on. The RestoreDC at the start has no save of this metafile to undo,
    // so it does not reach the device, whose caller may have saves of its own.
    const auto bytes = WmfBuilder()
                           .record(wmf::META_RESTOREDC, {uint16_t(-1)})  // not its own save
                           .record(wmf::META_CREATEPENINDIRECT, {PS_SOLID, 1, 0, 1, 0})
                           .record(wmf::META_CREATEPENINDIRECT, {PS_SOLID, 2, 0, 2, 0})
                           .record(wmf::META_DELETEOBJECT, {0})
                           .record(wmf::META_CREATEPENINDIRECT, {PS_SOLID, 3, 0, 3, 0})
                           .record(wmf::META_SELECTOBJECT, {0})
                           .record(wmf::META_SELECTOBJECT, {1})
                           .record(wmf::META_SELECTOBJECT, {7})  // empty slot
                           .record(wmf::META_DELETEOBJECT, {9})
                           .record(wmf::META_SAVEDC, {})
                           .record(wmf::META_SAVEDC, {})
                           .bytes();
    // The two saves left open are undone at the end.
    EXPECT_EQ(play(bytes), (Log{
                               "SelectPen 0 3 3",
                               "SelectPen 0 2 2",
                               "SaveDC",
                               "SaveDC",
                               "RestoreDC -1",
                               "RestoreDC -1",
                           }));
}

// Only a record whose stated size runs past the bytes ends the play: the raw one claims 50 words
// and has 5, and the LineTo before it stays drawn. Other records are cut to what they hold. A
// polyline claiming 1000 points with four words gives two, and a poly-polygon stops before the
// first polygon that does not fit, here the one of 5000 points, dropping those behind it too.
TEST_F(PlayTest, DamagedRecordsStopPlayback) {
    struct Case {
        const char* name;
        WmfBuilder builder;
        // Empty for the plain text record: its position stands behind the characters, so a count
        // of 200 leaves no place to read it from. The extended text record has its position in
        // front and keeps the characters it has.
        Log expected;
    };
    // clang-format off
    Case cases[] = {
        {"a damaged record ends it",
         WmfBuilder().record(wmf::META_LINETO, {1, 2}).raw({50, 0, 0x0213, 3, 4}), {"LineTo 2 1"}},
        {"short records read as zero",
         WmfBuilder().record(wmf::META_LINETO, {7}).record(wmf::META_RECTANGLE, {}), {"LineTo 0 7", "Rectangle 0 0 0 0"}},
        {"point count beyond the record",
         WmfBuilder().record(wmf::META_POLYLINE, {1000, 1, 2, 3, 4}), {"Polyline 1,2 3,4"}},
        {"text count beyond the record", WmfBuilder().record(wmf::META_TEXTOUT, {200, 'a', 1, 2}), {}},
        {"ext text count beyond the record",
         WmfBuilder().record(wmf::META_EXTTEXTOUT, {1, 2, 200, 0, 'a' | 'b' << 8}), {"ExtTextOut 2 1 0 ab"}},
        {"advances cut short are left out",
         WmfBuilder().record(wmf::META_EXTTEXTOUT, {1, 2, 3, 0, 'a' | 'b' << 8, 'c', 10, 10}),
         {"ExtTextOut 2 1 0 abc"}},
        {"a rectangle cut short reads as zero",
         WmfBuilder().record(wmf::META_EXTTEXTOUT, {1, 2, 0, ETO_OPAQUE, 5}), {"ExtTextOut 2 1 2 5 0 0 0 "}},
        {"a font record cut short keeps what it has",
         WmfBuilder()
             .record(wmf::META_CREATEFONTINDIRECT, {uint16_t(-40), 0, 0, 0, 700, 1, 0, 0, 0, 'S' | 'e' << 8})
             .record(wmf::META_SELECTOBJECT, {0}),
         {"SelectFont -40 700 1 Se"}},
        {"polygon counts beyond the record",
         WmfBuilder().record(wmf::META_POLYPOLYGON, {3, 2, 5000, 1, 9, 9, 8, 8, 7, 7}),
         {"PolyPolygon 9,9 8,8"}},
    };
    // clang-format on
    for (Case& c : cases) EXPECT_EQ(play(c.builder.bytes()), c.expected) << c.name;
}

// Fonts, alignment and text as an office program writes them: a font by
// face, height, weight and slant, text with its opaque rectangle and the
// advance of each character.
TEST_F(PlayTest, TextWithFontsAlignmentAndAdvances) {
    // Height, width, two angles and weight, then four words of packed byte fields, the lowest byte
    // being the slant. The face name starts at the tenth word.
    std::vector<uint16_t> font = {uint16_t(-900), 0, 0, 0, 400, 1, 0, 0, 0};
    // Packs two characters into a word, the first in the low byte. The step of two needs a name of
    // even length, as these 12 characters are; an odd one would jump over the terminating zero.
    for (const char* c = "DejaVu Serif"; *c; c += 2) font.push_back(uint16_t(c[0] | (c[1] << 8)));
    while (font.size() < 25) font.push_back(0);
    const auto bytes = WmfBuilder()
                           .record(wmf::META_CREATEFONTINDIRECT, font)
                           .record(wmf::META_SELECTOBJECT, {0})
                           .record(wmf::META_SETTEXTALIGN, {TA_CENTER | TA_BASELINE | TA_UPDATECP})
                           .record(wmf::META_TEXTOUT, {3, 'M' | 'a' << 8, 'p', 20, 10})
                           .record(wmf::META_EXTTEXTOUT, {20, 10, 2, ETO_OPAQUE | ETO_CLIPPED, 1, 2,
                                                          3, 4, 'a' | 'b' << 8, 30, uint16_t(-5)})
                           .record(wmf::META_DELETEOBJECT, {0})
                           .bytes();
    // The alignment is 6 + 24 + 1 = 31 and the options are 2 + 4 = 6. The advances are signed, so
    // the last one comes back as -5.
    EXPECT_EQ(play(bytes), (Log{
                               "SelectFont -900 400 1 DejaVu Serif",
                               "SetTextAlign 31",
                               "TextOut 10 20 Map",
                               "ExtTextOut 10 20 6 1 2 3 4 ab 30 -5",
                               "SetTextAlign 0",
                           }));
}

TEST_F(PlayTest, NothingToPlay) {
    EXPECT_FALSE(PlayMetaFile(dc, 0));
    // A valid metafile with only its end record, so the false below is due to the missing DC.
    const auto bytes = WmfBuilder().record(0, {}).bytes();
    const HMETAFILE mf = gdi::metafileFromBytes(bytes.data(), bytes.size());
    EXPECT_FALSE(PlayMetaFile(0, mf));
    DeleteMetaFile(mf);
}

// Random bytes, random records behind a valid header, and damaged copies of
// a real recording: none may crash, read outside the metafile (run under
// the address sanitizer to see that) or leave an object behind.
TEST_F(PlayTest, GarbageNeverCrashes) {
    // A fixed seed, so that a failing round can be run again.
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> byte(0, 255);
    // Records that read counts, index slots, divide, or change the stack of saved states.
    const uint16_t functions[] = {wmf::META_LINETO,
                                  wmf::META_POLYLINE,
                                  wmf::META_POLYPOLYGON,
                                  wmf::META_TEXTOUT,
                                  wmf::META_EXTTEXTOUT,
                                  wmf::META_SELECTOBJECT,
                                  wmf::META_DELETEOBJECT,
                                  wmf::META_CREATEPENINDIRECT,
                                  wmf::META_CREATEBRUSHINDIRECT,
                                  wmf::META_RESTOREDC,
                                  wmf::META_SAVEDC,
                                  wmf::META_PIE,
                                  wmf::META_SCALEWINDOWEXT};

    const HDC rec = CreateMetaFile(nullptr);
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    SelectObject(rec, pen);
    for (int i = 0; i < 20; ++i) LineTo(rec, i, i);
    TextOut(rec, 1, 1, "text", 4);
    const HMETAFILE base = CloseMetaFile(rec);
    DeleteObject(pen);
    // A copy, since the bytes belong to the metafile deleted on the next line.
    const std::vector<uint8_t> recording = *gdi::metafileBytes(base);
    DeleteMetaFile(base);
    // Counted once the recording and its pen are gone, so each round has to come back to exactly
    // this number.
    const size_t objectsBefore = gdi::liveObjectCount();

    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        // The three kinds of input take turns, 1000 rounds each.
        switch (round % 3) {
            case 0:
                bytes.resize(static_cast<size_t>(random() % 200));
                for (auto& b : bytes) b = static_cast<uint8_t>(byte(random));
                break;
            case 1: {
                WmfBuilder builder;
                for (int r = 0; r < 8; ++r) {
                    std::vector<uint16_t> params(static_cast<size_t>(random() % 12));
                    // One word in four is arbitrary and the rest are below 8, so that many slots
                    // and counts are ones that exist and the play gets beyond the first checks.
                    for (auto& w : params)
                        w = static_cast<uint16_t>(random() % 4 == 0 ? random() : random() % 8);
                    builder.record(functions[random() % std::size(functions)], params);
                }
                bytes = builder.bytes();
                break;
            }
            default:
                bytes = recording;
                for (int k = 0; k < 4; ++k) {
                    // Up to four bytes change, all behind the header, which stays whole so that
                    // the damage reaches the records.
                    bytes[wmf::kHeaderBytes + random() % (bytes.size() - wmf::kHeaderBytes)] =
                        static_cast<uint8_t>(byte(random));
                }
                break;
        }
        const HMETAFILE mf = gdi::metafileFromBytes(bytes.data(), bytes.size());
        // Refusing the bytes is a proper answer to garbage.
        if (mf == 0) continue;
        // The result is left open, as damaged records may play in part; what counts is the object
        // count after the metafile is deleted.
        PlayMetaFile(dc, mf);
        DeleteMetaFile(mf);
        ASSERT_EQ(gdi::liveObjectCount(), objectsBefore) << "round " << round;
    }
}

}  // namespace
