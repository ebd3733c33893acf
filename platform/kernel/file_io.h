// Whole-file reads and writes. Writes replace a file so that a crash leaves
// either the old or the new content, never a mixture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kernel {

// Writes `data` to a temporary file in the target's directory, syncs it and
// renames it over `path`. On failure the temporary file is removed and any
// existing file at `path` is left as it was. An existing file keeps its
// permission bits; a new one gets 0666 less the umask.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// A replacement written in steps, by other means: a new empty file
// in the target's directory (so that the rename stays on one file system),
// its name returned, or "" with errno telling why.
std::string createFileBeside(const std::string& path);
// Syncs `temp` to disk and renames it over `path`, with the permission bits
// of an existing `path` (0666 less the umask for a new one). On failure
// `temp` is removed, any file at `path` is left as it was, and errno tells
// why; a directory or other non-regular file at `path` is not replaced.
bool replaceFile(const std::string& temp, const std::string& path);

// The file's bytes; nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

// Creates `path` and its missing parents (mode 0777 less the umask).
bool makeDirectories(const std::string& path);

}  // namespace kernel
