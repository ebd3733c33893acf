/*
 * Turns a typed or given name into an absolute path, splits paths at their last '/', and tells
 * patterns from names. Only actsAsPattern looks at the disk; the rest is text work, plus $HOME in
 * resolvePath. startFor combines them into a dialog's start.
 */
#include "owl/file_paths.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace owl {

bool isPattern(const std::string& name) {
    return lastComponent(name).find_first_of("*?[") != std::string::npos;
}

bool actsAsPattern(const std::string& path) {
    if (!isPattern(path)) return false;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as a name.
    return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string resolvePath(const std::string& dir, const std::string& typed) {
    std::string path = typed;
    const char* home = std::getenv("HOME");
    if (home && *home && (typed == "~" || typed.starts_with("~/")))
        path = std::string(home) + typed.substr(1);
    std::filesystem::path p(path);
    // "../b" typed in "/data/maps" becomes "/data/b"; the ".." is removed as text, without
    // following links.
    if (p.is_relative()) p = std::filesystem::path(dir) / p;
    std::string normal = p.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the part before the slash is empty, so the root is named outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

DialogStart startFor(const std::string& given, const std::string& fallback) {
    DialogStart start;
    const bool hasDir = given.find('/') != std::string::npos;
    const std::string path = resolvePath(fallback, given.empty() ? "*" : given);
    start.dir = hasDir ? directoryOf(path) : fallback;
    const std::string name = lastComponent(path);
    if (actsAsPattern(path)) {
        start.pattern = name;
        start.name = name;
    } else {
        // Searching from 1 skips a leading dot: "town.gmp" gives "*.gmp", ".profile" gives "*".
        const auto dot = name.find('.', 1);
        std::string pattern(1, '*');
        if (dot != std::string::npos) pattern.append(name, dot);
        start.pattern = std::move(pattern);
        start.name = name;
    }
    return start;
}

}  // namespace owl
