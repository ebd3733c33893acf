/*
 * Exercises the classic file calls on real files: creating, opening, seeking, reading and writing
 * through an HFILE, and testing for existence with OpenFile. Each test builds its file in a
 * ScratchDir and checks the returned counts and positions, or the bytes left on disk after the
 * handle is closed. Failed calls are expected to return HFILE_ERROR.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/scratch_dir.h"
#include "win16/kernel.h"

using testsupport::readText;
using testsupport::ScratchDir;
using testsupport::writeText;

namespace {

TEST(Files, CreateWriteSeekRead) {
    ScratchDir dir;
    const std::string path = dir / "data.bin";
    const HFILE out = _lcreat(path.c_str(), 0);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(_lwrite(out, "0123456789", 10), 10u);
    EXPECT_EQ(_lclose(out), 0);

    const HFILE in = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    char buffer[16] = {};
    // Ten bytes less four from the end is position 6, so the read of 10 below gets only "6789".
    EXPECT_EQ(_llseek(in, -4, SEEK_END_), 6);
    EXPECT_EQ(_lread(in, buffer, 10), 4u);  // a short read at the end
    EXPECT_STREQ(buffer, "6789");
    EXPECT_EQ(_llseek(in, 2, SEEK_SET_), 2);
    // Relative to the current position: 2 + 3 = 5, where the digit '5' stands.
    EXPECT_EQ(_llseek(in, 3, SEEK_CUR_), 5);
    EXPECT_EQ(_lread(in, buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '5');
    EXPECT_EQ(_lwrite(in, "x", 1), static_cast<UINT>(HFILE_ERROR));  // opened for reading
    // 7 is none of the three seek origins, so the call fails.
    EXPECT_EQ(_llseek(in, 0, 7), HFILE_ERROR);
    _lclose(in);
}

TEST(Files, AppendAtEndWithWriteMode) {
    ScratchDir dir;
    const std::string path = dir / "map.gmp";
    writeText(path, "picture");
    const HFILE f = _lopen(path.c_str(), OF_WRITE);
    ASSERT_NE(f, HFILE_ERROR);
    // Seeking to the end returns the length of "picture", 7, and the write then extends the file
    // from there.
    EXPECT_EQ(_llseek(f, 0, SEEK_END_), 7);
    EXPECT_EQ(_lwrite(f, "+trailer", 8), 8u);
    _lclose(f);
    EXPECT_EQ(readText(path), "picture+trailer");
}

TEST(Files, ZeroLengthWriteTruncates) {
    ScratchDir dir;
    const std::string path = dir / "t";
    writeText(path, "abcdef");
    const HFILE f = _lopen(path.c_str(), OF_READWRITE);
    _llseek(f, 3, SEEK_SET_);
    // A write of no bytes cuts the file at the current position, here 3, which leaves "abc". The
    // buffer is not needed and may be null.
    EXPECT_EQ(_lwrite(f, nullptr, 0), 0u);
    _lclose(f);
    EXPECT_EQ(readText(path), "abc");
}

TEST(Files, OpenFileExistTestsAndCloses) {
    ScratchDir dir;
    const std::string path = dir / "there";
    writeText(path, "x");
    OFSTRUCT info;
    const HFILE found = OpenFile(path.c_str(), &info, OF_EXIST);
    EXPECT_NE(found, HFILE_ERROR);
    EXPECT_STREQ(info.szPathName, path.c_str());
    EXPECT_EQ(OpenFile((dir / "absent").c_str(), &info, OF_EXIST), HFILE_ERROR);
    EXPECT_NE(info.nErrCode, 0);
    EXPECT_EQ(_lopen((dir / "absent").c_str(), OF_READ), HFILE_ERROR);
    // The handle OF_EXIST opened is closed again: the next open reuses it.
    const HFILE next = _lopen(path.c_str(), OF_READ);
    EXPECT_EQ(next, found);
    _lclose(next);
}

TEST(Files, OpenFileExistDoesNotWaitForAFifoWriter) {
    ScratchDir dir;
    const std::string fifo = (dir / "pipe.gmp");
    // Nobody opens the FIFO for writing, so an ordinary blocking open for reading would hang the
    // test rather than fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    OFSTRUCT info;
    EXPECT_NE(OpenFile(fifo.c_str(), &info, OF_EXIST), HFILE_ERROR);
}

}  // namespace
