// A gazmor-auto script: lines of words. Words are separated by blanks; a
// word may be a double-quoted string with \" and \\; # starts a comment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct ScriptLine {
    int number = 0;  // 1-based line in the script file
    std::vector<std::string> words;
};

struct ParseResult {
    std::vector<ScriptLine> lines;  // lines with at least one word
    std::string error;              // empty when the whole script parsed
};

// Splits one line into words; false (with `error` set) on an unterminated
// string or an unknown escape.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error);

// The lines of a whole script, split at line feeds.
ParseResult parseScript(std::string_view text);

// Quotes `text` as the transcript shows strings: "…" with \" and \\.
std::string quoted(const std::string& text);

}  // namespace automation
