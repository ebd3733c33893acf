#include "kernel/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty() || path.back() == '/') return false;
    struct stat existing {};
    const bool exists = stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return false;

    const std::string dir = directoryOf(path);
    std::vector<char> tempName(path.begin(), path.end());
    for (char c : std::string(".XXXXXX")) tempName.push_back(c);
    tempName.push_back('\0');
    const int fd = mkstemp(tempName.data());
    if (fd < 0) return false;

    const mode_t mode = exists ? (existing.st_mode & 07777) : modeForNewFile();
    bool ok = fchmod(fd, mode) == 0 && writeAll(fd, data, size) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok) ok = rename(tempName.data(), path.c_str()) == 0;
    if (!ok) {
        unlink(tempName.data());
        return false;
    }
    syncDirectory(dir);
    return true;
}

std::string createFileBeside(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        errno = EISDIR;
        return {};
    }
    std::vector<char> tempName(path.begin(), path.end());
    for (char c : std::string(".XXXXXX")) tempName.push_back(c);
    tempName.push_back('\0');
    const int fd = mkstemp(tempName.data());
    if (fd < 0) return {};
    close(fd);
    return tempName.data();
}

bool replaceFile(const std::string& temp, const std::string& path) {
    struct stat existing {};
    const bool exists = stat(path.c_str(), &existing) == 0;
    int error = 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        error = S_ISDIR(existing.st_mode) ? EISDIR : EPERM;
    } else {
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

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    close(fd);
    return bytes;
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
