/*
 * Replaces and reads whole files through POSIX calls. Both ways of replacing follow a symbolic
 * link to its target, clear what dead processes left beside it, and name their temporary file
 * after the target and the process id. writeFileAtomically does all in one call; the stepwise way
 * is createFileBeside, then the caller's own writing by name, then replaceFile. Reading goes
 * through openRegularFile, which turns away anything but a regular file before a byte is read.
 */
#include "kernel/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/atomic_file.h"

namespace kernel {
namespace {

// The file a write to `path` replaces: a symbolic link is followed to its
// target, so that the link stays a link. Empty when the link leads nowhere.
std::string replacedFile(const std::string& path) {
    struct stat link {};
    // lstat looks at the link itself, not its target. A path that does not exist yet comes back
    // unchanged, so that it can be created.
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* target = realpath(path.c_str(), nullptr);
    if (target == nullptr) return {};
    std::string resolved(target);
    std::free(target);
    return resolved;
}

// A temporary file is named after its target and the process writing it:
// "<target>.tmp<pid>-<suffix>", so that one left by a process that no
// longer runs can be told from one being written.
std::string stagedPrefix(const std::string& path) {
    // parseTempName relies on the digits and the '-' after them; the two must change together.
    return path + ".tmp" + std::to_string(getpid()) + "-";
}

// The target a temporary file's name is for, and its process; pid 0 for a
// name that is no temporary file's. The first ".tmp<pid>-" counts: a save
// whose own temporary file is written through another leaves
// "<target>.tmp<pid>-<suffix>.tmp<pid>-<n>" when killed at that moment.
struct TempName {
    std::string target;
    long pid = 0;
};
TempName parseTempName(const std::string& name) {
    // Starting at 1 keeps the target from being empty. "a.map.tmp12-x.tmp12-3" gives "a.map" and
    // 12; in "a.tmpl.tmp7-1" the first ".tmp" has no digit after it, so the target is "a.tmpl".
    for (auto at = name.find(".tmp", 1); at != std::string::npos; at = name.find(".tmp", at + 1)) {
        const char* digits = name.c_str() + at + 4;
        // strtol alone would also accept leading blanks or a sign.
        if (*digits < '0' || *digits > '9') continue;
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        if (pid > 0 && *end == '-') return {name.substr(0, at), pid};
    }
    return {};
}

}  // namespace

void removeStaleTemps(const std::string& requested) {
    const std::string path = replacedFile(requested);
    if (path.empty()) return;
    const std::string dir = common::folderOf(path);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    // A name whose only dot comes first, such as ".map", counts as having no extension.
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    DIR* listing = opendir(dir.c_str());
    if (!listing) return;
    while (const dirent* entry = readdir(listing)) {
        const TempName temp = parseTempName(entry->d_name);
        if (temp.pid == 0 || temp.pid == getpid()) continue;
        // Saving "b.map" also clears "a.map.tmp12-x" once process 12 is gone.
        const bool kin =
            temp.target == name || (!extension.empty() && temp.target.size() > extension.size() &&
                                    temp.target.ends_with(extension));
        // Signal 0 delivers nothing and only asks whether the process exists. Just ESRCH proves it
        // gone: EPERM means it runs under another user, so its file stays.
        if (kin && kill(static_cast<pid_t>(temp.pid), 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

bool writeFileAtomically(const std::string& requested, const void* data, size_t size) {
    if (requested.empty() || requested.back() == '/') {
        errno = EISDIR;
        return false;
    }
    const std::string path = replacedFile(requested);
    if (path.empty()) return false;
    struct stat existing {};
    const bool exists = stat(path.c_str(), &existing) == 0;
    // A rename would put a plain file in place of a device or FIFO, so only a regular file or a
    // free name goes on.
    if (exists && !S_ISREG(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }

    removeStaleTemps(path);
    return common::writeAtomically(path, data, size,
                                   {.prefix = stagedPrefix(path), .keepMode = true, .unnamed = true}) ==
           common::WriteResult::Written;
}

std::string createFileBeside(const std::string& requested) {
    if (requested.empty() || requested.back() == '/') {
        errno = EISDIR;
        return {};
    }
    const std::string path = replacedFile(requested);
    if (path.empty()) return {};
    removeStaleTemps(path);
    common::StagedFile staged = common::createStaged(stagedPrefix(path));
    if (staged.fd < 0) return {};
    // The caller writes by name, and replaceFile opens the file again itself.
    close(staged.fd);
    return staged.name;
}

bool replaceFile(const std::string& temp, const std::string& requested) {
    const std::string path = replacedFile(requested);
    struct stat existing {};
    const bool exists = !path.empty() && stat(path.c_str(), &existing) == 0;
    common::StagedFile staged;
    // Named before the checks, so that discardStaged knows the file whichever step fails.
    staged.name = temp;
    if (path.empty()) {
        errno = ENOENT;
    } else if (exists && !S_ISREG(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EPERM;
    } else {
        // The mask drops the file type: 0100644 becomes 0644.
        const mode_t mode = exists ? (existing.st_mode & 07777) : common::newFileMode();
        staged.fd = open(temp.c_str(), O_WRONLY | O_CLOEXEC);
        // The mode is set before the rename, so the new file never shows under `path` with other
        // permissions.
        if (staged.fd >= 0 && fchmod(staged.fd, mode) == 0 && common::commitStaged(staged, path)) {
            common::syncFolder(common::folderOf(path));
            return true;
        }
    }
    common::discardStaged(staged);
    return false;
}

RegularFile openRegularFile(const std::string& path) {
    RegularFile file;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.errorNumber = errno;
        file.missing = errno == ENOENT || errno == ENOTDIR;
        file.error = std::strerror(errno);
        return file;
    }
    struct stat st {};
    // Asking the open descriptor, not the path, checks the very file that will be read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        file.error = S_ISDIR(st.st_mode) ? "a directory" : "not a regular file";
        close(fd);
        return file;
    }
    // Reads of a regular file never wait anyway; later readers expect a
    // blocking descriptor.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.fd = fd;
    return file;
}

FileBytes readRegularFile(const std::string& path, size_t limit) {
    FileBytes result;
    RegularFile file = openRegularFile(path);
    if (file.fd < 0) {
        result.missing = file.missing;
        result.error = file.error;
        return result;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(file.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            break;
        }
        if (n == 0) {
            // Set only at the end of the file, so a failed read never passes for a short file; an
            // empty file gives an empty vector, not nullopt.
            result.bytes = std::move(bytes);
            break;
        }
        // Checked before appending, so `bytes` never outgrows the limit; exactly `limit` bytes
        // still pass.
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            result.error = "larger than " + std::to_string(limit) + " bytes";
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    close(file.fd);
    return result;
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Starting at 1 skips a leading '/': "/a/b" makes "/a", then "/a/b".
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        const std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    // EEXIST also comes back for a plain file of that name, so the result is checked to be a
    // directory.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kernel
