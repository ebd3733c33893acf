// Private and system profiles: ini files in the Windows directory.
//
// GetPrivateProfileInt reads the leading decimal digits of the value, a
// leading '-' negating them; text without leading digits gives 0. The
// result, like the default, is cut to 16 bits as the classic 16-bit UINT
// was, so -1 comes back as 0xFFFF and reads as -1 once stored in an int16.
// A missing section or key, or a NULL one, gives the default.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/file_io.h"
#include "kernel/ini_document.h"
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

kernel::IniDocument loadProfile(const std::string& path) {
    const auto bytes = kernel::readWholeFile(path);
    if (!bytes) return {};
    return kernel::IniDocument::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::function<std::string()>& defaultPrinterProvider() {
    static std::function<std::string()> provider;
    return provider;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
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
    if (auto value = loadProfile(path).value(section, key)) return value;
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

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                            int size, LPCSTR file) {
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
    const auto before = kernel::readWholeFile(path);
    // A file that exists but cannot be read must not be replaced by one
    // holding only this key.
    if (!before && access(path.c_str(), F_OK) == 0) return FALSE;
    kernel::IniDocument doc;
    if (before) {
        doc = kernel::IniDocument::parse(
            std::string_view(reinterpret_cast<const char*>(before->data()), before->size()));
    }
    if (key == nullptr) {
        if (!doc.removeSection(section)) return TRUE;
    } else if (value == nullptr) {
        if (!doc.removeKey(section, key)) return TRUE;
    } else {
        doc.setValue(section, key, value);
    }
    const std::string text = doc.text();
    if (!before) {
        const auto slash = path.find_last_of('/');
        if (slash != std::string::npos && slash > 0 && !kernel::makeDirectories(path.substr(0, slash)))
            return FALSE;
    }
    return kernel::writeFileAtomically(path, text.data(), text.size()) ? TRUE : FALSE;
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
