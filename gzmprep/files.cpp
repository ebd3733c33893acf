#include "gzmprep/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/atomic_file.h"

namespace {

// Temporary names start with this in every directory the tool writes.
const char kTmpPrefix[] = ".gzmprep-";

std::vector<std::string> gTemps;  // this run's temporary files, removed on failure

void forget(const std::string& path) {
    gTemps.erase(std::remove(gTemps.begin(), gTemps.end(), path), gTemps.end());
}

// The directory part of NAME with its slash, or "" for the current directory.
std::string dirOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

// A fresh temporary name beside TARGET, created as an empty file.
int mkTmp(const std::string& target, std::string& path) {
    const common::StagedFile staged = common::createStaged(dirOf(target) + kTmpPrefix);
    path = staged.name;
    if (staged.fd >= 0) gTemps.push_back(path);
    return staged.fd;
}

// Makes a rename to NAME last.
void syncDir(const std::string& name) { common::syncFolder(common::folderOf(name)); }

// Copies NAME into a new temporary file, for a backup where hard links are
// not supported.
void cpyFil(const std::string& name, TmpFile& t) {
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (in == nullptr) die_fil("open", name, errno);
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        if (std::fwrite(buf, 1, n, t.f) != n) break;
    if (std::ferror(in)) die_fil("read", name, errno);
    std::fclose(in);
    cls_tmp(t);
}

}  // namespace

void die_msg(const std::string& line, const std::string& cause) {
    std::string shown = cause;
    if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = char(shown[0] - 'a' + 'A');
    std::printf("\n %s\n %s.\n", line.c_str(), shown.c_str());
    std::fflush(stdout);
    for (const std::string& path : gTemps) unlink(path.c_str());
    std::exit(1);
}

void die_fil(const char* what, const std::string& name, int err) {
    die_msg(std::string("Cannot ") + what + " file \"" + name + "\".", std::strerror(err));
}

std::FILE* opn_reg(const char* name) {
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = err;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    if (f == nullptr) close(fd);
    return f;
}

TmpFile opn_tmp(const std::string& target, const std::string& shown) {
    TmpFile t;
    t.target = shown.empty() ? target : shown;
    const int fd = mkTmp(target, t.path);
    if (fd < 0 || fchmod(fd, common::newFileMode()) != 0 || (t.f = fdopen(fd, "wb")) == nullptr)
        die_msg("Cannot create a temporary file for \"" + t.target + "\".", std::strerror(errno));
    return t;
}

void cls_tmp(TmpFile& t) {
    const bool ok = std::fflush(t.f) == 0 && !std::ferror(t.f) && fsync(fileno(t.f)) == 0;
    const int err = errno;
    const bool closed = std::fclose(t.f) == 0;
    t.f = nullptr;
    // A write error that the stream noticed earlier may have left errno 0.
    if (!ok || !closed) die_fil("write", t.target, ok ? errno : (err != 0 ? err : EIO));
}

void ren_fil(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) die_fil("write", to, errno);
    syncDir(to);
}

void ren_tmp(TmpFile& t, const std::string& name) {
    ren_fil(t.path, name);
    forget(t.path);
}

namespace {

// A temporary file beside NAME that holds what NAME holds now: a second name
// for it, which costs no space and cannot be partial, or a copy where hard
// links are not supported. Ends the run, reporting FAILURE, if it cannot be made.
std::string kep_old(const std::string& name, const std::string& failure) {
    TmpFile t;
    t.target = name;
    const int fd = mkTmp(name, t.path);
    if (fd < 0) die_msg("Cannot create a temporary file for \"" + name + "\".", std::strerror(errno));
    close(fd);
    unlink(t.path.c_str());  // the name stays this run's: link makes it again
    if (link(name.c_str(), t.path.c_str()) == 0) return t.path;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV)
        die_msg(failure, std::strerror(errno));
    forget(t.path);
    t = opn_tmp(name);
    cpyFil(name, t);
    return t.path;
}

}  // namespace

void mak_bak(const std::string& name, const std::string& bak) {
    const std::string failure = "Cannot rename file \"" + name + "\" to \"" + bak + "\".";
    const std::string kept = kep_old(name, failure);
    if (std::rename(kept.c_str(), bak.c_str()) != 0) die_msg(failure, std::strerror(errno));
    // Where BAK is already a name of the same file (a run stopped just
    // after making it), the rename leaves both names.
    unlink(kept.c_str());
    forget(kept);
    syncDir(bak);
}

void ren_set(std::vector<TmpFile>& tmps, const std::vector<std::string>& names) {
    // No rename is tried before every old file is kept, so that a failure
    // until then leaves the set as it was.
    std::vector<std::string> old(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        struct stat st {};
        if (lstat(names[i].c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) die_fil("write", names[i], EISDIR);
        old[i] = kep_old(names[i], "Cannot write file \"" + names[i] + "\".");
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::rename(tmps[i].path.c_str(), names[i].c_str()) == 0) {
            forget(tmps[i].path);
            continue;
        }
        const int err = errno;
        for (size_t j = 0; j < i; ++j) {
            if (old[j].empty())
                unlink(names[j].c_str());
            else if (std::rename(old[j].c_str(), names[j].c_str()) == 0)
                forget(old[j]);
        }
        die_fil("write", names[i], err);
    }
    for (const std::string& kept : old) {
        if (kept.empty()) continue;
        unlink(kept.c_str());
        forget(kept);
    }
    if (!names.empty()) syncDir(names.front());
}

void cln_tmp() {
    DIR* dir = opendir(".");
    if (dir == nullptr) return;
    // Removed after the listing: removing while listing may skip names.
    std::vector<std::string> stale;
    while (const dirent* e = readdir(dir)) {
        struct stat st {};
        if (std::strncmp(e->d_name, kTmpPrefix, sizeof kTmpPrefix - 1) == 0 &&
            lstat(e->d_name, &st) == 0 && S_ISREG(st.st_mode))
            stale.emplace_back(e->d_name);
    }
    closedir(dir);
    for (const std::string& name : stale) unlink(name.c_str());
}
