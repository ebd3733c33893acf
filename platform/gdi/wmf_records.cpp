/*
 * Turns a file's bytes into a record reader, which keeps pointers, not a copy.
 */
#include "gdi/wmf_records.h"

namespace gdi::wmf {

std::optional<RecordReader> recordsOf(std::span<const uint8_t> file) {
    const auto metafile = findMetafile(file.data(), file.size());
    if (!metafile) return std::nullopt;
    return RecordReader(*metafile);
}

}  // namespace gdi::wmf
