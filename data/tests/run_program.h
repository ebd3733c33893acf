// Test helpers: run a program in a directory, compare files.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace gzmdata_test {

// Runs program with args in dir, with input as its standard input and its
// standard error into errFile; returns its exit status.
inline int runIn(const std::filesystem::path& dir, const std::string& program,
                 const std::vector<std::string>& args, const std::filesystem::path& errFile,
                 const std::string& input = "") {
    const testsupport::ChildRun run = testsupport::runProgram(dir, program, args, input);
    testsupport::writeText(errFile, run.err);
    return run.status;
}

using testsupport::readText;

inline std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

using testsupport::ScratchDir;

}  // namespace gzmdata_test
