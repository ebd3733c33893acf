// Metafile handles for the layer's own modules (clipboard, display
// backends): the bytes behind a handle, and a handle for given bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace gdi {

// The largest metafile file read: a picture the program holds must fit a
// global memory block (the clipboard's form), whose size is 32 bits; the
// few bytes more leave room for a placeable header and a map file's trailer.
constexpr uint64_t kMaxMetafileFileBytes = 0xFFFFFFFF + uint64_t{1024};

// The metafile's bytes, from its header to its end record; nullptr for an
// unknown handle. Valid until the handle is deleted.
const std::vector<uint8_t>* metafileBytes(HMETAFILE mf);

// The same bytes, for a holder that keeps them past the handle's life; they
// never change. nullptr for an unknown handle.
std::shared_ptr<const std::vector<uint8_t>> sharedMetafileBytes(HMETAFILE mf);

// A memory metafile holding a copy of the metafile in `data` (checked as
// GetMetaFile checks a file: a placeable header is skipped, bytes after the
// metafile's end are ignored); 0 when the bytes are not a metafile.

HMETAFILE metafileFromBytes(const uint8_t* data, size_t size);

// Where a named part of a recorded picture (a map's layer) begins: the
// byte offset of its first record from the metafile's start. Kept beside
// the bytes, never in them, so the picture stays as recorded.
struct LayerMark {
    size_t offset = 0;
    std::string name;
    bool operator==(const LayerMark&) const = default;
};

// On a recording DC: the layer `name` begins with the next record.
// Nothing on other DCs.
void beginMetafileLayer(HDC recording, std::string_view name);

// The layers marked while the metafile was recorded, in order; empty for
// a metafile made from bytes or an unknown handle. Copies keep them.
std::vector<LayerMark> metafileLayers(HMETAFILE mf);

// A recorded metafile's bytes for its handle, with its marks beside them
// for as long as a holder keeps the bytes (CloseMetaFile).
std::shared_ptr<const std::vector<uint8_t>> recordedBytes(std::vector<uint8_t> bytes,
                                                          std::vector<LayerMark> layers);

// Room in a recording metafile DC for a picture of about `bytes`, for a
// caller that knows its size ahead (the map's drawing pass): the records
// are then never copied as the picture grows. Only address space until the
// records fill it; false for a DC that is no recording.
bool reserveMetafile(HDC dc, size_t bytes);

}  // namespace gdi
