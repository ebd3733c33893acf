#include "gdi/metafile_writer.h"

#include <algorithm>
#include <new>

#include "gdi/pixel_memory.h"

namespace gdi {

MetafileWriter::MetafileWriter() {
    // A map holds hundreds of thousands of ten-byte records.
    bytes_.reserve(1 << 20);
    grow(wmf::kHeaderBytes);
    used_ = wmf::kHeaderBytes;
}

// The room is made ahead in small steps; the capacity behind it doubles,
// and from tens of megabytes on it is asked for in huge pages, so that a
// picture of hundreds of megabytes costs hundreds of page faults, not
// hundreds of thousands (a smaller one would waste much of its last huge
// page).
void MetafileWriter::grow(size_t bytes) {
    constexpr size_t kAhead = 64 << 10;
    const size_t size = used_ + std::max(bytes, kAhead);
    if (size > bytes_.capacity()) move(std::max(size, 2 * bytes_.capacity()), 16);
    bytes_.resize(size);
}

// Only a hint: where the address space is refused the picture grows as it
// would without one. Room reserved is about what the picture will take, so
// its huge pages are nearly all written: a map of a few megabytes then
// costs a few hundred page faults fewer (each several microseconds on a
// virtual machine), and at most one huge page more.
void MetafileWriter::reserve(size_t bytes) {
    if (bytes <= bytes_.capacity()) return;
    try {
        move(bytes, 2);
    } catch (const std::bad_alloc&) {
    }
}

void MetafileWriter::move(size_t capacity, size_t hugeFrom) {
    // Asked for before the records are copied over, which touches them.
    std::vector<uint8_t> bigger;
    bigger.reserve(capacity);
    if (bigger.capacity() >= hugeFrom * pixel_memory::kHugePage)
        pixel_memory::preferHugePages(bigger.data(), bigger.capacity());
    bigger.assign(bytes_.begin(), bytes_.begin() + static_cast<ptrdiff_t>(used_));
    bigger.resize(bytes_.size());
    bytes_.swap(bigger);
}

// The colour is the record's last call argument but is stored first
// (low word first), followed by the rest in reverse order.
void MetafileWriter::recordColor(uint16_t function, COLORREF color,
                                 std::initializer_list<int> after) {
    uint8_t* p = beginRecord(function, 2 + after.size());
    wmf::putDword(p, color);
    p += 4;
    for (int v : after) putInt(p, v);
}

void MetafileWriter::recordPoints(uint16_t function, const POINT* points, int count) {
    uint8_t* p = beginRecord(function, 1 + 2 * static_cast<size_t>(count));
    putInt(p, count);
    for (int i = 0; i < count; ++i) {
        putInt(p, points[i].x);
        putInt(p, points[i].y);
    }
}

// Stored as the number of polygons, each one's count, then all the points.
void MetafileWriter::polyPolygon(const POINT* points, std::span<const int> counts) {
    size_t total = 0;
    for (int n : counts) total += static_cast<size_t>(n);
    uint8_t* p = beginRecord(wmf::META_POLYPOLYGON, 1 + counts.size() + 2 * total);
    putInt(p, static_cast<int>(counts.size()));
    for (int n : counts) putInt(p, n);
    for (size_t i = 0; i < total; ++i) {
        putInt(p, points[i].x);
        putInt(p, points[i].y);
    }
}

void MetafileWriter::createPen(const LOGPEN& pen) {
    uint8_t* p = beginRecord(wmf::META_CREATEPENINDIRECT, 5);
    putInt(p, static_cast<int>(pen.lopnStyle));
    putInt(p, pen.lopnWidth.x);
    putInt(p, pen.lopnWidth.y);
    wmf::putDword(p, pen.lopnColor);
}

void MetafileWriter::createBrush(const LOGBRUSH& brush) {
    uint8_t* p = beginRecord(wmf::META_CREATEBRUSHINDIRECT, 4);
    putInt(p, static_cast<int>(brush.lbStyle));
    wmf::putDword(p, brush.lbColor);
    p += 4;
    putInt(p, brush.lbHatch);
}

// The text is padded to a whole word with a NUL.
void MetafileWriter::textOut(int x, int y, const char* text, int count) {
    const size_t textWords = (static_cast<size_t>(count) + 1) / 2;
    uint8_t* p = beginRecord(wmf::META_TEXTOUT, 1 + textWords + 2);
    putInt(p, count);
    for (int i = 0; i < count; ++i) *p++ = static_cast<uint8_t>(text[i]);
    if (count % 2) *p++ = 0;
    putInt(p, y);
    putInt(p, x);
}

// Stored as the escape, the byte count, the bytes padded to a word.
void MetafileWriter::comment(std::string_view text) {
    uint8_t* p = beginRecord(wmf::META_ESCAPE, 2 + (text.size() + 1) / 2);
    putInt(p, wmf::kMfComment);
    putInt(p, static_cast<int>(text.size()));
    p = std::copy(text.begin(), text.end(), p);
    if (text.size() % 2) *p = 0;
}

void MetafileWriter::copy(const wmf::Record& record) {
    uint8_t* p = beginRecord(record.function, record.words);
    std::copy(record.params, record.params + 2 * record.words, p);
}

void MetafileWriter::append(std::span<const uint8_t> records) {
    if (bytes_.size() - used_ < records.size()) grow(records.size());
    std::copy(records.begin(), records.end(), bytes_.begin() + static_cast<ptrdiff_t>(used_));
    used_ += records.size();
}

std::vector<uint8_t> MetafileWriter::finish(uint16_t mostObjects) {
    record(wmf::META_EOF, {});
    uint8_t* h = bytes_.data();
    wmf::putWord(h + wmf::kTypeAt, wmf::kMemoryMetafile);
    wmf::putWord(h + wmf::kHeaderSizeAt, wmf::kHeaderWords);
    wmf::putWord(h + wmf::kVersionAt, wmf::kVersion300);
    wmf::putWord(h + wmf::kNoObjectsAt, mostObjects);
    wmf::putWord(h + wmf::kNoParametersAt, 0);
    return handOver(0);
}

std::vector<uint8_t> MetafileWriter::finishAs(std::span<const uint8_t> header,
                                              uint32_t largestAtLeast) {
    std::copy(header.begin(), header.begin() + wmf::kHeaderBytes, bytes_.begin());
    return handOver(largestAtLeast);
}

std::vector<uint8_t> MetafileWriter::handOver(uint32_t largestAtLeast) {
    bytes_.resize(used_);
    uint8_t* h = bytes_.data();
    wmf::putDword(h + wmf::kSizeAt, static_cast<uint32_t>(used_ / 2));
    wmf::putDword(h + wmf::kMaxRecordAt, std::max(maxRecordWords_, largestAtLeast));
    // Handed over as grown: shrinking would copy the whole picture, and the
    // capacity never written is never resident.
    return std::move(bytes_);
}

}  // namespace gdi
