// Runs a function or a program in a child process, with a given standard
// input, and collects its standard output and error.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct ChildRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// `body` runs in the child with `dir` as its working directory; its result
// is the child's exit status.
ChildRun runChild(const std::filesystem::path& dir, const std::function<int()>& body,
                  const std::string& input = "");

// Runs `program` (also its argv[0]) with `args`.
ChildRun runProgram(const std::filesystem::path& dir, const std::string& program,
                    const std::vector<std::string>& args = {}, const std::string& input = "");

}  // namespace testsupport
