// The Windows metafile byte format shared by the recorder and the player:
// an 18-byte header, then records of {size in words (32 bits), function
// (16 bits), parameters (16-bit words)}, all little-endian, ending with a
// record of function 0.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace gdi::wmf {

enum Function : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_ESCAPE = 0x0626,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
};

// The escape of META_ESCAPE that carries a comment.
constexpr uint16_t kMfComment = 15;

constexpr size_t kHeaderBytes = 18;
constexpr uint16_t kHeaderWords = kHeaderBytes / 2;
constexpr uint16_t kMemoryMetafile = 1;
constexpr uint16_t kDiskMetafile = 2;
constexpr uint16_t kVersion300 = 0x0300;
constexpr uint16_t kVersion100 = 0x0100;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableBytes = 22;
// Placeable header field offsets in bytes: the box, the units, the checksum.
constexpr size_t kBoxAt = 6, kUnitsPerInchAt = 14, kChecksumAt = 20;
constexpr size_t kRecordHeaderWords = 3;  // size (2 words) and function

// Header field offsets in bytes.
constexpr size_t kTypeAt = 0, kHeaderSizeAt = 2, kVersionAt = 4, kSizeAt = 6, kNoObjectsAt = 10,
                 kMaxRecordAt = 12, kNoParametersAt = 16;

inline uint16_t readWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t readDword(const uint8_t* p) {
    return readWord(p) | (static_cast<uint32_t>(readWord(p + 2)) << 16);
}
inline void putWord(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void putDword(uint8_t* p, uint32_t v) {
    putWord(p, static_cast<uint16_t>(v));
    putWord(p + 2, static_cast<uint16_t>(v >> 16));
}

// The placeable header a file may begin with: the picture's box in its own
// units, and how many of them make an inch.
struct Placeable {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t unitsPerInch = 0;
};
// The placeable header `file` begins with, if it begins with one.
std::optional<Placeable> readPlaceable(std::span<const uint8_t> file);
// The header's bytes, its checksum filled in.
std::array<uint8_t, kPlaceableBytes> placeableBytes(const Placeable& header);

// Where a metafile begins in a file (past an optional placeable header)
// and the size in bytes its header gives it, from the file's first
// kPlaceableBytes + kHeaderBytes bytes (or all of a shorter file). nullopt
// when the header is not one we read (too short, a type, header size or
// version we do not know, a size below the header).
struct Extent {
    size_t offset;
    uint64_t bytes;
};
std::optional<Extent> metafileExtent(const uint8_t* head, size_t size);

// Follows a metafile's records while its bytes come in, so that a reader
// can give up on a damaged file before it has read all of it.
class RecordWalk {
public:
    // The records must lie within `limit` bytes from the metafile's start.
    explicit RecordWalk(uint64_t limit) : limit_(limit) {}
    // Steps over the records that lie whole within the first `size` bytes
    // (a longer prefix of the same metafile on each call). False once a
    // record is shorter than its own header or reaches beyond the limit.
    bool advance(const uint8_t* data, size_t size);
    // Where the end record finishes, once the walk has met it.
    std::optional<size_t> end() const { return end_; }

private:
    uint64_t limit_;
    size_t at_ = kHeaderBytes;
    std::optional<size_t> end_;
    bool broken_ = false;
};

// The metafile inside `data`, from its header to the end its header gives:
// past an optional placeable header and before any bytes that follow the
// metafile. nullopt when the bytes are not a metafile (too short, a type,
// header size or version we do not know, or a size beyond the data).
// A size beyond the data is taken when the records reach an end record
// within it (writers that count the placeable header in the size).
std::optional<std::span<const uint8_t>> findMetafile(const uint8_t* data, size_t size);

// True when the metafile's records, each within it, lead to an end record:
// a picture that can be read whole, not truncated or damaged.
bool isWhole(std::span<const uint8_t> metafile);

}  // namespace gdi::wmf
