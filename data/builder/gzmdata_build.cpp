// Builds the point files from the binned shoreline, river and border data.
//
// gzmdata_build [--resolution c|l|i|h] [--source DIR] [--out DIR]
//               [--distributed DIR] [--stats]
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/builder/layers.h"
#include "data/builder/layouts.h"
#include "data/builder/point_file.h"

namespace {

struct Options {
    char resolution = 'i';
    std::string source = "/usr/share/gmt-gshhg";
    std::string out;
    std::string distributed;
    bool stats = false;
};

int usage() {
    std::fprintf(stderr,
                 "usage: gzmdata_build [--resolution c|l|i|h] [--source DIR] [--out DIR]\n"
                 "                     [--distributed DIR] [--stats]\n");
    return 2;
}

// Returns false where the usage text is due. An option that needs a value but stands last matches
// no branch and ends in the final else, like an unknown one. The length test before strchr
// matters: strchr also finds the terminating null, so an empty resolution would otherwise pass.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--stats")
            o.stats = true;
        else if (a == "--resolution" && hasValue && std::strlen(argv[i + 1]) == 1 &&
                 std::strchr("clih", argv[i + 1][0]))
            o.resolution = argv[++i][0];
        else if (a == "--source" && hasValue)
            o.source = argv[++i];
        else if (a == "--out" && hasValue)
            o.out = argv[++i];
        else if (a == "--distributed" && hasValue)
            o.distributed = argv[++i];
        else
            return false;
    }
    // At least one kind of output must be asked for, otherwise a full build would run and leave
    // nothing.
    return !o.out.empty() || !o.distributed.empty() || o.stats;
}

// With the default options and kind river the path ends in binned_river_i.nc. The file is looked
// for here, before a reader opens it, so that the message can name the package to install.
std::string sourceFile(const Options& o, const char* kind) {
    const std::string path = o.source + "/binned_" + kind + "_" + o.resolution + ".nc";
    if (!std::filesystem::exists(path)) {
        std::string hint = o.resolution == 'h'
                               ? " (the high resolution comes with the package gmt-gshhg-high)"
                               : "";
        throw std::runtime_error(path + " not found" + hint);
    }
    return path;
}

void writeAll(const std::string& dir, const std::vector<gzmdata::PointFile>& files) {
    std::filesystem::create_directories(dir);
    for (const auto& f : files) gzmdata::writePointFile(dir, f);
}

void printStats(const std::vector<gzmdata::PointFile>& files) {
    std::printf("%-12s %6s %8s %8s %8s %8s %8s %8s %9s\n", "file", "lines", "records", "level1",
                "level2", "level3", "level4", "level5", "bytes");
    size_t total = 0;
    for (const auto& f : files) {
        // Indexed by detail level, so the levels counted below must lie in 0..5; slot 0 has no
        // column in the table.
        size_t records = 0, perLevel[6] = {};
        for (const auto* line : f.lines) {
            records += line->points.size();
            // Starts at 1 because a line's first record is its line start and counts under no
            // detail level: a line of 10 points adds 10 to records but 9 to the levels.
            for (size_t i = 1; i < line->levels.size(); ++i) ++perLevel[line->levels[i]];
        }
        total += records;
        // Sizes are worked out at 6 bytes a record, not read from disk, so the table needs no
        // --out.
        std::printf("%-12s %6zu %8zu %8zu %8zu %8zu %8zu %8zu %9zu\n", f.name.c_str(),
                    f.lines.size(), records, perLevel[1], perLevel[2], perLevel[3], perLevel[4],
                    perLevel[5], records * 6);
    }
    std::printf("total records %zu, %zu bytes\n", total, total * 6);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    try {
        const auto shore = gzmdata::readShoreline(sourceFile(o, "GSHHS"));
        const auto rivers = gzmdata::readLines(sourceFile(o, "river"));
        const auto borders = gzmdata::readLines(sourceFile(o, "border"));
        const gzmdata::LayerSet layers = gzmdata::buildLayers(shore, rivers, borders);
        // The coast, river and country files in drawing point into layers, so layers must outlive
        // it.
        const gzmdata::DrawingFiles drawing(layers);
        if (!o.out.empty()) writeAll(o.out, drawing.files());
        if (!o.distributed.empty()) writeAll(o.distributed, gzmdata::distributedFiles(layers));
        if (o.stats) printStats(drawing.files());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gzmdata_build: %s\n", e.what());
        return 1;
    }
    return 0;
}
