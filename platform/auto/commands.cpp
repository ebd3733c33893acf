/*
 * Checks script lines before the program runs and ties each command word to the driver method that
 * carries it out. A single table gives, for each command, the kinds of its arguments, how many
 * trailing ones may be missing, the handler and the word check. checkScript passes each line to
 * checkCommand, which finds the row and calls its check; an empty string means the line is good,
 * and the first complaint ends the pass. The driver's handlers depend on this: they index words
 * and convert numbers without testing them again.
 */
#include "auto/commands.h"

#include <charconv>

#include "auto/driver.h"
#include "auto/keys.h"

namespace automation {

namespace {

using enum Arg;

std::string checkArg(Arg kind, const std::string& word) {
    int number = 0;
    switch (kind) {
        case Int: return parseInt(word, number) ? "" : "not a number: " + word;
        // Accepts the empty word as well.
        case Text: return "";
        case Combo: return parseKeyCombo(word) ? "" : "unknown key: " + word;
        case Typed: {
            std::string untypable;
            return keysForText(word, &untypable) ? "" : "no key types " + untypable;
        }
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
        case OnOff: return word == "on" || word == "off" ? "" : "not on or off: " + word;
        case ScrollAction:
            for (const char* a : {"line+", "line-", "page+", "page-", "thumb"}) {
                if (word == a) return "";
            }
            return "not line+, line-, page+, page- or thumb: " + word;
    }
    // Each kind above returns by itself, so only a value outside the enumerators gets here.
    return "";
}

// Stands in for checkShape because the number of words depends on the first argument; the table
// row therefore lists no args. The sizes include the command word, so a box with its caption and
// text makes 4. Driver::expect reads words 2 and 3 on the strength of this.
std::string checkExpect(const Command&, const ScriptLine& line) {
    const auto& w = line.words;
    if (w.size() == 4 && w[1] == "box") return "";
    if (w.size() == 3 && w[1] == "dialog") return "";
    if (w.size() == 2 && w[1] == "main") return "";
    if (w.size() == 3 && w[1] == "help") return "";
    if (w.size() == 2 && w[1] == "help-closed") return "";
    return "expect box \"CAPTION\" \"TEXT\", expect dialog \"CAPTION\", expect main, "
           "expect help \"TITLE\" or expect help-closed";
}

// The shape check must come first: it guarantees that words[2] exists before it is compared.
std::string checkScroll(const Command& command, const ScriptLine& line) {
    if (std::string error = checkShape(command, line); !error.empty()) return error;
    // The number belongs to thumb alone: "scroll 5 thumb 10" has 4 words and passes, while "scroll
    // 5 thumb" and "scroll 5 line+ 10" are refused.
    if ((line.words[2] == "thumb") != (line.words.size() == 4)) {
        return "scroll ID thumb N, or scroll ID line+|line-|page+|page-";
    }
    return "";
}

// Built on the first call and never changed, so the pointers findCommand returns stay valid for
// the whole run.
const std::vector<Command>& commands() {
    // clang-format off
    static const std::vector<Command> table = {
        {"screen", {Int, Int, Int, Int}, 0, nullptr},
        {"resize", {Int, Int}, 0, &Driver::resize},
        {"moveto", {Int, Int}, 0, &Driver::moveTo},
        {"menu", {Text, Text}, 1, &Driver::menu},
        {"menustate", {Text}, 0, &Driver::menuState},
        {"key", {Combo}, 0, &Driver::key},
        {"type", {Typed}, 0, &Driver::type},
        {"click", {Int, Int}, 0, &Driver::click},
        {"dblclick", {Int, Int}, 0, &Driver::dblClick},
        {"drag", {Int, Int, Int, Int}, 0, &Driver::drag},
        {"press", {Int}, 0, &Driver::press},
        {"dblpress", {Int}, 0, &Driver::dblPress},
        {"set", {Int, Typed}, 0, &Driver::set},
        {"scroll", {Int, ScrollAction, Int}, 1, &Driver::scroll, checkScroll},
        {"answer", {Button}, 0, &Driver::answer},
        {"file", {Typed}, 0, &Driver::file},
        {"escape-after", {Int}, 0, &Driver::escapeAfter},
        {"print-pause", {Int}, 0, &Driver::printPause},
        {"expect", {}, 0, &Driver::expect, checkExpect},
        {"show", {Int}, 0, &Driver::show},
        {"readout", {}, 0, &Driver::readout},
        {"title", {}, 0, &Driver::title},
        {"shot", {Text, ShotKind}, 1, &Driver::shot},
        {"clip-save", {Text}, 0, &Driver::clipSave},
        {"clip-load", {Text, Int, Int, Int}, 0, &Driver::clipLoad},
        {"export", {Text}, 0, &Driver::exportFile},
        {"clip-hold", {OnOff}, 0, &Driver::clipHold},
        {"help-click", {Text}, 0, &Driver::helpClick},
        {"close", {}, 0, &Driver::close},
        {"end-session", {}, 0, &Driver::endSession},
        {"quit", {}, 0, &Driver::quit},
    };
    // clang-format on
    return table;
}

}  // namespace

// The whole word must be a decimal number that fits an int: "-5" passes; "+5", " 5", "12x" and an
// overflowing number fail. VALUE is not to be used after a failure, since "12x" still stores 12.
bool parseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && !word.empty();
}

std::string checkShape(const Command& command, const ScriptLine& line) {
    // The command word is not an argument. The line must have at least that word, or the
    // subtraction wraps.
    const size_t given = line.words.size() - 1;
    const size_t most = command.args.size();
    // Adding OPTIONAL instead of subtracting it keeps the unsigned arithmetic from wrapping. For
    // menu, with 2 args and 1 optional, 0 given is refused (0 + 1 < 2), and 1 or 2 pass.
    if (given > most || given + command.optional < most) {
        return std::string(command.name) + " takes " + std::to_string(most - command.optional) +
               (command.optional ? " to " + std::to_string(most) : "") + " arguments";
    }
    for (size_t i = 0; i < given; ++i) {
        if (std::string error = checkArg(command.args[i], line.words[i + 1]); !error.empty()) {
            return error;
        }
    }
    return "";
}

const Command* findCommand(const std::string& name) {
    for (const Command& command : commands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

std::string checkCommand(const ScriptLine& line) {
    const Command* command = findCommand(line.words[0]);
    if (!command) return "unknown command: " + line.words[0];
    return command->check(*command, line);
}

std::string checkScript(const std::vector<ScriptLine>& lines) {
    bool started = false;
    for (const ScriptLine& line : lines) {
        std::string error = checkCommand(line);
        if (error.empty() && line.words[0] == "screen" && started) {
            error = "screen only before the program starts (before any other command)";
        }
        if (!error.empty()) return "line " + std::to_string(line.number) + ": " + error;
        // Several screen lines in a row are fine; the first other command closes that stretch.
        started = started || line.words[0] != "screen";
    }
    return "";
}

}  // namespace automation
