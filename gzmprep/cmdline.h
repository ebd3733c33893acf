// gzmprep's command line: --help and --version answer and end; the run
// itself takes no arguments.
#pragma once

// -1 when the run should go on (no arguments), else the exit status.
int chk_args(int argc, char** argv);
