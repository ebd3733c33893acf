// Makes a data archive: the extractor program with point files appended.
//
// gzmdata_pack EXTRACTOR OUTPUT FILE...
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/archive/archive_format.h"

namespace {

// Reads through stream iterators until the end of the file, so an empty file gives empty data.
gzmarchive::Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    gzmarchive::Bytes data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name, EXTRACTOR, OUTPUT and at least one FILE make four.
    if (argc < 4) {
        std::fprintf(stderr, "usage: gzmdata_pack EXTRACTOR OUTPUT FILE...\n");
        return 2;
    }
    try {
        gzmarchive::Bytes image = readFile(argv[1]);
        std::vector<gzmarchive::Entry> entries;
        // Just the last path component is stored, so dir/coast.pnt is packed as coast.pnt.
        for (int i = 3; i < argc; ++i)
            entries.push_back(
                {std::filesystem::path(argv[i]).filename().string(), readFile(argv[i])});
        // The size is taken before the tail is added, so it is the offset where the tail begins.
        const gzmarchive::Bytes tail = gzmarchive::packEntries(entries, image.size());
        image.insert(image.end(), tail.begin(), tail.end());
        const std::string out = argv[2];
        // All inputs are in memory by now, so an unreadable one leaves an existing output
        // untouched.
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        // Closing flushes the buffer, so a late write error shows in the test below.
        f.close();
        if (!f || ::chmod(out.c_str(), 0755) != 0) throw std::runtime_error("cannot write " + out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gzmdata_pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
