// The extractor at the front of each data archive: run with no arguments, it
// unpacks the point files that it carries into the current directory.
#include <cstdio>

#include "data/archive/archive_format.h"
#include "data/archive/atomic_file.h"

namespace {

int failure(const std::string& why) {
    std::fprintf(stderr, "gzmdata: %s; nothing was written\n", why.c_str());
    return 1;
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
    for (const Entry& e : *entries) {
        if (!writeFileAtomically(e.name, e.data, error)) {
            std::fprintf(stderr, "gzmdata: %s\n", error.c_str());
            return 1;
        }
    }
    syncCurrentDirectory();
    return 0;
}
