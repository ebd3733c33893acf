#include "gzmprep/transforms.h"

#include <cstdlib>

#include "common/point_record.h"

using common::PointRecord;

std::FILE* opn_fil(const char* name, const char* mode) {
    std::FILE* f = std::fopen(name, mode);
    if (f == nullptr) {
        std::printf("\n Cannot open file \"%s\".\n", name);
        std::exit(1);
    }
    return f;
}

int16_t filexist(const char* name) {
    std::FILE* f = std::fopen(name, "rb");
    if (f == nullptr) return 0;
    std::fclose(f);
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

void get_points(std::FILE* src, std::FILE* dst, int16_t min_code, double lat_min,
                double lat_max, double lon_min, double lon_max) {
    const int16_t latLo = bndMinutes(lat_min), latHi = bndMinutes(lat_max);
    const int16_t lonLo = bndMinutes(lon_min), lonHi = bndMinutes(lon_max);
    PointRecord r;
    while (common::readPointRecord(src, r)) {
        if (r.Code >= min_code && r.Lat >= latLo && r.Lat <= latHi && r.Lon >= lonLo &&
            r.Lon <= lonHi)
            common::writePointRecord(dst, r);
    }
}

void seq_points(const char* name, int16_t seq_base) {
    uint64_t counter = 0;
    std::FILE* in = opn_fil(name, "rb");
    std::FILE* tmp = std::tmpfile();
    if (tmp == nullptr) {
        std::printf("\n Cannot create temporary file.\n");
        std::exit(1);
    }
    PointRecord r;
    while (common::readPointRecord(in, r)) {
        if (common::startsLine(r.Code)) r.Code = seqCode(seq_base, ++counter);
        common::writePointRecord(tmp, r);
    }
    std::fclose(in);
    std::rewind(tmp);
    std::FILE* out = opn_fil(name, "wb");
    while (common::readPointRecord(tmp, r)) common::writePointRecord(out, r);
    std::fclose(out);
    std::fclose(tmp);
}
