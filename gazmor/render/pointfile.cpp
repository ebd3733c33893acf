#include "render/pointfile.h"

#include <stdio_ext.h>
#include <unistd.h>

#include "kernel/file_io.h"

namespace {

// Only a regular file: a FIFO would hang the pass for ever and a directory
// or a device holds no points.
std::FILE* openpoints(const char* name) {
    const kernel::RegularFile file = kernel::openRegularFile(name);
    if (file.fd < 0) return nullptr;
    std::FILE* stream = fdopen(file.fd, "rb");
    if (!stream) close(file.fd);
    return stream;
}

}  // namespace

TPointFile::TPointFile(const char* name) : file_(openpoints(name)) {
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
