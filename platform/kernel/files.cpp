// File handles: the HFILE is the POSIX file descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "win16/kernel.h"

namespace {

constexpr UINT kIoError = static_cast<UINT>(HFILE_ERROR);

// Only the two lowest bits choose the access, and a value other than write or read-write opens for
// reading.
int accessFlags(int mode) {
    switch (mode & 0x3) {
        case OF_WRITE: return O_WRONLY;
        case OF_READWRITE: return O_RDWR;
        default: return O_RDONLY;
    }
}

HFILE openWithFlags(LPCSTR path, int flags, mode_t permissions) {
    if (path == nullptr) return HFILE_ERROR;
    int fd;
    // A signal can interrupt an open that waits, so it is tried again.
    do {
        fd = open(path, flags | O_CLOEXEC, permissions);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? HFILE_ERROR : fd;
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) { return openWithFlags(path, accessFlags(mode), 0); }

// Attribute bit 0 makes the file read-only; the handle is still writable.
HFILE _lcreat(LPCSTR path, int attribute) {
    // The permissions matter only when the file is created, less the umask; an existing file is
    // emptied and keeps its own.
    return openWithFlags(path, O_RDWR | O_CREAT | O_TRUNC, (attribute & 1) ? 0444 : 0666);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    int whence;
    switch (origin) {
        case SEEK_SET_: whence = SEEK_SET; break;
        case SEEK_CUR_: whence = SEEK_CUR; break;
        case SEEK_END_: whence = SEEK_END; break;
        default: return HFILE_ERROR;
    }
    const off_t pos = lseek(file, offset, whence);
    // A LONG cannot hold a position above 0x7FFFFFFF, so that is reported as an error instead of a
    // negative number.
    if (pos < 0 || pos > 0x7FFFFFFF) return HFILE_ERROR;
    return static_cast<LONG>(pos);
}

// Reads on until `count` bytes are in or the file ends, so a smaller result means the end was
// reached. An error returns no count, even after some bytes were read.
UINT _lread(HFILE file, void* buffer, UINT count) {
    auto* p = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = read(file, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kIoError;
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// As of old, writing 0 bytes cuts the file at the current position.
UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    if (count == 0) {
        const off_t pos = lseek(file, 0, SEEK_CUR);
        return pos >= 0 && ftruncate(file, pos) == 0 ? 0 : kIoError;
    }
    auto* p = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = write(file, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as an error too, since trying again might never end.
        if (n <= 0) return kIoError;
        done += static_cast<UINT>(n);
    }
    return done;
}

HFILE _lclose(HFILE file) { return close(file) == 0 ? 0 : HFILE_ERROR; }

HFILE OpenFile(LPCSTR path, OFSTRUCT* info, UINT style) {
    HFILE file;
    if (style & OF_CREATE) {
        file = _lcreat(path, 0);
    } else if (style & OF_EXIST) {
        // Only a test: a FIFO without a writer must not hold it up.
        file = openWithFlags(path, accessFlags(static_cast<int>(style)) | O_NONBLOCK, 0);
    } else {
        file = _lopen(path, static_cast<int>(style));
    }
    // Saved at once, before later calls can change errno.
    const int error = errno;
    if (info != nullptr) {
        std::memset(info, 0, sizeof *info);
        info->cBytes = sizeof *info;
        info->fFixedDisk = 1;
        if (file == HFILE_ERROR) info->nErrCode = static_cast<WORD>(error);
        // The memset left the last byte zero, and copying one byte less than the size keeps it so
        // for a long path.
        if (path != nullptr) std::strncpy(info->szPathName, path, sizeof info->szPathName - 1);
    }
    // With OF_EXIST the returned handle is already closed: it tells that the file could be opened
    // and must not be used for reading.
    if (file != HFILE_ERROR && (style & OF_EXIST)) _lclose(file);
    return file;
}
