#include "gdi/metafile_format.h"

#include <algorithm>

#include "gdi/wmf_records.h"

namespace gdi::wmf {

namespace {

// Where the end record finishes, when the records after the header lead
// to one within `size` bytes.
std::optional<size_t> endRecordEnd(const uint8_t* data, size_t size) {
    RecordReader records({data, size});
    while (records.next()) {
    }
    if (records.stop() != Stop::End) return std::nullopt;
    return records.offset();
}

}  // namespace

bool RecordWalk::advance(const uint8_t* data, size_t size) {
    if (broken_ || end_) return !broken_;
    RecordReader records({data, static_cast<size_t>(std::min<uint64_t>(size, limit_))}, at_);
    while (records.next()) {
    }
    at_ = records.offset();
    switch (records.stop()) {
        case Stop::End: end_ = at_; break;
        // A record cut by the end of what has come in may still be whole
        // once the rest comes, unless it reaches beyond the limit.
        case Stop::Overrun: broken_ = records.claimedBytes() > limit_ - at_; break;
        case Stop::TooShort: broken_ = true; break;
        case Stop::Cut:
        case Stop::None: break;
    }
    return !broken_;
}

std::optional<Placeable> readPlaceable(std::span<const uint8_t> file) {
    if (file.size() < kPlaceableBytes || readDword(file.data()) != kPlaceableKey)
        return std::nullopt;
    const uint8_t* box = file.data() + kBoxAt;
    auto at = [box](size_t i) { return static_cast<int16_t>(readWord(box + 2 * i)); };
    return Placeable{at(0), at(1), at(2), at(3), readWord(file.data() + kUnitsPerInchAt)};
}

// The checksum is the words before it XORed together.
std::array<uint8_t, kPlaceableBytes> placeableBytes(const Placeable& header) {
    std::array<uint8_t, kPlaceableBytes> h{};
    putDword(h.data(), kPlaceableKey);
    const int16_t box[] = {header.left, header.top, header.right, header.bottom};
    for (size_t i = 0; i < 4; ++i)
        putWord(h.data() + kBoxAt + 2 * i, static_cast<uint16_t>(box[i]));
    putWord(h.data() + kUnitsPerInchAt, header.unitsPerInch);
    uint16_t sum = 0;
    for (size_t at = 0; at < kChecksumAt; at += 2) sum ^= readWord(h.data() + at);
    putWord(h.data() + kChecksumAt, sum);
    return h;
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
