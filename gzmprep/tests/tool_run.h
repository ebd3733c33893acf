// Runs the built gzmprep in a directory with its answers on stdin.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "gzmprep/tests/point_files.h"
#include "tests/support/child_process.h"

namespace gzmprep_test {

using Files = std::map<std::string, std::string>;  // name -> contents

// Directories and special files get a marker instead of being read, since reading a pipe could
// block. The map sorts by name, so two listings compare equal whatever order the directory yields.
inline Files filesIn(const fs::path& dir) {
    Files files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = entry.is_directory() ? "<dir>"
                                                  : !entry.is_regular_file()
                                                      ? "<special>"
                                                      : readBytes(entry.path().string());
    return files;
}

// For a forked child. The directory changes first, so a relative GZMPREP_PATH would be looked up
// inside dir. If either call fails, _exit ends the child without running the parent's exit
// handlers or flushing its copied buffers.
[[noreturn]] inline void execTool(const fs::path& dir) {
    if (chdir(dir.c_str()) == 0) execl(GZMPREP_PATH, "gzmprep", nullptr);
    _exit(127);
}

// The exit code, or 128 + the signal that ended the process.
inline int exitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A process ended by SIGKILL, signal 9, gives 137, so it cannot be taken for an ordinary exit
    // with code 9.
    return WIFEXITED(status)     ? WEXITSTATUS(status)
           : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                 : -1;
}

struct ToolRun {
    int code;
    std::string out;
};

inline ToolRun runTool(const fs::path& dir, const std::string& input) {
    const testsupport::ChildRun run = testsupport::runProgram(dir, GZMPREP_PATH, {}, input);
    return {run.status, run.out};
}

// The console texts.
inline const std::string kClr = "\r" + std::string(50, ' ') + "\r";
// One name to a line, with coast.pnt first.
inline const std::string kNeeded =
    "coast.pnt\ncountry.pnt\nisland.pnt\nlake.pnt\nriver.pnt\nstate.pnt\n";
inline const std::string kComplete =
    "Processing complete.\n"
    "The following data files currently exists and will be used by Gazmor:\n" +
    kNeeded + "\n";
// Follows kComplete only; the incomplete report ends without a question.
inline const std::string kCleanUp =
    "All unnecessary files may now be deleted to save disk space.\n\n"
    "Do you want to delete unnecessary data files now (Y/N)? ";
inline const std::string kUnpacking = "Please wait while extracting compressed data files.\n";

}  // namespace gzmprep_test
