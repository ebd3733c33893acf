#include "auto/help_keyword.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "user/lparam.h"

namespace automation {

namespace {

constexpr size_t kLongestKeyword = 256;
const char kImageAnchor[] = "gazmor-auto";

// The end of the readable mapping that holds `address`, 0 when none does.
uintptr_t readableEnd(uintptr_t address) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long start = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%llx-%llx %4s", &start, &end, perms) != 3) continue;
        if (address >= start && address < end) return perms[0] == 'r' ? end : 0;
    }
    return 0;
}

}  // namespace

std::optional<std::string> helpKeyword(DWORD data) {
    if (const auto* keyword = static_cast<const char*>(user::paramPointer(static_cast<LPARAM>(data)))) {
        return std::string(keyword);
    }
    uintptr_t high = reinterpret_cast<uintptr_t>(kImageAnchor) & ~uintptr_t{0xFFFFFFFF};
    uintptr_t address = high | data;
    uintptr_t end = data ? readableEnd(address) : 0;
    std::string keyword;
    for (size_t i = 0; i < kLongestKeyword && address + i < end; ++i) {
        char c = *reinterpret_cast<const char*>(address + i);
        if (c == '\0') return keyword;
        keyword += c;
    }
    return std::nullopt;
}

}  // namespace automation
