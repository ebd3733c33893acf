// One layer's point file, read a record at a time through a buffered
// stream; closed when the reader goes out of scope.
#pragma once
#include <cstdio>
#include <cstring>

#include "common/point_record.h"

class TPointFile {
public:
    explicit TPointFile(const char* name);
    ~TPointFile();
    TPointFile(const TPointFile&) = delete;
    TPointFile& operator=(const TPointFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // The next whole record; false at the end or on a short read.
    // The stream is this reader's alone (see the constructor): a record
    // the stream's buffer holds whole is taken from it in place, without a
    // call into the run time; the rest go through an unlocked read.
    bool next(common::PointRecord& record) {
        unsigned char b[common::kPointRecordSize];
        if (file_->_IO_read_end - file_->_IO_read_ptr >= long{sizeof b}) {
            std::memcpy(b, file_->_IO_read_ptr, sizeof b);
            file_->_IO_read_ptr += sizeof b;
        } else if (fread_unlocked(b, 1, sizeof b, file_) != sizeof b) {
            return false;
        }
        record = common::decodePointRecord(b);
        return true;
    }

private:
    std::FILE* file_;
    char buffer_[1 << 16];
};
