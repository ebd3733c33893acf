/*
 * Splits an ini text into lines and edits that list, so untouched lines keep their text. makeLine
 * classifies each line once as a section header, a key or neither, and searches go by those flags,
 * so new and changed lines must pass through it too. A lookup finds the header first and then
 * searches up to the next header. The first of several equal sections or keys is therefore the one
 * used, and keys before the first header are out of reach.
 */
#include "kernel/ini_document.h"

#include <strings.h>

namespace kernel {
namespace {

constexpr size_t npos = std::string::npos;

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    // Without this, text made only of blanks would reach substr with npos, which throws.
    if (first == npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because strncasecmp looks only at the given length: "Key" would
    // otherwise match "Keyboard".
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

IniDocument::Line IniDocument::makeLine(std::string text) {
    Line line;
    const std::string_view body = trim(text);
    if (!body.empty() && body.front() == '[') {
        const auto close = body.find(']');
        // A "[" without "]" leaves an ordinary line. Text after the bracket is ignored, so "[a] x"
        // names the section "a".
        if (close != npos) {
            line.isSection = true;
            line.section = std::string(trim(body.substr(1, close - 1)));
        }
    } else if (!body.empty() && body.front() != ';') {
        // The first "=" ends the key, so "a=b=c" has the key "a" and the value "b=c".
        const auto eq = body.find('=');
        if (eq != npos) {
            line.isKey = true;
            line.key = std::string(trim(body.substr(0, eq)));
        }
    }
    // `body` points into `text`, so the move has to wait until the names are copied out.
    line.text = std::move(text);
    return line;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            // The first line decides the line ending for the whole text; text() then writes that
            // ending after each line.
            if (doc.lines_.empty()) doc.crlf_ = true;
        }
        doc.lines_.push_back(makeLine(std::string(raw)));
        // Without a final newline `end` is the text's size, so this steps past it and ends the
        // loop. A final newline adds no empty line.
        start = end + 1;
    }
    return doc;
}

std::string IniDocument::text() const {
    std::string out;
    const char* eol = crlf_ ? "\r\n" : "\n";
    for (const Line& line : lines_) {
        out += line.text;
        out += eol;
    }
    return out;
}

size_t IniDocument::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isSection && sameName(lines_[i].section, section)) return i;
    }
    return npos;
}

size_t IniDocument::sectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !lines_[i].isSection) ++i;
    return i;
}

size_t IniDocument::findKey(size_t header, std::string_view key) const {
    const size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines_[i].isKey && sameName(lines_[i].key, key)) return i;
    }
    return npos;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    const size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    const size_t line = findKey(header, key);
    if (line == npos) return std::nullopt;
    const std::string& text = lines_[line].text;
    // findKey returns only lines marked as keys, so an "=" is sure to be found here.
    return std::string(trim(std::string_view(text).substr(text.find('=') + 1)));
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    size_t header = findSection(section);
    if (header == npos) {
        // A blank line keeps the new section apart from the one before it.
        if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(makeLine(""));
        std::string heading = "[";
        heading += section;
        heading += ']';
        lines_.push_back(makeLine(std::move(heading)));
        header = lines_.size() - 1;
    }
    const size_t line = findKey(header, key);
    if (line != npos) {
        // The key keeps the spelling it has in the file, but blanks around it go: setting "NAME"
        // to 2 turns "Name = 1" into "Name=2".
        lines_[line] = makeLine(lines_[line].key + "=" + std::string(value));
        return;
    }
    // After the section's last non-blank line, before the blank lines that
    // separate it from the next section.
    size_t at = sectionEnd(header);
    while (at > header + 1 && trim(lines_[at - 1].text).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  makeLine(std::string(key) + "=" + std::string(value)));
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    const size_t header = findSection(section);
    if (header == npos) return false;
    const size_t line = findKey(header, key);
    if (line == npos) return false;
    // Only the first match is removed; if the section repeats the key, value() finds the next one
    // from then on.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    const size_t header = findSection(section);
    if (header == npos) return false;
    // Comments and blank lines up to the next header go with the section.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
    return true;
}

}  // namespace kernel
