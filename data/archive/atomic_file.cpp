/*
 * Replaces a file in the current directory so that its name refers to either the old content or
 * the complete new one. Data goes to a hidden temporary file beside the target, is synced, and is
 * then renamed over it.
 */
#include "data/archive/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gzmarchive {
namespace {

bool writeAll(int fd, const Bytes& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The umask can only be read by setting it, so it is put back at once; 022 gives 0644. mkstemp
// creates files as 0600.
mode_t defaultFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeFileAtomically(const std::string& name, const Bytes& data, std::string& error) {
    std::string temp = "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a temporary file for \"" + name + "\": " + std::strerror(errno);
        return false;
    }
    const bool ok = ::fchmod(fd, defaultFileMode()) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    // close may overwrite errno, so the earlier failure is kept for the message.
    const int savedErrno = errno;
    if (::close(fd) == 0 && ok && ::rename(temp.c_str(), name.c_str()) == 0) return true;
    error = "cannot write \"" + name + "\": " + std::strerror(ok ? errno : savedErrno);
    ::unlink(temp.c_str());
    return false;
}

// Syncing the directory makes finished renames durable; failures are ignored.
void syncCurrentDirectory() {
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace gzmarchive
