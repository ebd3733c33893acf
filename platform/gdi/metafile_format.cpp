#include "gdi/metafile_format.h"

namespace gdi::wmf {

std::optional<std::span<const uint8_t>> findMetafile(const uint8_t* data, size_t size) {
    if (data == nullptr) return std::nullopt;
    if (size >= kPlaceableBytes && readDword(data) == kPlaceableKey) {
        data += kPlaceableBytes;
        size -= kPlaceableBytes;
    }
    if (size < kHeaderBytes) return std::nullopt;
    const uint16_t type = readWord(data + kTypeAt);
    const uint16_t version = readWord(data + kVersionAt);
    const uint64_t bytes = uint64_t{readDword(data + kSizeAt)} * 2;
    if (type != kMemoryMetafile && type != kDiskMetafile) return std::nullopt;
    if (readWord(data + kHeaderSizeAt) != kHeaderWords) return std::nullopt;
    if (version != kVersion300 && version != kVersion100) return std::nullopt;
    if (bytes < kHeaderBytes || bytes > size) return std::nullopt;
    return std::span<const uint8_t>(data, static_cast<size_t>(bytes));
}

}  // namespace gdi::wmf
