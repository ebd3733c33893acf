// Runs the built gzmprep in a directory with its answers on stdin.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "gzmprep/tests/point_files.h"
#include "tests/support/child_process.h"

namespace gzmprep_test {

using Files = std::map<std::string, std::string>;  // name -> contents

inline Files filesIn(const fs::path& dir) {
    Files files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = entry.is_directory() ? "<dir>"
                                                  : !entry.is_regular_file()
                                                      ? "<special>"
                                                      : readBytes(entry.path().string());
    return files;
}

[[noreturn]] inline void execTool(const fs::path& dir) {
    if (chdir(dir.c_str()) == 0) execl(GZMPREP_PATH, "gzmprep", nullptr);
    _exit(127);
}

// The exit code, or 128 + the signal that ended the process.
inline int exitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status)     ? WEXITSTATUS(status)
           : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                 : -1;
}

struct ToolRun {
    int code;
    std::string out;
};

// A run of the tool with INPUT as its whole stdin that can be signalled
// while it runs; finish() collects its stdout and exit code.
class ToolProcess {
public:
    ToolProcess(const fs::path& dir, const std::string& input) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            execTool(dir);
        }
        close(out[1]);
        // Written before our read end closes, so an early exit cannot raise SIGPIPE.
        if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            ADD_FAILURE() << "short write of the answers";
        close(in[1]);
        close(in[0]);
        out_ = out[0];
    }
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    void signal(int sig) const { kill(pid_, sig); }

    ToolRun finish() {
        ToolRun run{0, ""};
        char buf[4096];
        ssize_t n;
        while ((n = read(out_, buf, sizeof buf)) > 0) run.out.append(buf, n);
        close(out_);
        run.code = exitCode(pid_);
        return run;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

inline ToolRun runTool(const fs::path& dir, const std::string& input) {
    const testsupport::ChildRun run = testsupport::runProgram(dir, GZMPREP_PATH, {}, input);
    return {run.status, run.out};
}

// The console texts.
inline const std::string kClr = "\r" + std::string(50, ' ') + "\r";
inline const std::string kNeeded =
    "coast.pnt\ncountry.pnt\nisland.pnt\nlake.pnt\nriver.pnt\nstate.pnt\n";
inline const std::string kComplete =
    "Processing complete.\n"
    "The following data files currently exists and will be used by Gazmor:\n" +
    kNeeded + "\n";
inline const std::string kCleanUp =
    "All unnecessary files may now be deleted to save disk space.\n\n"
    "Do you want to delete unnecessary data files now (Y/N)? ";
inline const std::string kUnpacking = "Please wait while extracting compressed data files.\n";

}  // namespace gzmprep_test
