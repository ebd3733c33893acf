#include "gdi/metafile_format.h"

namespace gdi::wmf {

namespace {

// Where the record after the header that ends the metafile finishes, when
// the records lead to an end record within `size` bytes.
std::optional<size_t> endRecordEnd(const uint8_t* data, size_t size) {
    RecordWalk walk(size);
    walk.advance(data, size);
    return walk.end();
}

}  // namespace

bool RecordWalk::advance(const uint8_t* data, size_t size) {
    if (broken_ || end_) return !broken_;
    while (size >= at_ && size - at_ >= kRecordHeaderWords * 2) {
        const uint64_t bytes = uint64_t{readDword(data + at_)} * 2;
        if (bytes < kRecordHeaderWords * 2 || bytes > limit_ - at_) {
            broken_ = true;
            return false;
        }
        if (bytes > size - at_) return true;  // the rest is still to come
        at_ += static_cast<size_t>(bytes);
        if (readWord(data + at_ - bytes + 4) == META_EOF) {
            end_ = at_;
            return true;
        }
    }
    return true;
}

std::optional<Extent> metafileExtent(const uint8_t* head, size_t size) {
    if (head == nullptr) return std::nullopt;
    size_t offset = 0;
    if (size >= kPlaceableBytes && readDword(head) == kPlaceableKey) offset = kPlaceableBytes;
    if (size - offset < kHeaderBytes) return std::nullopt;
    const uint8_t* h = head + offset;
    const uint16_t type = readWord(h + kTypeAt);
    const uint16_t version = readWord(h + kVersionAt);
    const uint64_t bytes = uint64_t{readDword(h + kSizeAt)} * 2;
    if (type != kMemoryMetafile && type != kDiskMetafile) return std::nullopt;
    if (readWord(h + kHeaderSizeAt) != kHeaderWords) return std::nullopt;
    if (version != kVersion300 && version != kVersion100) return std::nullopt;
    if (bytes < kHeaderBytes) return std::nullopt;
    return Extent{offset, bytes};
}

std::optional<std::span<const uint8_t>> findMetafile(const uint8_t* data, size_t size) {
    const auto extent = metafileExtent(data, size);
    if (!extent) return std::nullopt;
    data += extent->offset;
    size -= extent->offset;
    if (extent->bytes > size) {
        // Some writers count the placeable header in the size: the records
        // then tell where the metafile ends.
        const auto end = endRecordEnd(data, size);
        if (!end) return std::nullopt;
        return std::span<const uint8_t>(data, *end);
    }
    return std::span<const uint8_t>(data, static_cast<size_t>(extent->bytes));
}

bool isWhole(std::span<const uint8_t> metafile) {
    return metafile.size() >= kHeaderBytes &&
           endRecordEnd(metafile.data(), metafile.size()).has_value();
}

}  // namespace gdi::wmf
