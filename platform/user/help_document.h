// Help documents: the plain-text source of a help file and what it holds.
//
// A document is a list of topics; the first is the contents. Lines:
//   # ...                 a comment
//   .topic ID             starts a topic (ID: letters, digits, '-', '_')
//   .title TEXT           the topic's title (one per topic, required)
//   .context N            a context number of HELP_CONTEXT (repeatable)
//   .keywords A; B; ...   keywords of HELP_KEY and of Search (repeatable)
//   == TEXT               a heading
//   - TEXT                a list item; "1. TEXT" a numbered one
//   TEXT                  paragraph text; a blank line ends the paragraph
// Lines indented by two or more blanks continue the item above them. In any
// text, *words* are emphasised, {words|ID} is a link to topic ID, and a
// backslash takes the next character literally.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "win16/types.h"

namespace user::help {

enum class SpanKind { Plain, Emphasis, Link };

struct Span {
    SpanKind kind = SpanKind::Plain;
    std::string text;
    std::string target;  // links: the topic id
    bool operator==(const Span&) const = default;
};

enum class BlockKind { Paragraph, Heading, Item };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::string marker;  // items: "-" or the number text ("1.")
    std::vector<Span> spans;
};

struct Topic {
    std::string id;
    std::string title;
    std::vector<DWORD> contexts;
    std::vector<std::string> keywords;
    std::vector<Block> blocks;
};

struct KeywordEntry {
    std::string keyword;
    const Topic* topic = nullptr;
};

class Document {
public:
    explicit Document(std::vector<Topic> topics) : topics_(std::move(topics)) {}

    const Topic& contents() const { return topics_.front(); }
    const std::vector<Topic>& topics() const { return topics_; }
    // nullptr when there is none.
    const Topic* byId(std::string_view id) const;
    const Topic* byContext(DWORD context) const;
    // Keywords match without regard to case; the first topic that has it.
    const Topic* byKeyword(std::string_view keyword) const;
    // Every keyword with its topic, sorted without regard to case.
    std::vector<KeywordEntry> keywordIndex() const;

private:
    std::vector<Topic> topics_;
};

struct ParseError {
    int line = 0;  // 0: the document as a whole
    std::string message;
};

std::variant<Document, ParseError> parseDocument(std::string_view source);

// Case-insensitive comparison of ASCII text.
bool sameText(std::string_view a, std::string_view b);

}  // namespace user::help
