// Files replaced whole: the new content is written to a staged file beside
// the target, synced, and renamed over the target only once complete, so
// that a crash, a kill or a full disk leaves the old file or the new one,
// never a part of one. The folder is synced too, so that the rename lasts.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace common {

// The permission bits of a new file: 0666 less the umask.
mode_t newFileMode();

// The folder `path` is in: "." for a bare name, "/" for one in the root.
std::string folderOf(const std::string& path);

// Puts the folder's entries on disk, so that a rename in it survives a
// crash. A failure here is not reported: the rename itself is done.
void syncFolder(const std::string& folder);

// Writes all of `size` bytes, again after a signal; false with errno.
bool writeAll(int fd, const void* data, size_t size);

// A file being written beside its target. Its name is `prefix` and an
// ending that makes it unique; the prefix says whose it is, for clean-ups.
struct StagedFile {
    int fd = -1;         // open for writing, or -1
    std::string name;    // "" while the file has no name
    std::string prefix;  // in the target's folder
};

// A new empty file named `prefix` and six characters (mode 0600 until the
// writer sets one); fd -1 with errno when it cannot be made.
StagedFile createStaged(const std::string& prefix);

// The same, but a file without a name, given one only just before the
// rename (`prefix` and a number), so that a kill while it is written leaves
// nothing behind. Where the file system has no unnamed files, one named at
// once as createStaged makes.
StagedFile createUnnamedStaged(const std::string& prefix);

// Syncs the file, gives it a name if it has none, closes it and renames it
// over `target`. On failure the staged file is removed, `target` is as it
// was, and errno tells why (the first call that failed).
bool commitStaged(StagedFile& staged, const std::string& target);

// Closes and removes the staged file; errno is kept.
void discardStaged(StagedFile& staged);

// How writeAtomically stages and finishes a file.
struct AtomicWrite {
    std::string prefix;      // of the staged file's name, beside the target
    bool keepMode = false;   // an existing target keeps its permission bits;
                             // otherwise the file gets newFileMode()
    bool unnamed = false;    // as createUnnamedStaged
    bool syncFolder = true;  // false for a caller that syncs once after many
};

enum class WriteResult {
    Written,
    NotStaged,   // no staged file could be made
    NotWritten,  // it was made, but not written, synced or renamed
};

// Writes `data` to a staged file and renames it over `target`. Unless the
// result is Written, nothing is left beside `target`, which is as it was,
// and errno tells why.
WriteResult writeAtomically(const std::string& target, const void* data, size_t size,
                            const AtomicWrite& how);

}  // namespace common
