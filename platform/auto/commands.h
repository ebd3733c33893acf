// The commands of the script language and the checks made on each line
// before the program starts.
#pragma once
#include <string>

#include "auto/script.h"

namespace automation {

// An empty string when `line` is a well-formed command, else what is wrong.
std::string checkCommand(const ScriptLine& line);

// Checks every line; `screen` only before any other command.
std::string checkScript(const std::vector<ScriptLine>& lines);

bool parseInt(const std::string& word, int& value);

}  // namespace automation
