// Small helpers for the gzmprep tests: point files written and read as
// record lists.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "tests/support/scratch_dir.h"

namespace common {

// Stands in the namespace of PointRecord so that argument-dependent lookup finds it when vectors
// of records are compared.
inline bool operator==(const PointRecord& a, const PointRecord& b) {
    return a.Code == b.Code && a.Lat == b.Lat && a.Lon == b.Lon;
}

// GoogleTest finds this by argument-dependent lookup and uses it to show records in failure
// messages.
inline void PrintTo(const PointRecord& r, std::ostream* os) {
    *os << "{" << r.Code << ", " << r.Lat << ", " << r.Lon << "}";
}

}  // namespace common

namespace gzmprep_test {

using Records = std::vector<common::PointRecord>;
namespace fs = std::filesystem;

using testsupport::ScratchDir;

// Writes 6 bytes a record, low byte first, whatever the padding of the struct or the byte order of
// the host. A Lat of 4200 (0x1068) becomes 68 10, and a Code of -2 becomes FE FF.
inline std::string toBytes(const Records& records) {
    std::string bytes;
    for (const auto& r : records)
        for (int16_t v : {r.Code, r.Lat, r.Lon}) {
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
        }
    return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a tool is started on it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as an empty string, just like an empty one; check existence separately
// where the difference matters.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

inline void writeRecords(const std::string& path, const Records& records) {
    writeBytes(path, toBytes(records));
}

inline Records readRecords(const std::string& path) {
    Records records;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives an empty list, which fails a comparison with expected
    // records instead of crashing.
    if (f == nullptr) return records;
    common::PointRecord r;
    while (common::readPointRecord(f, r)) records.push_back(r);
    std::fclose(f);
    return records;
}

}  // namespace gzmprep_test
