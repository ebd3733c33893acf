// The extractor at the front of each data archive: run with no arguments, it
// unpacks the point files that it carries into the current directory.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/atomic_file.h"
#include "data/archive/archive_format.h"

namespace {

int failure(const std::string& why) {
    std::fprintf(stderr, "gzmdata: %s; nothing was written\n", why.c_str());
    return 1;
}

// Writes the entry beside its name under a hidden one and renames it into
// place, so that the file appears whole or not at all; the folder is synced
// once, after all of them. Entry names are plain (see plainName).
bool unpack(const gzmarchive::Entry& e) {
    const auto result = common::writeAtomically(
        e.name, e.data.data(), e.data.size(), {.prefix = "." + e.name + ".", .syncFolder = false});
    if (result == common::WriteResult::Written) return true;
    const std::string why = std::strerror(errno);
    if (result == common::WriteResult::NotStaged)
        std::fprintf(stderr, "gzmdata: cannot create a temporary file for \"%s\": %s\n",
                     e.name.c_str(), why.c_str());
    else
        std::fprintf(stderr, "gzmdata: cannot write \"%s\": %s\n", e.name.c_str(), why.c_str());
    return false;
}

}  // namespace

int main(int argc, char**) {
    using namespace gzmarchive;
    if (argc > 1) {
        std::fprintf(stderr,
                     "gzmdata: takes no arguments; run it in the directory to unpack into\n");
        return 2;
    }
    std::string error;
    const auto entries = readArchive("/proc/self/exe", error);
    if (!entries) return failure(error);
    for (const Entry& e : *entries)
        if (!unpack(e)) return 1;
    common::syncFolder(".");
    return 0;
}
