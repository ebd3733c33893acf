/*
 * Splits script text into numbered lines of words and quotes strings for output. parseScript cuts
 * at line feeds and hands each piece to splitWords, whose error it prefixes with the line number.
 */
#include "auto/script.h"

#include <algorithm>

namespace automation {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

// Words are appended to `words`, and those found before an error stay there. A quoted "" yields an
// empty word, so a line holding just that still counts as a line.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '#') break;
        std::string word;
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    error = "unterminated string";
                    return false;
                }
                char c = text[i++];
                if (c == '"') break;
                if (c == '\\') {
                    // The bounds test must come first, since a backslash may be the last
                    // character.
                    if (i >= text.size() || (text[i] != '"' && text[i] != '\\')) {
                        error = "unknown escape in string (only \\\" and \\\\)";
                        return false;
                    }
                    c = text[i++];
                }
                word += c;
            }
            if (i < text.size() && !isBlank(text[i]) && text[i] != '#') {
                error = "text right after a closing quote";
                return false;
            }
        } else {
            // A # ends a bare word as well: `a#b` gives the word `a` and a comment.
            while (i < text.size() && !isBlank(text[i]) && text[i] != '#') {
                if (text[i] == '"') {
                    error = "quote inside a word";
                    return false;
                }
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

ParseResult parseScript(std::string_view text) {
    ParseResult result;
    int number = 1;
    // The number advances for blank and comment lines too, so it matches the file. Without a final
    // line feed, `end` is the text's size and `at` moves past it, ending the loop.
    for (size_t at = 0; at < text.size(); ++number) {
        const size_t end = std::min(text.find('\n', at), text.size());
        ScriptLine line{number, {}};
        std::string error;
        if (!splitWords(std::string(text.substr(at, end - at)), line.words, error)) {
            result.error = "line " + std::to_string(number) + ": " + error;
            // One bad line voids the script: no lines are returned beside an error.
            result.lines.clear();
            return result;
        }
        if (!line.words.empty()) result.lines.push_back(std::move(line));
        at = end + 1;
    }
    return result;
}

// Reverses the unescaping in splitWords: `a"b` becomes `"a\"b"`. Other characters, line feeds
// included, pass through unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace automation
