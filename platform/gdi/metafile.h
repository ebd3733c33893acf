// Metafile handles for the layer's own modules (clipboard, display
// backends): the bytes behind a handle, and a handle for given bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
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

// Room in a recording metafile DC for a picture of about `bytes`, for a
// caller that knows its size ahead (the map's drawing pass): the records
// are then never copied as the picture grows. Only address space until the
// records fill it; false for a DC that is no recording.
bool reserveMetafile(HDC dc, size_t bytes);

}  // namespace gdi
