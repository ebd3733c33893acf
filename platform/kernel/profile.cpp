// Private and system profiles: ini files in the Windows directory.
//
// GetPrivateProfileInt reads the leading decimal digits of the value, a
// leading '-' negating them; text without leading digits gives 0. The
// result, like the default, is cut to 16 bits as the classic 16-bit UINT
// was, so -1 comes back as 0xFFFF and reads as -1 once stored in an int16.
// A missing section or key, or a NULL one, gives the default.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "kernel/file_io.h"
#include "kernel/ini_document.h"
#include "kernel/profile_batch.h"
#include "kernel/system_defaults.h"
#include "win16/kernel.h"

namespace {

constexpr const char* kSystemProfile = "win.ini";

std::string windowsDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/gazmor";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/gazmor";
}

std::string profilePath(LPCSTR file) {
    if (std::strchr(file, '/') != nullptr) return file;
    return windowsDirectory() + "/" + file;
}

// Settings files are a few kilobytes; anything beyond this is damaged.
constexpr size_t kMaxProfileBytes = 1 << 20;

// What identifies one version of a file on disk, so that a profile is read
// and parsed once and read again only when the file has changed.
struct Identity {
    bool exists = false;
    int error = 0;  // why it could not be looked at, when it does not exist
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long mtimeSec = 0, mtimeNsec = 0;
    mode_t mode = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {false, errno};
    return {true,      0, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
            st.st_mode};
}

// One profile as last read, with the changes of a batch not yet written.
struct CachedProfile {
    bool loaded = false;
    Identity identity;
    bool usable = true;  // false: the file exists but cannot be a profile
    kernel::IniDocument document;
    int batches = 0;       // ProfileBatch objects alive for it
    bool pending = false;  // the document holds changes not yet on disk
    bool held = false;     // changes that could not be stored, kept for the run
};

std::map<std::string, CachedProfile>& cache() {
    static std::map<std::string, CachedProfile> profiles;
    return profiles;
}

// The file read anew when it changed on disk, unless a batch holds changes
// or is alive (a batch looks at the file once, however many keys it reads).
// A file that cannot be read is taken as missing, with one line on
// standard error each time that file (that version of it) is met.
CachedProfile& profile(const std::string& path) {
    CachedProfile& cached = cache()[path];
    if (cached.pending || cached.held || (cached.batches > 0 && cached.loaded)) return cached;
    const Identity now = identityOf(path);
    if (cached.loaded && now == cached.identity) return cached;
    // What a save killed at the wrong instant may have left.
    kernel::removeStaleTemps(path);
    cached.loaded = true;
    cached.identity = now;
    cached.document = {};
    cached.usable = true;
    const kernel::FileBytes file = kernel::readRegularFile(path, kMaxProfileBytes);
    if (file.bytes) {
        cached.document = kernel::IniDocument::parse(std::string_view(
            reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()));
    } else if (!file.missing) {
        cached.usable = false;
        std::fprintf(stderr, "%s: %s: %s; read as a missing file\n", program_invocation_short_name,
                     path.c_str(), file.error.c_str());
    }
    return cached;
}

// Writes the document, or leaves the file as it was.
bool store(const std::string& path, CachedProfile& cached) {
    const std::string text = cached.document.text();
    if (!cached.identity.exists) {
        const auto slash = path.find_last_of('/');
        if (slash != std::string::npos && slash > 0 &&
            !kernel::makeDirectories(path.substr(0, slash)))
            return false;
    }
    if (!kernel::writeFileAtomically(path, text.data(), text.size())) return false;
    cached.identity = identityOf(path);
    cached.pending = false;
    cached.held = false;
    return true;
}

std::function<std::string()>& defaultPrinterProvider() {
    static std::function<std::string()> provider;
    return provider;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The layer's own answer for an entry the file does not set.
std::optional<std::string> systemDefault(LPCSTR section, LPCSTR key, const std::string& path) {
    if (path != profilePath(kSystemProfile) || !equalsIgnoringCase(section, "windows") ||
        !equalsIgnoringCase(key, "device") || !defaultPrinterProvider()) {
        return std::nullopt;
    }
    std::string device = defaultPrinterProvider()();
    if (device.empty()) return std::nullopt;
    return device;
}

std::optional<std::string> readValue(LPCSTR section, LPCSTR key, LPCSTR file) {
    if (section == nullptr || key == nullptr || file == nullptr) return std::nullopt;
    const std::string path = profilePath(file);
    if (auto value = profile(path).document.value(section, key)) return value;
    return systemDefault(section, key, path);
}

UINT parseProfileInt(const std::string& text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    uint32_t value = 0;  // wraps like the classic accumulation
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<uint16_t>(value);
}

}  // namespace

void kernel::setDefaultPrinterProvider(std::function<std::string()> provider) {
    defaultPrinterProvider() = std::move(provider);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    const auto value = readValue(section, key, file);
    if (!value) return static_cast<uint16_t>(defaultValue);
    return parseProfileInt(*value);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size,
                            LPCSTR file) {
    if (buffer == nullptr || size <= 0) return 0;
    const auto value = readValue(section, key, file);
    const std::string text = value ? *value : std::string(defaultText ? defaultText : "");
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (section == nullptr || file == nullptr) return FALSE;
    const std::string path = profilePath(file);
    CachedProfile& cached = profile(path);
    // A file that exists but cannot be read must not be replaced by one
    // holding only this key.
    if (!cached.usable) return FALSE;
    kernel::IniDocument before = cached.document;
    if (key == nullptr) {
        if (!cached.document.removeSection(section)) return TRUE;
    } else if (value == nullptr) {
        if (!cached.document.removeKey(section, key)) return TRUE;
    } else {
        cached.document.setValue(section, key, value);
    }
    cached.pending = true;
    if (cached.batches > 0 || store(path, cached)) return TRUE;
    cached.document = std::move(before);
    cached.pending = false;
    return FALSE;
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, kSystemProfile);
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size) {
    return GetPrivateProfileString(section, key, defaultText, buffer, size, kSystemProfile);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, kSystemProfile);
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    const std::string dir = windowsDirectory();
    // Too small a buffer gets nothing and learns the size it needs.
    if (buffer == nullptr || size <= dir.size()) return static_cast<UINT>(dir.size() + 1);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<UINT>(dir.size());
}

namespace kernel {

ProfileBatch::ProfileBatch(const char* file) : path_(profilePath(file)) {
    ++profile(path_).batches;
}

ProfileBatch::~ProfileBatch() {
    commit();
    --cache()[path_].batches;
}

bool ProfileBatch::commit(OnFailure onFailure) {
    if (done_) return true;
    done_ = true;
    CachedProfile& cached = cache()[path_];
    if (!cached.pending) return true;
    if (store(path_, cached)) return true;
    const int why = errno;
    cached.pending = false;
    if (onFailure == OnFailure::KeepForRun) {
        cached.held = true;
    } else {
        // Read the file again next time: it holds none of the changes.
        cached.loaded = false;
    }
    errno = why;
    return false;
}

}  // namespace kernel
