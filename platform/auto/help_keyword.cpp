/*
 * Recovers the keyword string from the 32-bit value of a help request. A value that can be a
 * pointer token goes to the layer's lookup first. Failing that, it is joined to the upper half of
 * an address inside this program, and the bytes there are read only if /proc/self/maps lists them
 * as readable and as part of the same file. The mappings are read anew for each such search, so no
 * state is kept between calls.
 */
#include "auto/help_keyword.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "user/lparam.h"

namespace automation {

namespace {

constexpr size_t kLongestKeyword = 256;
// Only its address matters: a constant stored in the program's image tells where that image is
// mapped.
const char kImageAnchor[] = "gazmor-auto";

struct Mapping {
    uintptr_t start = 0, end = 0;
    bool readable = false;
    std::string file;
};

std::vector<Mapping> mappings() {
    std::vector<Mapping> out;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long start = 0, end = 0;
        char perms[5] = {};
        int consumed = 0;
        // sscanf does not count %n, so 3 means start, end and permissions were read; `consumed`
        // then points at the file name.
        if (std::sscanf(line.c_str(), "%llx-%llx %4s %*s %*s %*s %n", &start, &end, perms,
                        &consumed) < 3) {
            continue;
        }
        out.push_back({start, end, perms[0] == 'r', consumed > 0 ? line.substr(consumed) : ""});
    }
    return out;
}

const Mapping* mappingOf(const std::vector<Mapping>& all, uintptr_t address) {
    for (const Mapping& m : all) {
        if (address >= m.start && address < m.end) return &m;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> helpKeyword(DWORD data) {
    // Tokens are positive; the layer's lookup is not made for other values.
    if (data <= static_cast<DWORD>(INT32_MAX)) {
        if (const auto* keyword =
                static_cast<const char*>(user::paramPointer(static_cast<LPARAM>(data)))) {
            return std::string(keyword);
        }
    }
    if (data == 0) return std::nullopt;
    // The image may straddle a 4 GiB boundary: try the windows on either
    // side, and take only an address inside the program's own file.
    const std::vector<Mapping> all = mappings();
    const auto anchor = reinterpret_cast<uintptr_t>(kImageAnchor);
    const Mapping* image = mappingOf(all, anchor);
    // Unnamed mappings also have an empty file, so an empty name here would match unrelated memory
    // below.
    if (!image || image->file.empty()) return std::nullopt;
    const uintptr_t window = anchor & ~uintptr_t{0xFFFFFFFF};
    for (uintptr_t high : {window, window - (uintptr_t{1} << 32), window + (uintptr_t{1} << 32)}) {
        // With the anchor at 0x555540002010 and data 0x40003000, the tries are 0x555540003000,
        // 0x555440003000 and 0x555640003000.
        const uintptr_t address = high | data;
        const Mapping* m = mappingOf(all, address);
        if (!m || !m->readable || m->file != image->file) continue;
        std::string keyword;
        // Without a NUL inside the mapping and the first 256 bytes, the text is dropped and the
        // next window tried.
        for (uintptr_t at = address; at < m->end && keyword.size() < kLongestKeyword; ++at) {
            const char c = *reinterpret_cast<const char*>(at);
            if (c == '\0') return keyword;
            keyword += c;
        }
    }
    return std::nullopt;
}

}  // namespace automation
