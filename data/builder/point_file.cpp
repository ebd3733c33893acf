/*
 * Flattens ranked lines into records and writes them in order, stopping at the first failure.
 */
#include "data/builder/point_file.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "data/builder/line_codes.h"

namespace gzmdata {

std::vector<common::PointRecord> pointRecords(const PointFile& file) {
    std::vector<common::PointRecord> out;
    int64_t k = file.firstNumber - 1;
    for (const RankedLine* line : file.lines) {
        // Counts a line without points too: it uses up a number but leaves no record.
        ++k;
        const int16_t code = file.codeBase == 0 ? runningCode(k) : baseCode(file.codeBase, k);
        for (size_t i = 0; i < line->points.size(); ++i)
            out.push_back({i == 0 ? code : line->levels[i], int16_t(line->points[i].lat),
                           int16_t(line->points[i].lon)});
    }
    return out;
}

void writePointFile(const std::string& dir, const PointFile& file) {
    const std::string path = dir + "/" + file.name;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    bool ok = f != nullptr;
    for (const common::PointRecord& r : pointRecords(file)) {
        if (!ok) break;
        ok = common::writePointRecord(f.get(), r);
    }
    // A null file never reaches fflush, as ok is tested first. The flush brings out errors in
    // buffered bytes, since the result of fclose is not looked at.
    if (!ok || std::fflush(f.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace gzmdata
