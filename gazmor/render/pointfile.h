// One layer's point file, read a record at a time through a buffer of its
// own; closed when the reader goes out of scope.
#pragma once
#include <cstddef>
#include <cstring>

#include "common/point_record.h"

class TPointFile {
public:
    explicit TPointFile(const char* name);
    ~TPointFile();
    TPointFile(const TPointFile&) = delete;
    TPointFile& operator=(const TPointFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The next whole record; false at the end or on a short read. A record
    // the buffer holds whole is taken from it in place.
    bool next(common::PointRecord& record) {
        if (end_ - at_ < long{common::kPointRecordSize} && !refill()) return false;
        using Bytes = const unsigned char[common::kPointRecordSize];
        record = common::decodePointRecord(*reinterpret_cast<Bytes*>(at_));
        at_ += common::kPointRecordSize;
        return true;
    }

private:
    // Moves what is left of the buffer to its start and reads after it;
    // false when no whole record can be had.
    bool refill();

    int fd_;
    const unsigned char* at_;
    const unsigned char* end_;
    unsigned char buffer_[1 << 16];
};
