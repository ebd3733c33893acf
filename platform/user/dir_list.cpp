/*
 * Lists one directory for a list box, splitting the spec at its last '/' into the directory to
 * read and the pattern for file names. Entries pass the name checks first, then a stat that tells
 * files from directories. A directory that can't be opened gives an empty list, the same result as
 * one without matches.
 */
#include "user/dir_list.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include "user/controls.h"

namespace user {

std::vector<std::string> dirEntries(const std::string& spec, UINT attributes) {
    const auto slash = spec.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : spec.substr(0, slash);
    const std::string pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
    const bool files = !(attributes & DDL_EXCLUSIVE);
    const bool dirs = (attributes & DDL_DIRECTORY) != 0;
    const bool hidden = (attributes & DDL_HIDDEN) || (!pattern.empty() && pattern[0] == '.');

    std::vector<std::string> entries;
    DIR* d = opendir(dir.c_str());
    if (!d) return entries;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == ".") continue;
        const bool parent = name == "..";
        if (parent && dir == "/") continue;
        if (!parent && !hidden && name[0] == '.') continue;
        struct stat st {};
        // stat follows symbolic links, so a link to a directory is listed as a directory, and a
        // dangling link fails here and is skipped.
        if (stat((dir + "/" + name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // Directories are not matched against the pattern: "*.txt" still lists them.
            if (dirs) entries.push_back("[" + name + "]");
        } else if (files && S_ISREG(st.st_mode) &&
                   fnmatch(pattern.c_str(), name.c_str(), hidden ? 0 : FNM_PERIOD) == 0) {
            entries.push_back(name);
        }
    }
    closedir(d);
    return entries;
}

}  // namespace user
