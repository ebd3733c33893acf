// gazmor-auto's start-up: read and check the script, set up the headless
// display and the driver, run the program.
#pragma once
#include "win16/types.h"

namespace automation {

using EntryPoint = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                           int showCommand);

// `gazmor-auto SCRIPT` or `gazmor-auto -` (standard input). Returns 2 for a
// script it cannot read or parse; otherwise the run ends the process with
// 0 (every expectation held) or 1 (the first that failed). `winMain` is
// the program's entry point.
int runAutomation(int argc, char** argv, EntryPoint winMain);

}  // namespace automation
