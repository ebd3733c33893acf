// gazmor-auto's start-up: read and check the script, set up the headless
// display and the driver, run the program.
#pragma once

namespace automation {

// `gazmor-auto SCRIPT` or `gazmor-auto -` (standard input). Returns 2 for a
// script it cannot read or parse; otherwise the run ends the process with
// 0 (every expectation held) or 1 (the first that failed).
int runAutomation(int argc, char** argv);

}  // namespace automation
