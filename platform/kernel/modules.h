// The registry of built-in modules behind LoadLibrary: a module is a name
// (its file name in the system directory, without extension) and a table
// of exported functions.
#pragma once
#include <map>
#include <string>

#include "win16/kernel.h"

namespace kernel {

using ModuleExports = std::map<std::string, FARPROC>;

// Registers or replaces a module; names compare without regard to case.
void registerModule(const std::string& name, ModuleExports exports);

// The system directory: "system" in the Windows directory.
std::string systemDirectory();

}  // namespace kernel
