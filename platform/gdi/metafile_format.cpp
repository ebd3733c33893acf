#include "gdi/metafile_format.h"

namespace gdi::wmf {

namespace {

// Where the record after the header that ends the metafile finishes, when
// the records lead to an end record within `size` bytes.
std::optional<size_t> endRecordEnd(const uint8_t* data, size_t size) {
    size_t at = kHeaderBytes;
    while (size - at >= kRecordHeaderWords * 2) {
        const uint64_t bytes = uint64_t{readDword(data + at)} * 2;
        if (bytes < kRecordHeaderWords * 2 || bytes > size - at) return std::nullopt;
        at += static_cast<size_t>(bytes);
        if (readWord(data + at - bytes + 4) == META_EOF) return at;
    }
    return std::nullopt;
}

}  // namespace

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
    if (bytes < kHeaderBytes) return std::nullopt;
    if (bytes > size) {
        // Some writers count the placeable header in the size: the records
        // then tell where the metafile ends.
        const auto end = endRecordEnd(data, size);
        if (!end) return std::nullopt;
        return std::span<const uint8_t>(data, *end);
    }
    return std::span<const uint8_t>(data, static_cast<size_t>(bytes));
}

bool isWhole(std::span<const uint8_t> metafile) {
    return metafile.size() >= kHeaderBytes &&
           endRecordEnd(metafile.data(), metafile.size()).has_value();
}

}  // namespace gdi::wmf
