// The keyword of a HELP_KEY request. WinHelp carries it, as the classic API
// does, as a 32-bit far pointer in its DWORD argument; on a 64-bit process
// that is only the low half of the address.
#pragma once
#include <optional>
#include <string>

#include "win16/types.h"

namespace automation {

// The keyword `data` stands for: a pointer token of the layer, or else the
// low half of an address in the program image's 4 GiB window (where the
// program's string constants live); nullopt when nothing readable is there.
std::optional<std::string> helpKeyword(DWORD data);

}  // namespace automation
