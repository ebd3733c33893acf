// The commands of the script language: one table of their words and
// handlers, and the checks made on each line before the program starts.
// A new command is one row of the table plus its handler in the driver.
#pragma once
#include <string>
#include <vector>

#include "auto/script.h"

namespace automation {

class Driver;

// What a handler did with its line.
enum class Step {
    Done,       // no input given; go on with the next line
    Input,      // input queued; the line is done
    InputMore,  // input queued; the line has more steps
};

enum class Arg { Int, Text, Combo, Typed, Button, ShotKind, ScrollAction, OnOff };

struct Command;
// An empty string when the line's words suit the command, else what is wrong.
using WordCheck = std::string (*)(const Command& command, const ScriptLine& line);
// The words against `args`: how many, and each of its kind.
std::string checkShape(const Command& command, const ScriptLine& line);

struct Command {
    const char* name;
    std::vector<Arg> args;
    size_t optional;                              // how many trailing args may be left out
    Step (Driver::*run)(const ScriptLine& line);  // nullptr: only before the program starts
    WordCheck check = checkShape;
};

// nullptr for a name that is no command.
const Command* findCommand(const std::string& name);

// An empty string when `line` is a well-formed command, else what is wrong.
std::string checkCommand(const ScriptLine& line);

// Checks every line; `screen` only before any other command.
std::string checkScript(const std::vector<ScriptLine>& lines);

bool parseInt(const std::string& word, int& value);

}  // namespace automation
