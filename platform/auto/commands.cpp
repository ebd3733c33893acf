#include "auto/commands.h"

#include <charconv>

#include "auto/keys.h"

namespace automation {

namespace {

enum Arg { Int, Text, Combo, Typed, Button, ShotKind, ScrollAction, OnOff };

struct CommandShape {
    const char* name;
    std::vector<Arg> args;
    size_t optional = 0;  // how many trailing args may be left out
};

const std::vector<CommandShape>& shapes() {
    static const std::vector<CommandShape> table = {
        {"screen", {Int, Int, Int, Int}},
        {"resize", {Int, Int}},
        {"moveto", {Int, Int}},
        {"menu", {Text, Text}, 1},
        {"menustate", {Text}},
        {"key", {Combo}},
        {"type", {Typed}},
        {"click", {Int, Int}},
        {"dblclick", {Int, Int}},
        {"drag", {Int, Int, Int, Int}},
        {"press", {Int}},
        {"dblpress", {Int}},
        {"set", {Int, Text}},
        {"scroll", {Int, ScrollAction, Int}, 1},
        {"answer", {Button}},
        {"file", {Text}},
        {"escape-after", {Int}},
        {"show", {Int}},
        {"readout", {}},
        {"shot", {Text, ShotKind}, 1},
        {"clip-save", {Text}},
        {"clip-load", {Text, Int, Int, Int}},
        {"clip-hold", {OnOff}},
        {"help-click", {Text}},
        {"close", {}},
        {"end-session", {}},
        {"quit", {}},
    };
    return table;
}

std::string checkArg(Arg kind, const std::string& word) {
    int number = 0;
    switch (kind) {
    case Int:
        return parseInt(word, number) ? "" : "not a number: " + word;
    case Text:
        return "";
    case Combo:
        return parseKeyCombo(word) ? "" : "unknown key: " + word;
    case Typed:
        for (char c : word) {
            if (!keyForChar(c)) return "no key types " + quoted(std::string(1, c));
        }
        return "";
    case Button:
        for (const char* b : {"OK", "Cancel", "Yes", "No"}) {
            if (word == b) return "";
        }
        return "not a message-box button (OK, Cancel, Yes, No): " + word;
    case ShotKind:
        for (const char* k : {"main", "active", "help", "screen"}) {
            if (word == k) return "";
        }
        return "not main, active, help or screen: " + word;
    case OnOff:
        return word == "on" || word == "off" ? "" : "not on or off: " + word;
    case ScrollAction:
        for (const char* a : {"line+", "line-", "page+", "page-", "thumb"}) {
            if (word == a) return "";
        }
        return "not line+, line-, page+, page- or thumb: " + word;
    }
    return "";
}

std::string checkExpect(const ScriptLine& line) {
    const auto& w = line.words;
    if (w.size() == 4 && w[1] == "box") return "";
    if (w.size() == 3 && w[1] == "dialog") return "";
    if (w.size() == 2 && w[1] == "main") return "";
    if (w.size() == 3 && w[1] == "help") return "";
    if (w.size() == 2 && w[1] == "help-closed") return "";
    return "expect box \"CAPTION\" \"TEXT\", expect dialog \"CAPTION\", expect main, "
           "expect help \"TITLE\" or expect help-closed";
}

}  // namespace

bool parseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && !word.empty();
}

std::string checkCommand(const ScriptLine& line) {
    const std::string& name = line.words[0];
    if (name == "expect") return checkExpect(line);
    for (const CommandShape& shape : shapes()) {
        if (name != shape.name) continue;
        size_t given = line.words.size() - 1;
        if (given > shape.args.size() || given + shape.optional < shape.args.size()) {
            return name + " takes " + std::to_string(shape.args.size() - shape.optional) +
                   (shape.optional ? " to " + std::to_string(shape.args.size()) : "") +
                   " arguments";
        }
        for (size_t i = 0; i < given; ++i) {
            if (std::string error = checkArg(shape.args[i], line.words[i + 1]); !error.empty()) {
                return error;
            }
        }
        if (name == "scroll" && (line.words[2] == "thumb") != (given == 3)) {
            return "scroll ID thumb N, or scroll ID line+|line-|page+|page-";
        }
        return "";
    }
    return "unknown command: " + name;
}

std::string checkScript(const std::vector<ScriptLine>& lines) {
    bool started = false;
    for (const ScriptLine& line : lines) {
        std::string error = checkCommand(line);
        if (error.empty() && line.words[0] == "screen" && started) {
            error = "screen only before the program starts (before any other command)";
        }
        if (!error.empty()) return "line " + std::to_string(line.number) + ": " + error;
        started = started || line.words[0] != "screen";
    }
    return "";
}

}  // namespace automation
