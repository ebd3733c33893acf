// Several profile writes that reach the file as one: while a batch for a
// file is alive, writes to it are collected in memory (and seen by reads),
// and its end writes the whole file once, atomically, or leaves it as it
// was. So a program killed in the middle leaves the old settings or the new
// ones, never a mixture. Reads within a batch see the file as it was at its
// start: it is looked at once, not once a key.
#pragma once
#include <string>

namespace kernel {

class ProfileBatch {
public:
    // `file` as the profile functions take it: a name in the Windows
    // directory, or a path.
    explicit ProfileBatch(const char* file);
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // What a failed write does with the collected changes.
    enum class OnFailure {
        Drop,        // reads see the file as it is
        KeepForRun,  // reads see the changes until the program ends; a
                     // later write that succeeds stores them too
    };

    // Writes the collected changes now: false when the file could not be
    // written (it is then as it was; errno says why).
    bool commit(OnFailure onFailure = OnFailure::Drop);

private:
    std::string path_;
    bool done_ = false;
};

}  // namespace kernel
