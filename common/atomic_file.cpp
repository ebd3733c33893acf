/*
 * Carries a staged file from creation to its rename over the target. StagedFile is the shared
 * state: an open fd and a non-empty name mark what discardStaged still has to close and unlink.
 * writeAtomically creates the file, sets its mode, writes, commits and then syncs the folder, and
 * a failure after creation ends in discardStaged with the first errno kept.
 */
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace common {
namespace {

// Gives an unnamed staged file its name, just before the rename.
bool nameStaged(StagedFile& staged) {
    if (!staged.name.empty()) return true;
    const std::string fdPath = "/proc/self/fd/" + std::to_string(staged.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = staged.prefix + std::to_string(attempt);
        // The /proc entry is a symbolic link to the open file, so AT_SYMLINK_FOLLOW is needed to
        // link the file itself. Only a taken name (EEXIST) is worth another number.
        if (linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            staged.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

mode_t newFileMode() {
    // umask can only be read by setting it, so the old value is put back at once; 022 gives mode
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool writeAll(int fd, const void* data, size_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {  // no progress and no reason: never loop on it
            errno = EIO;
            return false;
        }
        // A write may take only part of the data; the next one goes on from there.
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

StagedFile createStaged(const std::string& prefix) {
    StagedFile staged;
    staged.prefix = prefix;
    std::string pattern = prefix + "XXXXXX";
    staged.fd = mkstemp(pattern.data());
    if (staged.fd >= 0) staged.name = pattern;
    return staged;
}

StagedFile createUnnamedStaged(const std::string& prefix) {
    // O_TMPFILE takes the folder, not a file name. Without O_EXCL the file may be linked in later.
    const int fd = open(folderOf(prefix).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return createStaged(prefix);
    return {fd, {}, prefix};
}

bool commitStaged(StagedFile& staged, const std::string& target) {
    // Synced before it is named and renamed, so that the target's name can't reach content not yet
    // on disk.
    bool ok = fsync(staged.fd) == 0 && nameStaged(staged);
    int why = errno;
    if (close(staged.fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    // Cleared even when close failed, so that discardStaged doesn't close the number a second
    // time.
    staged.fd = -1;
    if (ok && rename(staged.name.c_str(), target.c_str()) != 0) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        discardStaged(staged);
        errno = why;
        return false;
    }
    staged.name.clear();  // it is the target now
    return true;
}

void discardStaged(StagedFile& staged) {
    const int why = errno;
    if (staged.fd >= 0) close(staged.fd);
    if (!staged.name.empty()) unlink(staged.name.c_str());
    staged.fd = -1;
    staged.name.clear();
    errno = why;
}

WriteResult writeAtomically(const std::string& target, const void* data, size_t size,
                            const AtomicWrite& how) {
    StagedFile staged = how.unnamed ? createUnnamedStaged(how.prefix) : createStaged(how.prefix);
    if (staged.fd < 0) return WriteResult::NotStaged;
    struct stat existing {};
    // The mask drops the file type: 0100644 becomes 0644. With no target to stat, the new file's
    // mode applies.
    const mode_t mode = how.keepMode && stat(target.c_str(), &existing) == 0
                            ? existing.st_mode & 07777
                            : newFileMode();
    if (fchmod(staged.fd, mode) != 0 || !writeAll(staged.fd, data, size)) {
        discardStaged(staged);
        return WriteResult::NotWritten;
    }
    if (!commitStaged(staged, target)) return WriteResult::NotWritten;
    if (how.syncFolder) syncFolder(folderOf(target));
    return WriteResult::Written;
}

}  // namespace common
