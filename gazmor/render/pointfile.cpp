#include "render/pointfile.h"

#include <cerrno>

#include <unistd.h>

#include "kernel/file_io.h"

// Only a regular file: a FIFO would hang the pass for ever and a directory
// or a device holds no points.
TPointFile::TPointFile(const char* name)
    : fd_(kernel::openRegularFile(name).fd), at_(buffer_), end_(buffer_) {}

TPointFile::~TPointFile() {
    if (fd_ >= 0) close(fd_);
}

bool TPointFile::refill() {
    if (fd_ < 0) return false;
    const size_t left = static_cast<size_t>(end_ - at_);
    std::memmove(buffer_, at_, left);
    size_t have = left;
    at_ = buffer_;
    // A read may return less than asked before the end: read on until a
    // record is whole, the file ends or it fails.
    while (have < common::kPointRecordSize) {
        const ssize_t got = read(fd_, buffer_ + have, sizeof buffer_ - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += static_cast<size_t>(got);
    }
    end_ = buffer_ + have;
    return have >= common::kPointRecordSize;
}
