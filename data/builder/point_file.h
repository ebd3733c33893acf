// The point files: lines with their levels, written as 6-byte records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "data/builder/grid_piece.h"

namespace gzmdata {

struct RankedLine {
    std::vector<MinutePoint> points;  // longitudes within -10800..10800
    std::vector<int16_t> levels;      // one per point; the first is replaced by the line's code
};

struct PointFile {
    std::string name;
    std::vector<const RankedLine*> lines;
    int32_t codeBase = 0;     // 0: running codes from 6; else base * 1000 + k
    int64_t firstNumber = 1;  // k of the first line, so that a file can go on from another
};

// The file's records, line starts numbered in file order.
std::vector<common::PointRecord> pointRecords(const PointFile& file);

// Writes the file into dir; throws std::runtime_error when it cannot.
void writePointFile(const std::string& dir, const PointFile& file);

}  // namespace gzmdata
