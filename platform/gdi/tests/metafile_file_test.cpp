/*
 * Tests how metafiles are stored: written to disk, read back, refused when malformed and passed
 * through global memory. Most tests record a small picture, copy its bytes out through
 * gdi::metafileBytes and compare them with what a copy, a file or a memory block holds. Malformed
 * input is mostly made by altering those good bytes, so that a case differs from a valid metafile
 * in a known way. The fixture gives each test its own scratch directory, which lets a test count
 * the files left in it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "metafile_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "win16/kernel.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class MetafileFileTest : public testing::Test {
protected:
    std::string path(const char* name) const { return scratch / name; }

    // A file that cannot be opened reads as empty, so comparing it with a recorded picture fails
    // without an exception.
    static Bytes read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces any existing content. The stream is a temporary, so the file is closed before the
    // caller opens it.
    static void write(const std::string& p, const Bytes& bytes) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // A small recorded picture: window extent, a pen, a few lines.
    static HMETAFILE picture(int lines = 3) {
        // Without a file name the picture is recorded in memory.
        const HDC dc = CreateMetaFile(nullptr);
        SetWindowExt(dc, 200, 100);
        const HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 128, 0));
        SelectObject(dc, pen);
        MoveTo(dc, 0, 0);
        for (int i = 1; i <= lines; ++i) LineTo(dc, i * 7 % 200, i * 3 % 100);
        const HMETAFILE mf = CloseMetaFile(dc);
        // The pen is selected into the DC until the metafile is closed, so it is deleted only now.
        DeleteObject(pen);
        return mf;
    }

    testsupport::ScratchDir scratch;
    // Bound to the path inside scratch, so it must be declared after it.
    const fs::path& dir = scratch.path();
};

TEST_F(MetafileFileTest, CopyToDiskWritesTheBytesAndGetMetaFileReadsThemBack) {
    const HMETAFILE mf = picture();
    // This copies the bytes, so the reference does not depend on the handle.
    const Bytes bytes = *gdi::metafileBytes(mf);
    const std::string file = path("map.gmp");
    write(file, Bytes(5000, 0xAA));  // an older, longer file is replaced

    const HMETAFILE copy = CopyMetaFile(mf, file.c_str());
    ASSERT_NE(copy, 0);
    EXPECT_EQ(read(file), bytes);
    EXPECT_EQ(*gdi::metafileBytes(copy), bytes);
    EXPECT_TRUE(DeleteMetaFile(copy));
    EXPECT_TRUE(fs::exists(file));  // deleting the handle keeps the file

    // Our map files carry a trailer after the metafile's end.
    Bytes withTrailer = bytes;
    withTrailer.resize(bytes.size() + 262, 0x5C);
    write(file, withTrailer);
    const HMETAFILE opened = GetMetaFile(file.c_str());
    ASSERT_NE(opened, 0);
    EXPECT_EQ(*gdi::metafileBytes(opened), bytes);

    // The picture lives in memory: its file can be replaced while it is open.
    write(file, Bytes(10, 0));
    // The file now holds ten zero bytes, so the full picture can only come from the opened handle.
    const HMETAFILE again = CopyMetaFile(opened, file.c_str());
    ASSERT_NE(again, 0);
    EXPECT_EQ(read(file), bytes);
    // Only the file remains in the directory: no temporary files are left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    DeleteMetaFile(again);
    DeleteMetaFile(opened);
    DeleteMetaFile(mf);
}

TEST_F(MetafileFileTest, GetMetaFileRejectsWhatIsNotAMetafile) {
    const HMETAFILE mf = picture();
    const Bytes good = *gdi::metafileBytes(mf);
    DeleteMetaFile(mf);
    // Returns a copy with one byte replaced and leaves the good bytes alone for the next case.
    // Header fields are little-endian, so offset 5 is the high byte of the version.
    auto changed = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"empty", {}},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 17)},
        {"type 3", changed(0, 3)},
        {"header size 10", changed(2, 10)},
        {"version 0x0200", changed(5, 2)},
        {"size beyond the file", Bytes(good.begin(), good.end() - 2)},
        {"size below the header", changed(6, 4)},
        {"text", Bytes{'[', 'G', 'a', 'z', 'm', 'o', 'r', ']', '\n', 'a', '=', '1', '\n',
                       'b', '=', '2', '\n', '\n', '\n', '\n'}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The file reader and the memory reader get the same bytes, and both must refuse them.
        write(path("bad"), c.bytes);
        EXPECT_EQ(GetMetaFile(path("bad").c_str()), 0) << c.name;
        EXPECT_EQ(gdi::metafileFromBytes(c.bytes.data(), c.bytes.size()), 0) << c.name;
    }
    EXPECT_EQ(GetMetaFile(path("absent").c_str()), 0);
    EXPECT_EQ(GetMetaFile(dir.c_str()), 0);

    // A size that counts a placeable header in front, as some writers give
    // it: the records tell the end, and the copy's header the true size.
    Bytes placeable(gdi::wmf::kPlaceableBytes, 0);
    gdi::wmf::putDword(placeable.data(), gdi::wmf::kPlaceableKey);
    // The size field counts 16-bit words, hence the division by 2. The inflated size is written
    // before the placeable header goes in front, while the offset still counts from the start of
    // the metafile.
    Bytes counted = good;
    gdi::wmf::putDword(counted.data() + gdi::wmf::kSizeAt,
                       static_cast<uint32_t>((good.size() + placeable.size()) / 2));
    counted.insert(counted.begin(), placeable.begin(), placeable.end());
    const HMETAFILE lenient = gdi::metafileFromBytes(counted.data(), counted.size());
    ASSERT_NE(lenient, 0);
    // Equality with the good bytes shows both that the placeable header is gone and that the
    // inflated size has been put right.
    EXPECT_EQ(*gdi::metafileBytes(lenient), good);
    DeleteMetaFile(lenient);
    // The end record is three words long, so losing one word is enough to spoil it.
    counted.resize(counted.size() - 2);  // and without its end record, refused
    EXPECT_EQ(gdi::metafileFromBytes(counted.data(), counted.size()), 0);

    // Disk metafiles of other programs (type 2) are read too.
    write(path("disk"), changed(0, 2));
    const HMETAFILE disk = GetMetaFile(path("disk").c_str());
    EXPECT_NE(disk, 0);
    DeleteMetaFile(disk);
}

// A file is read only as far as a sound metafile goes: 0 and errno 0 for
// bytes that are not a whole one, 0 and the system's errno for a file that
// cannot be read.
TEST_F(MetafileFileTest, GetMetaFileReadsOnlyWholeMetafilesAndTellsWhy) {
    const HMETAFILE mf = picture();
    const Bytes good = *gdi::metafileBytes(mf);
    DeleteMetaFile(mf);
    const Bytes trailer(262, 0x5C);
    // With a trailer behind them the damaged metafiles do not simply run out of file; they must be
    // refused for what their records say.
    const auto followed = [&](Bytes b) {
        b.insert(b.end(), trailer.begin(), trailer.end());
        return b;
    };
    const size_t firstRecord = gdi::wmf::kHeaderBytes;
    Bytes zeroRecord = followed(good);
    // A record begins with its own size in words. At zero, stepping from record to record would
    // never move forward.
    gdi::wmf::putDword(zeroRecord.data() + firstRecord, 0);
    Bytes hugeRecord = followed(good);
    // 0x10000 words are 131072 bytes, far more than the picture and trailer together.
    gdi::wmf::putDword(hugeRecord.data() + firstRecord, 0x10000);
    Bytes headerOnly(good.begin(), good.begin() + gdi::wmf::kHeaderBytes);
    // The size is set to the header alone, so the header agrees with itself and only the lack of
    // an end record is wrong.
    gdi::wmf::putDword(headerOnly.data() + gdi::wmf::kSizeAt, gdi::wmf::kHeaderWords);
    // Cuts off the whole end record of 6 bytes, then corrects the size so that it does not give
    // the fault away first.
    Bytes noEnd(good.begin(), good.end() - 6);
    gdi::wmf::putDword(noEnd.data() + gdi::wmf::kSizeAt, static_cast<uint32_t>(noEnd.size() / 2));
    for (const auto& [name, bytes] : {std::pair{"zero-size record", zeroRecord},
                                      std::pair{"record beyond the metafile", hugeRecord},
                                      std::pair{"header and trailer", followed(headerOnly)},
                                      std::pair{"no end record", followed(noEnd)}}) {
        write(path("bad"), bytes);
        // A value other than 0 is set beforehand, so finding 0 afterwards proves that the call
        // cleared it.
        errno = EBADF;
        EXPECT_EQ(GetMetaFile(path("bad").c_str()), 0) << name;
        EXPECT_EQ(errno, 0) << name;
    }

    // A header claiming gigabytes over a sparse file of them, records of
    // nothing: refused at its first record.
    Bytes claimsAll = good;
    // 0x60000000 words are 3 GiB, exactly the length the file is given below, so the claimed size
    // fits the file and cannot be the reason for refusal.
    gdi::wmf::putDword(claimsAll.data() + gdi::wmf::kSizeAt, 0x60000000);
    gdi::wmf::putDword(claimsAll.data() + firstRecord, 0);
    write(path("sparse"), claimsAll);
    fs::resize_file(path("sparse"), uint64_t{3} << 30);
    EXPECT_EQ(GetMetaFile(path("sparse").c_str()), 0);
    EXPECT_EQ(errno, 0);
    // Larger than any picture the program can hold: refused unread.
    fs::resize_file(path("sparse"), gdi::kMaxMetafileFileBytes + 1);
    EXPECT_EQ(GetMetaFile(path("sparse").c_str()), 0);
    // EFBIG sets a file that is too large apart from one that is merely not a metafile, which
    // leaves errno at 0.
    EXPECT_EQ(errno, EFBIG);

    // One link leads to a name that does not exist, and two lead to each other, so opening them
    // fails with ENOENT and ELOOP.
    fs::create_symlink(path("nowhere"), path("dangling"));
    fs::create_symlink(path("loop-b"), path("loop-a"));
    fs::create_symlink(path("loop-a"), path("loop-b"));
    for (const auto& [name, error] :
         {std::pair{"absent", ENOENT}, std::pair{"dangling", ENOENT}, std::pair{"loop-a", ELOOP}}) {
        // Here errno starts at 0, so the expected value must come from the call.
        errno = 0;
        EXPECT_EQ(GetMetaFile(path(name).c_str()), 0) << name;
        EXPECT_EQ(errno, error) << name;
    }
    errno = EBADF;
    EXPECT_EQ(GetMetaFile(dir.c_str()), 0);
    // A directory counts as something that is not a metafile, not as a file that failed to be
    // read.
    EXPECT_EQ(errno, 0);

    // A size that counts a placeable header, then a trailer: the end record
    // tells where the picture ends.
    Bytes counted(gdi::wmf::kPlaceableBytes + good.size(), 0);
    gdi::wmf::putDword(counted.data(), gdi::wmf::kPlaceableKey);
    std::copy(good.begin(), good.end(), counted.begin() + gdi::wmf::kPlaceableBytes);
    // The claimed size is one word more than the whole file with its trailer, so it cannot be met
    // and cannot mark the end of the picture.
    gdi::wmf::putDword(counted.data() + gdi::wmf::kPlaceableBytes + gdi::wmf::kSizeAt,
                       static_cast<uint32_t>((counted.size() + trailer.size()) / 2 + 1));
    write(path("counted"), followed(counted));
    const HMETAFILE lenient = GetMetaFile(path("counted").c_str());
    ASSERT_NE(lenient, 0);
    EXPECT_EQ(*gdi::metafileBytes(lenient), good);
    DeleteMetaFile(lenient);
}

TEST_F(MetafileFileTest, PlaceableHeaderIsSkipped) {
    const HMETAFILE mf = picture();
    const Bytes bytes = *gdi::metafileBytes(mf);
    DeleteMetaFile(mf);
    // The header is spelled out in bytes instead of being built with the gdi::wmf helpers, so this
    // check does not rest on their constants.
    Bytes placeable = {0xD7, 0xCD, 0xC6, 0x9A, 0,    0, 0, 0, 0, 0, 200,
                       0,    100,  0,    0xA0, 0x05, 0, 0, 0, 0, 0, 0};
    placeable.insert(placeable.end(), bytes.begin(), bytes.end());
    write(path("placeable.wmf"), placeable);
    const HMETAFILE opened = GetMetaFile(path("placeable.wmf").c_str());
    ASSERT_NE(opened, 0);
    // The opened metafile begins at the standard header; the placeable one is not kept.
    EXPECT_EQ(*gdi::metafileBytes(opened), bytes);
    DeleteMetaFile(opened);
}

TEST_F(MetafileFileTest, FailedCopyLeavesTheExistingFileUntouched) {
    // Two hundred lines make the picture far larger than the 64 bytes allowed below.
    const HMETAFILE mf = picture(200);
    const std::string file = path("keep.gmp");
    const Bytes old = {'o', 'l', 'd'};
    write(file, old);

    // A file size limit below the picture's size makes the write fail.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error that CopyMetaFile can report.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const HMETAFILE copy = CopyMetaFile(mf, file.c_str());
    // The limit and the handler are restored before the checks, so that later file writes in this
    // process are not affected.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(copy, 0);
    EXPECT_EQ(read(file), old);
    // The one entry is keep.gmp itself: the failed copy left no partial file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_EQ(CopyMetaFile(mf, path("no/such/dir/x.gmp").c_str()), 0);
    EXPECT_EQ(CopyMetaFile(0, file.c_str()), 0);
    DeleteMetaFile(mf);
}

TEST_F(MetafileFileTest, MemoryCopiesOutliveTheOriginal) {
    const HMETAFILE mf = picture();
    const Bytes bytes = *gdi::metafileBytes(mf);
    const HMETAFILE copy = CopyMetaFile(mf, nullptr);
    ASSERT_NE(copy, 0);
    EXPECT_NE(copy, mf);
    DeleteMetaFile(mf);
    // Checked after the first handle is deleted and before the pointer is followed, since
    // metafileBytes gives null for a handle that is gone.
    ASSERT_NE(gdi::metafileBytes(copy), nullptr);
    EXPECT_EQ(*gdi::metafileBytes(copy), bytes);
    DeleteMetaFile(copy);
}

TEST_F(MetafileFileTest, BitsTravelThroughGlobalMemory) {
    const HMETAFILE mf = picture();
    const Bytes bytes = *gdi::metafileBytes(mf);
    const HGLOBAL bits = GetMetaFileBits(mf);
    ASSERT_NE(bits, 0);
    EXPECT_EQ(gdi::metafileBytes(mf), nullptr);  // the handle is gone
    // The sizes must agree before memcmp reads that many bytes from the block.
    ASSERT_EQ(GlobalSize(bits), bytes.size());
    EXPECT_EQ(std::memcmp(GlobalLock(bits), bytes.data(), bytes.size()), 0);
    GlobalUnlock(bits);

    // On success the block passes to the new metafile, so from here only the metafile is deleted
    // and the block is not freed.
    const HMETAFILE back = SetMetaFileBits(bits);
    ASSERT_NE(back, 0);
    EXPECT_EQ(*gdi::metafileBytes(back), bytes);
    EXPECT_EQ(GlobalSize(bits), 0u);  // the block became the metafile
    DeleteMetaFile(back);

    // GHND fills the block with zeros, and those are not a valid metafile header. After the
    // refusal the block still belongs to the caller, who must free it.
    const HGLOBAL junk = GlobalAlloc(GHND, 40);
    EXPECT_EQ(SetMetaFileBits(junk), 0);
    EXPECT_EQ(GlobalSize(junk), 40u);  // still the caller's
    GlobalFree(junk);
}

TEST_F(MetafileFileTest, CreateMetaFileWithANameWritesItOnClose) {
    const std::string file = path("direct.wmf");
    const HDC dc = CreateMetaFile(file.c_str());
    LineTo(dc, 3, 4);
    // Closing both writes the file and returns a usable handle, whose bytes must match the file.
    const HMETAFILE mf = CloseMetaFile(dc);
    ASSERT_NE(mf, 0);
    EXPECT_EQ(read(file), *gdi::metafileBytes(mf));
    DeleteMetaFile(mf);
}

// An independent reader accepts what we write (where it is installed).
TEST_F(MetafileFileTest, AnotherReaderAcceptsOurMetafiles) {
    const char* tool = "/usr/bin/wmf2svg";
    if (access(tool, X_OK) != 0) GTEST_SKIP() << "wmf2svg is not installed";
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 200, 100);
    const HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 128, 0));
    LOGBRUSH hollow{BS_HOLLOW, 0, 0};
    const HBRUSH brush = CreateBrushIndirect(&hollow);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    MoveTo(dc, 10, 10);
    LineTo(dc, 190, 90);
    Rectangle(dc, 5, 5, 195, 95);
    Ellipse(dc, 20, 20, 60, 60);
    // The arc runs between the middle of the right side of its box, (140, 40), and the middle of
    // the left side, (100, 40), so it is half an ellipse.
    Arc(dc, 100, 20, 140, 60, 140, 40, 100, 40);
    const HMETAFILE mf = CloseMetaFile(dc);
    DeleteObject(pen);
    DeleteObject(brush);
    const std::string wmfPath = path("picture.wmf"), svgPath = path("picture.svg");
    ASSERT_NE(CopyMetaFile(mf, wmfPath.c_str()), 0);
    DeleteMetaFile(mf);

    const testsupport::ChildRun run = testsupport::runProgram(dir, tool, {"-o", svgPath, wmfPath});
    EXPECT_EQ(run.status, 0) << run.err;
    const Bytes svg = read(svgPath);
    const std::string text(svg.begin(), svg.end());
    // Only the presence of the shapes is checked, because the rest of the SVG text is up to the
    // tool.
    EXPECT_NE(text.find("<line"), std::string::npos) << text;
    EXPECT_NE(text.find("<ellipse"), std::string::npos) << text;
}

}  // namespace
