#include "gzmprep/transforms.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/point_record.h"
#include "gzmprep/files.h"

using common::PointRecord;

std::FILE* opn_fil(const char* name, const char* mode) {
    const bool reading = std::strcmp(mode, "rb") == 0;
    std::FILE* f = reading ? opn_reg(name) : std::fopen(name, mode);
    if (f == nullptr) {
        const int err = errno;
        die_msg("Cannot open file \"" + std::string(name) + "\".",
                err == EINVAL && reading ? "not a regular file" : std::strerror(err));
    }
    return f;
}

int16_t filexist(const char* name) {
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    close(fd);
    return 1;
}

namespace {

// A bound in whole degrees, as minutes of arc in 16-bit arithmetic.
int16_t bndMinutes(double degrees) {
    const auto whole = static_cast<int16_t>(degrees);
    return static_cast<int16_t>(whole * 60);
}

// Line-start codes must stay above the last level, or the record would turn
// into a point of the line before it. Past 32767 the numbering goes on but
// folds back into 6..32767, so a file with more line starts than 16 bits can
// number repeats identifiers (which nothing interprets) instead of turning
// them into levels or negative values.
int16_t seqCode(int16_t seq_base, uint64_t count) {
    constexpr int64_t first = common::kLastLevel + 1, span = INT16_MAX - first + 1;
    const int64_t code = int64_t{seq_base} * 1000 + static_cast<int64_t>(count % span);
    return static_cast<int16_t>(first + ((code - first) % span + span) % span);
}

}  // namespace

bool get_points(std::FILE* src, std::FILE* dst, int16_t min_code, double lat_min, double lat_max,
                double lon_min, double lon_max) {
    const int16_t latLo = bndMinutes(lat_min), latHi = bndMinutes(lat_max);
    const int16_t lonLo = bndMinutes(lon_min), lonHi = bndMinutes(lon_max);
    PointRecord r;
    while (common::readPointRecord(src, r)) {
        if (r.Code >= min_code && r.Lat >= latLo && r.Lat <= latHi && r.Lon >= lonLo &&
            r.Lon <= lonHi && !common::writePointRecord(dst, r))
            return false;
    }
    return !std::ferror(src);
}

void seq_points(const char* name, int16_t seq_base, const char* shown) {
    if (shown == nullptr) shown = name;
    uint64_t counter = 0;
    std::FILE* in = opn_fil(name, "rb");
    TmpFile out = opn_tmp(name, shown);
    PointRecord r;
    while (common::readPointRecord(in, r)) {
        if (common::startsLine(r.Code)) r.Code = seqCode(seq_base, ++counter);
        if (!common::writePointRecord(out.f, r)) die_fil("write", shown, errno);
    }
    if (std::ferror(in)) die_fil("read", shown, errno);
    std::fclose(in);
    cls_tmp(out);
    ren_tmp(out, name);
}

bool seq_numbered(const char* name, int16_t seq_base) {
    std::FILE* in = opn_reg(name);
    if (in == nullptr) return false;
    uint64_t counter = 0;
    bool numbered = true;
    PointRecord r;
    while (numbered && common::readPointRecord(in, r))
        if (common::startsLine(r.Code)) numbered = r.Code == seqCode(seq_base, ++counter);
    numbered = numbered && counter > 0 && !std::ferror(in);
    std::fclose(in);
    return numbered;
}
