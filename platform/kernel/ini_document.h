// An ini text file held as its lines, so that a change to one key keeps
// everything else (comments, other sections, order, spacing) as it was.
// Section and key names compare without regard to case; values are
// trimmed of surrounding blanks.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    std::string text() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the key's value, adding the key (and the section) when missing.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // False when there was nothing to remove.
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

private:
    struct Line {
        std::string text;
        std::string section;  // the name, for a "[name]" line
        std::string key;      // the trimmed name, for a "key=value" line
        bool isSection = false;
        bool isKey = false;
    };
    static Line makeLine(std::string text);

    // Index of the section's header line, or npos.
    size_t findSection(std::string_view section) const;
    // One past the section's last line.
    size_t sectionEnd(size_t header) const;
    size_t findKey(size_t header, std::string_view key) const;

    std::vector<Line> lines_;
    bool crlf_ = false;
};

}  // namespace kernel
