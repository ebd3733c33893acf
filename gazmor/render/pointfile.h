// One layer's point file, read a record at a time through a buffered
// stream; closed when the reader goes out of scope.
#pragma once
#include <cstdio>

#include "common/point_record.h"

class TPointFile {
public:
    explicit TPointFile(const char* name);
    ~TPointFile();
    TPointFile(const TPointFile&) = delete;
    TPointFile& operator=(const TPointFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // The next whole record; false at the end or on a short read.
    bool next(common::PointRecord& record) { return common::readPointRecord(file_, record); }

private:
    std::FILE* file_;
    char buffer_[1 << 16];
};
