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
// renames it over `path`. On failure (a full disk among them) the temporary
// file is removed and any existing file at `path` is left as it was; the
// temporary file has no name until it is complete, and one that a kill
// left behind is removed by the next write. A symbolic link is followed and its target replaced. An
// existing file keeps its permission bits; a new one gets 0666 less the
// umask. On failure errno tells why.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// A replacement written in steps, by other means: a new empty file
// in the target's directory (so that the rename stays on one file system),
// its name returned, or "" with errno telling why. What killed processes
// left there is removed first, as removeStaleTemps does.
std::string createFileBeside(const std::string& path);
// Syncs `temp` to disk and renames it over `path`, with the permission bits
// of an existing `path` (0666 less the umask for a new one). On failure
// `temp` is removed, any file at `path` is left as it was, and errno tells
// why; a directory or other non-regular file at `path` is not replaced. As
// with writeFileAtomically, a symbolic link is followed and its target
// replaced.
bool replaceFile(const std::string& temp, const std::string& path);

// A temporary file that a killed process left behind (writeFileAtomically's,
// killed between naming it and the rename; createFileBeside's, killed at
// any time before replaceFile) is removed here: those in the folder of
// `path` that belong to processes that no longer run and to `path` or any
// file of its extension there (a killed save of one map is cleaned up by
// the next save of another).
void removeStaleTemps(const std::string& path);

// A file opened for reading only when it is a regular file: a FIFO, a
// device or a directory in its place is refused without waiting on it.
struct RegularFile {
    int fd = -1;           // open, or -1
    bool missing = false;  // there is no such file
    std::string error;     // why it was refused, when it exists
    int errorNumber = 0;   // the errno of a failed open; 0 for a file not regular
};
RegularFile openRegularFile(const std::string& path);

// The bytes of a regular file of at most `limit` bytes; a larger file is
// refused like a FIFO, its `error` saying so.
struct FileBytes {
    std::optional<std::vector<uint8_t>> bytes;
    bool missing = false;
    std::string error;
};
FileBytes readRegularFile(const std::string& path, size_t limit);

// Creates `path` and its missing parents (mode 0777 less the umask).
bool makeDirectories(const std::string& path);

}  // namespace kernel
