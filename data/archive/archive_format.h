// The payload that the data archives carry after their extractor program.
//
// Layout, all numbers little-endian, appended to the extractor's own image:
//   entries:  per file: u16 name length, name, u32 size, u32 packed size,
//             u32 CRC-32 of the file, the file deflated with zlib
//   trailer:  8-byte magic, u64 offset of the entries, u64 their length,
//             u32 CRC-32 of the entries, u32 number of files
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gzmarchive {

using Bytes = std::vector<unsigned char>;

struct Entry {
    std::string name;
    Bytes data;
};

constexpr size_t kTrailerSize = 32;

// Bounds on what an archive may hold, far above the point files of any
// resolution, so that no file is read or unpacked into memory beyond them.
constexpr uint64_t kMaxBody = uint64_t{256} << 20;
constexpr uint64_t kMaxUnpacked = uint64_t{1} << 30;

// A plain name for the current directory: not empty, no '/', no NUL, no
// leading '.', at most 255 bytes.
bool plainName(const std::string& name);

// The entries and trailer to append to an image that is offset bytes long.
// Throws std::invalid_argument for a name that is not plain.
Bytes packEntries(const std::vector<Entry>& entries, uint64_t offset);

// Reads back the entries from a whole archive image. Every check (trailer,
// CRC of the entries, names, sizes, each file's CRC) is made before any
// entry is returned; on failure error says what is wrong.
std::optional<std::vector<Entry>> unpackEntries(const Bytes& image, std::string& error);

// Reads the archive at path and unpacks its entries as unpackEntries does.
// Only a regular file is read (a FIFO or a device is refused without
// waiting on it); the trailer is checked against the file's size before
// anything else is read, and only the entries are read then. A file whose
// end is no archive trailer is refused with what it seems to be instead
// (a program or a script, not a data archive, or an archive cut short).
std::optional<std::vector<Entry>> readArchive(const std::string& path, std::string& error);

}  // namespace gzmarchive
