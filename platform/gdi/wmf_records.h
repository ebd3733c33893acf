// Reading a metafile's records in order: each record's size is checked
// against the bytes left before it is handed out, and the walk stops after
// the end record or at the first record that is damaged, telling which.
// Header-only, so that the player's loop over millions of records stays as
// tight as one written out by hand.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "gdi/metafile_format.h"

namespace gdi::wmf {

// One whole record: all its words lie within the metafile.
struct Record {
    const uint8_t* params;  // the parameter words, past the size and function
    size_t words;           // parameter words
    uint16_t function;

    // The record as it lies in the metafile, its header included.
    const uint8_t* begin() const { return params - kRecordHeaderWords * 2; }
    size_t bytes() const { return (kRecordHeaderWords + words) * 2; }

    // Parameter word `i`; words beyond the record read as 0.
    uint16_t w(size_t i) const { return i < words ? readWord(params + 2 * i) : 0; }
    int16_t s(size_t i) const { return static_cast<int16_t>(w(i)); }
    uint32_t d(size_t i) const { return w(i) | (static_cast<uint32_t>(w(i + 1)) << 16); }
    const char* text(size_t word) const { return reinterpret_cast<const char*>(params + 2 * word); }
    // Byte `i` of the parameters; 0 beyond the record.
    uint8_t byte(size_t i) const { return i < 2 * words ? params[i] : 0; }
};

// Why a walk over the records stopped.
enum class Stop : uint8_t {
    None,      // not yet: records may follow
    End,       // after the end record
    Cut,       // fewer bytes left than a record's header, and no end record
    TooShort,  // a record's size is less than its own header
    Overrun,   // a record reaches beyond the bytes
};

class RecordReader {
public:
    // The records of `metafile`, from the first after its header.
    explicit RecordReader(std::span<const uint8_t> metafile)
        : RecordReader(metafile, kHeaderBytes) {}
    // The records from `offset` on, which must be where one begins.
    RecordReader(std::span<const uint8_t> bytes, size_t offset)
        : data_(bytes.data()), size_(bytes.size()), at_(offset) {
        // Kept: at_ <= size_, so that check() needs one comparison for it.
        if (at_ > size_) {
            stop_ = Stop::Cut;
            size_ = at_;
        }
    }

    // The next whole record (the end record last) into `r`; false once the
    // walk has stopped. The player's form: `r` is written in place.
    bool next(Record& r) {
        if (const Stop why = check(r); why != Stop::None) {
            if (stop_ == Stop::None) stop_ = why;
            return false;
        }
        at_ += r.bytes();
        if (r.function == META_EOF) {
            // Nothing after it is read: check() finds no bytes left.
            stop_ = Stop::End;
            size_ = at_;
        }
        return true;
    }
    std::optional<Record> next() {
        Record r{};
        if (!next(r)) return std::nullopt;
        return r;
    }
    // The record next() would give, without going past it.
    std::optional<Record> peek() const {
        Record r{};
        if (check(r) != Stop::None) return std::nullopt;
        return r;
    }

    Stop stop() const { return stop_; }
    // Where the next record begins: past the end record once there, at the
    // damaged record when the walk stopped on one.
    size_t offset() const { return at_; }
    // The size in bytes the record at offset() claims (0 when it is cut).
    uint64_t claimedBytes() const {
        return size_ - at_ >= 4 ? uint64_t{readDword(data_ + at_)} * 2 : 0;
    }

private:
    Stop check(Record& r) const {
        const size_t left = size_ - at_;
        if (left < kRecordHeaderWords * 2) return Stop::Cut;
        const uint32_t words = readDword(data_ + at_);
        if (words < kRecordHeaderWords) return Stop::TooShort;
        if (words > left / 2) return Stop::Overrun;
        r.params = data_ + at_ + kRecordHeaderWords * 2;
        r.words = words - kRecordHeaderWords;
        r.function = readWord(data_ + at_ + 4);
        return Stop::None;
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_;
    Stop stop_ = Stop::None;
};

// The records of the metafile in `file` (past an optional placeable
// header, up to the end its header gives); nullopt when the bytes are not
// a metafile.
std::optional<RecordReader> recordsOf(std::span<const uint8_t> file);

}  // namespace gdi::wmf
