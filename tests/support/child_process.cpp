/*
 * Runs code in a forked child whose standard streams are pipes, and gathers what it writes and how
 * it ended. runProgram is runChild with a body that replaces the child by another program.
 * runChild keeps the parent's pipe ends, lets exchange move the data until they are closed, and
 * only then waits for the child. A run that gets no pipes or no fork keeps the status -1.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {

// Feeds `input` and drains both outputs together, so that neither side
// blocks on a full pipe.
void exchange(int in, int out, int err, const std::string& input, ChildRun& run) {
    size_t written = 0;
    if (input.empty()) {
        close(in);
        in = -1;
    }
    while (in >= 0 || out >= 0 || err >= 0) {
        // poll skips negative descriptors, so -1 marks a stream that is done.
        pollfd fds[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) break;
        // Any event counts, not just POLLOUT: a closed reader shows as POLLERR, and the failed
        // write then ends the feeding.
        if (in >= 0 && fds[0].revents) {
            const ssize_t n = write(in, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n <= 0 || written == input.size()) {
                close(in);
                in = -1;
            }
        }
        for (auto [fd, text] : {std::pair{&out, &run.out}, std::pair{&err, &run.err}}) {
            const int index = fd == &out ? 1 : 2;
            if (*fd < 0 || !fds[index].revents) continue;
            char buffer[4096];
            const ssize_t n = read(*fd, buffer, sizeof buffer);
            if (n > 0) {
                text->append(buffer, static_cast<size_t>(n));
            } else {
                close(*fd);
                *fd = -1;
            }
        }
    }
}

}  // namespace

ChildRun runChild(const std::filesystem::path& dir, const std::function<int()>& body,
                  const std::string& input) {
    ChildRun run;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
    // A child that ends before reading all its input must not kill us.
    signal(SIGPIPE, SIG_IGN);
    // Output still buffered here would be copied into the child and turn up in its captured
    // output.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // If the child kept the write end of its own input pipe, it would never see end of file.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        if (chdir(dir.c_str()) != 0) std::_Exit(127);
        const int status = body();
        // _Exit flushes no stdio buffers, so this must come first.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    close(in[0]);
    // While the parent holds a write end, the reads in exchange never reach end of file.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        for (int fd : {in[1], out[0], err[0]}) close(fd);
        return run;
    }
    exchange(in[1], out[0], err[0], input, run);
    int raw = 0;
    if (waitpid(pid, &raw, 0) == pid) {
        // Exit code 3 gives 3; an end by signal 9 gives 128 + 9 = 137.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return run;
}

ChildRun runProgram(const std::filesystem::path& dir, const std::string& program,
                    const std::vector<std::string>& args, const std::string& input) {
    return runChild(
        dir,
        [&] {
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails.
            return 127;
        },
        input);
}

}  // namespace testsupport
