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

namespace kernel {
namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

mode_t modeForNewFile() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const void* data, size_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is durable only once the directory entry is on disk too.
void syncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The file a write to `path` replaces: a symbolic link is followed to its
// target, so that the link stays a link. Empty when the link leads nowhere.
std::string replacedFile(const std::string& path) {
    struct stat link {};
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
std::string tempPrefix(const std::string& path) { return path + ".tmp"; }

// The target a temporary file's name is for, and its process; pid 0 for a
// name that is no temporary file's. The first ".tmp<pid>-" counts: a save
// whose own temporary file is written through another leaves
// "<target>.tmp<pid>-<suffix>.tmp<pid>-<n>" when killed at that moment.
struct TempName {
    std::string target;
    long pid = 0;
};
TempName parseTempName(const std::string& name) {
    for (auto at = name.find(".tmp", 1); at != std::string::npos; at = name.find(".tmp", at + 1)) {
        const char* digits = name.c_str() + at + 4;
        if (*digits < '0' || *digits > '9') continue;
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        if (pid > 0 && *end == '-') return {name.substr(0, at), pid};
    }
    return {};
}

// A new empty temporary file for `path`, named at once; -1 with errno.
int createNamedTemp(const std::string& path, std::string& name) {
    const std::string pattern = tempPrefix(path) + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd >= 0) name = buffer.data();
    return fd;
}

// An unnamed file in `dir`, given a name only once its content is complete,
// so that a process killed while writing leaves nothing behind; where the
// file system cannot make one, a named temporary file.
struct TempFile {
    int fd = -1;
    std::string name;  // set once the file has a name
};

TempFile openTemp(const std::string& dir, const std::string& path) {
    const int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return {fd, {}};
    TempFile named;
    named.fd = createNamedTemp(path, named.name);
    return named;
}

// Gives an unnamed temporary file its name, just before the rename.
bool nameTemp(TempFile& temp, const std::string& path) {
    if (!temp.name.empty()) return true;
    const std::string fdPath = "/proc/self/fd/" + std::to_string(temp.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            tempPrefix(path) + std::to_string(getpid()) + "-" + std::to_string(attempt);
        if (linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

void removeStaleTemps(const std::string& requested) {
    const std::string path = replacedFile(requested);
    if (path.empty()) return;
    const std::string dir = directoryOf(path);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    DIR* listing = opendir(dir.c_str());
    if (!listing) return;
    while (const dirent* entry = readdir(listing)) {
        const TempName temp = parseTempName(entry->d_name);
        if (temp.pid == 0 || temp.pid == getpid()) continue;
        const bool kin =
            temp.target == name || (!extension.empty() && temp.target.size() > extension.size() &&
                                    temp.target.ends_with(extension));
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
    if (exists && !S_ISREG(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }

    removeStaleTemps(path);
    const std::string dir = directoryOf(path);
    TempFile temp = openTemp(dir, path);
    if (temp.fd < 0) return false;

    const mode_t mode = exists ? (existing.st_mode & 07777) : modeForNewFile();
    bool ok = fchmod(temp.fd, mode) == 0 && writeAll(temp.fd, data, size) && fsync(temp.fd) == 0 &&
              nameTemp(temp, path);
    ok = (close(temp.fd) == 0) && ok;
    if (ok) ok = rename(temp.name.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int why = errno;
        if (!temp.name.empty()) unlink(temp.name.c_str());
        errno = why;
        return false;
    }
    syncDirectory(dir);
    return true;
}

std::string createFileBeside(const std::string& requested) {
    if (requested.empty() || requested.back() == '/') {
        errno = EISDIR;
        return {};
    }
    const std::string path = replacedFile(requested);
    if (path.empty()) return {};
    removeStaleTemps(path);
    std::string name;
    const int fd = createNamedTemp(path, name);
    if (fd < 0) return {};
    close(fd);
    return name;
}

bool replaceFile(const std::string& temp, const std::string& requested) {
    const std::string path = replacedFile(requested);
    struct stat existing {};
    const bool exists = !path.empty() && stat(path.c_str(), &existing) == 0;
    int error = path.empty() ? ENOENT : 0;
    if (error == 0 && exists && !S_ISREG(existing.st_mode)) {
        error = S_ISDIR(existing.st_mode) ? EISDIR : EPERM;
    } else if (error == 0) {
        const mode_t mode = exists ? (existing.st_mode & 07777) : modeForNewFile();
        const int fd = open(temp.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || fchmod(fd, mode) != 0 || fsync(fd) != 0) error = errno;
        if (fd >= 0 && close(fd) != 0 && error == 0) error = errno;
        if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) error = errno;
    }
    if (error != 0) {
        unlink(temp.c_str());
        errno = error;
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}

RegularFile openRegularFile(const std::string& path) {
    RegularFile file;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.errorNumber = errno;
        file.missing = errno == ENOENT || errno == ENOTDIR;
        file.error = std::strerror(errno);
        return file;
    }
    struct stat st {};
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
            result.bytes = std::move(bytes);
            break;
        }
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
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        const std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kernel
