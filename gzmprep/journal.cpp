/*
 * Keeps, for each file name, the size and CRC-32 of an output and of its backup, in a map in
 * memory and in a small text file. ld_jnl replaces the map with what the file says, is_ours
 * compares it with the bytes now on disk, and rec_jnl adds an entry and rewrites the file from the
 * whole map. So ld_jnl has to run first: rec_jnl on an unloaded map would write a journal without
 * the earlier entries.
 */
#include "gzmprep/journal.h"

#include <zlib.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "gzmprep/files.h"

const char kJournal[] = "gzmprep.jnl";

namespace {

const char kHeader[] = "gzmprep journal 1";
constexpr long kMaxJournal = 4096;  // a few lines; anything longer is not ours

// What identifies a file's bytes: their number and CRC-32.
struct Sum {
    uint64_t size = 0;
    uint32_t crc = 0;
    bool operator==(const Sum&) const = default;
};

struct Entry {
    Sum out, bak;
};

std::map<std::string, Entry> gEntries;

// The sum of a regular file's bytes, or nothing when it cannot be read.
std::optional<Sum> sum_fil(const std::string& name) {
    std::FILE* f = opn_reg(name.c_str());
    if (f == nullptr) return std::nullopt;
    Sum s;
    uLong crc = crc32(0L, Z_NULL, 0);
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        crc = crc32(crc, buf, uInt(n));
        s.size += n;
    }
    const bool bad = std::ferror(f);
    std::fclose(f);
    // A read error ends the loop above just as the end of the file does; without this check the
    // sum of a partial read would pass for the file's.
    if (bad) return std::nullopt;
    s.crc = uint32_t(crc);
    return s;
}

void wrt_jnl() {
    TmpFile t = opn_tmp(kJournal);
    std::fprintf(t.f, "%s\n", kHeader);
    for (const auto& [name, e] : gEntries)
        std::fprintf(t.f, "%s %" PRIu64 " %08" PRIx32 " %" PRIu64 " %08" PRIx32 "\n", name.c_str(),
                     e.out.size, e.out.crc, e.bak.size, e.bak.crc);
    cls_tmp(t);
    ren_tmp(t, kJournal);
}

}  // namespace

void ld_jnl() {
    gEntries.clear();
    std::FILE* f = opn_reg(kJournal);
    if (f == nullptr) return;
    char text[kMaxJournal + 1];
    // Asks for one byte more than is allowed, so that a file of 4097 bytes or more is told from
    // one of exactly 4096, which still leaves room for the final NUL.
    const size_t n = std::fread(text, 1, kMaxJournal + 1, f);
    std::fclose(f);
    if (n > size_t(kMaxJournal)) return;
    text[n] = '\0';
    char* line = std::strtok(text, "\n");
    if (line == nullptr || std::strcmp(line, kHeader) != 0) return;
    // Filled aside and moved over only at the end, so that one bad line leaves gEntries empty and
    // not half loaded.
    std::map<std::string, Entry> entries;
    while ((line = std::strtok(nullptr, "\n")) != nullptr) {
        char name[64];
        Entry e;
        int used = 0;
        if (std::sscanf(line, "%63s %" SCNu64 " %8" SCNx32 " %" SCNu64 " %8" SCNx32 "%n", name,
                        &e.out.size, &e.out.crc, &e.bak.size, &e.bak.crc, &used) != 5 ||
            line[used] != '\0')
            return;
        entries[name] = e;
    }
    gEntries = std::move(entries);
}

bool is_ours(const std::string& name, const std::string& bak) {
    const auto e = gEntries.find(name);
    // A file that cannot be read gives no sum, which equals no noted one, so the answer is then
    // false.
    return e != gEntries.end() && sum_fil(name) == e->second.out && sum_fil(bak) == e->second.bak;
}

void rec_jnl(const std::string& name, const std::string& out, const std::string& bak) {
    const auto outSum = sum_fil(out), bakSum = sum_fil(bak);
    if (!outSum || !bakSum) die_fil("read", outSum ? bak : name, errno);
    gEntries[name] = {*outSum, *bakSum};
    wrt_jnl();
}
