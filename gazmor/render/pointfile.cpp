#include "render/pointfile.h"

#include <stdio_ext.h>

TPointFile::TPointFile(const char* name) : file_(std::fopen(name, "rb")) {
    // A larger buffer than the default: the files are read straight through.
    // One reader only: the stream need not lock for every record.
    if (file_) {
        std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_);
        __fsetlocking(file_, FSETLOCKING_BYCALLER);
    }
}

TPointFile::~TPointFile() {
    if (file_) std::fclose(file_);
}
