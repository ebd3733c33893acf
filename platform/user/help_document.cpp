/*
 * Turns the text of a help document into topics, or into the first error found with its line
 * number, and looks topics up afterwards. The parser reads line by line and gathers a block's text
 * until something ends the block; only then is the text split into spans and stored in the last
 * topic. Link targets are collected on the way and compared with the topic ids once the whole
 * source is read. After an error no further line is taken. The lookups scan the finished topics in
 * document order, so the first match wins.
 */
#include "user/help_document.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>

namespace user::help {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool validId(std::string_view id) {
    // The cast matters: std::isalnum is undefined for negative char values other than EOF, which
    // bytes above 0x7F can be.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// The number of a numbered item ("12." → "12."), or nullopt.
std::optional<std::string_view> numberMarker(std::string_view line) {
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // For "12. Text" digits is 2, and line[2] and line[3] must be '.' and a blank; the result is
    // "12.". The size test comes first so that neither index runs past the end, and it also turns
    // down a bare "12.".
    if (digits == 0 || digits + 1 >= line.size() || line[digits] != '.' || line[digits + 1] != ' ')
        return std::nullopt;
    return line.substr(0, digits + 1);
}

// A link waiting for checkLinks; its target may be a topic that comes later in the source.
struct Link {
    int line;
    std::string target;
};

class Parser {
public:
    // Good for one source per Parser, since the topics are moved out and the ids, contexts and
    // links stay behind.
    std::variant<Document, ParseError> run(std::string_view source) {
        int number = 0;
        size_t at = 0;
        // The <= lets an empty source or one ending in a newline yield a last empty line. For
        // "a\n" the positions are 0 and 2, then 3 ends the loop.
        while (at <= source.size() && !error_) {
            size_t end = source.find('\n', at);
            if (end == std::string_view::npos) end = source.size();
            std::string_view line = source.substr(at, end - at);
            // Removed before takeLine, which would otherwise reject the '\r' of a CRLF line end as
            // a control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++number;
            takeLine(line, number);
            at = end + 1;
        }
        // No .topic line follows the last topic, so its open block and its title are dealt with
        // here, before the links are checked.
        if (!error_) endTopic();
        if (!error_ && topics_.empty()) fail(0, "the document has no topics");
        if (!error_) checkLinks();
        if (error_) return *error_;
        return Document(std::move(topics_));
    }

private:
    void fail(int line, std::string message) {
        // Keeps the first error; later ones may only follow from it, so callers can go on after a
        // failed step.
        if (!error_) error_ = ParseError{line, std::move(message)};
    }

    // The order of the tests decides what a line is. The control character test covers comments
    // too, and a comment returns without ending the block, so a paragraph runs on across it.
    void takeLine(std::string_view line, int number) {
        for (char c : line) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail(number, "a control character in the text");
        }
        if (line.starts_with("#")) return;
        if (trim(line).empty()) return endBlock();
        if (line.starts_with(".")) return command(line, number);
        if (topics_.empty()) return fail(number, "text before the first .topic");
        // Tested before headings and items, so an indented "  - x" below an open block is more of
        // its text and not a new item.
        if (line.starts_with("  ") && !text_.empty()) {
            text_ += ' ';
            text_ += trim(line);
            return;
        }
        if (line.starts_with("== ")) {
            endBlock();
            startBlock(BlockKind::Heading, "", line.substr(3), number);
            // Ended at once, so a heading is one line long and the next line cannot be joined to
            // it.
            endBlock();
        } else if (line.starts_with("- ")) {
            endBlock();
            startBlock(BlockKind::Item, "-", line.substr(2), number);
        } else if (auto marker = numberMarker(line)) {
            endBlock();
            // The marker "12." is 3 long; the + 1 skips the blank after it.
            startBlock(BlockKind::Item, std::string(*marker), line.substr(marker->size() + 1),
                       number);
        } else if (text_.empty()) {
            startBlock(BlockKind::Paragraph, "", line, number);
        } else {
            // Text without indentation also joins whatever block is open, including an item; a
            // blank line is needed to start a paragraph after a list.
            text_ += ' ';
            text_ += trim(line);
        }
    }

    void command(std::string_view line, int number) {
        // The name ends at the first blank. Without one, space is npos, so the name is the whole
        // line and the value is empty.
        const size_t space = line.find(' ');
        const std::string_view name = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? "" : trim(line.substr(space));
        if (name == ".topic") {
            // Comes before the checks of the new id, so a missing title is reported for the topic
            // that lacks it.
            endTopic();
            if (!validId(value))
                return fail(number, "a topic id of letters, digits, '-' and '_' is needed");
            if (!ids_.insert(std::string(value)).second)
                return fail(number, "the topic id \"" + std::string(value) + "\" is used twice");
            topics_.push_back(Topic{std::string(value), {}, {}, {}, {}});
            topicLine_ = number;
            return;
        }
        if (topics_.empty()) return fail(number, std::string(name) + " before the first .topic");
        // A command inside a topic ends the open block, so text after it starts a new one.
        endBlock();
        Topic& topic = topics_.back();
        if (name == ".title") {
            if (!topic.title.empty()) return fail(number, "a second .title in the topic");
            if (value.empty()) return fail(number, ".title needs a text");
            topic.title = value;
        } else if (name == ".context") {
            DWORD context = 0;
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), context);
            // std::from_chars stops at the first character that does not fit, so "12x" leaves end
            // before the 'x' and is refused. A number too large for DWORD is reported through ec.
            if (ec != std::errc() || end != value.data() + value.size() || value.empty())
                return fail(number, ".context needs a number");
            // The set spans the whole document, so a context number leads to one topic at most.
            if (!contexts_.insert(context).second)
                return fail(number, "the context number " + std::string(value) + " is used twice");
            topic.contexts.push_back(context);
        } else if (name == ".keywords") {
            size_t from = 0;
            while (from <= value.size()) {
                size_t to = value.find(';', from);
                if (to == std::string_view::npos) to = value.size();
                // Empty parts are dropped: "A; ;B" gives "A" and "B".
                if (auto word = trim(value.substr(from, to - from)); !word.empty())
                    topic.keywords.emplace_back(word);
                from = to + 1;
            }
        } else {
            fail(number, "unknown command " + std::string(name));
        }
    }

    // Only notes the pending block; endBlock stores it. An open block must be ended first, or its
    // text is overwritten.
    void startBlock(BlockKind kind, std::string marker, std::string_view text, int number) {
        kind_ = kind;
        marker_ = std::move(marker);
        text_ = trim(text);
        blockLine_ = number;
    }

    void endBlock() {
        // Empty text_ means that no block is open, so callers may end a block without asking. An
        // item with no text after its marker is dropped here as well.
        if (text_.empty() || error_) return;
        Block block{kind_, marker_, spans(text_)};
        text_.clear();
        // spans may have failed just now, and then the block is not stored.
        if (!error_) topics_.back().blocks.push_back(std::move(block));
    }

    void endTopic() {
        endBlock();
        // The first .topic line gets here with no topic before it, hence the test for an empty
        // list.
        if (!topics_.empty() && topics_.back().title.empty() && !error_)
            fail(topicLine_, "the topic \"" + topics_.back().id + "\" has no .title");
    }

    // The text's spans: *emphasis*, {text|id} links, backslash escapes.
    std::vector<Span> spans(const std::string& text) {
        // Walks the text once with current as the open span; a change of kind flushes it to out.
        // On a bad link or brace it records the error and returns what it has, which endBlock
        // discards.
        std::vector<Span> out;
        Span current;
        auto flush = [&] {
            if (current.text.empty()) return;
            // Neighbours of one kind are merged: "a**b" opens and closes an empty emphasis and
            // ends as the single span "ab". Links stay apart, as two adjacent ones may have
            // different targets.
            if (!out.empty() && out.back().kind == current.kind && current.kind != SpanKind::Link)
                out.back().text += current.text;
            else
                out.push_back(current);
            current = Span{current.kind == SpanKind::Link ? SpanKind::Plain : current.kind, {}, {}};
        };
        bool inTarget = false;
        // The kind to return to after a link, so that emphasis begun before '{' goes on after '}'.
        SpanKind outside = SpanKind::Plain;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            // Handled before all marks, so "\*" or "\}" is plain text, inside a link too. A
            // backslash at the very end has nothing to escape and is kept as it is.
            if (c == '\\' && i + 1 < text.size()) {
                (inTarget ? current.target : current.text) += text[++i];
                continue;
            }
            // Inside a link only '|', '}' and '{' have a meaning; '*' is ordinary text, and a
            // second '|' becomes part of the target.
            if (current.kind == SpanKind::Link) {
                if (c == '|' && !inTarget) {
                    inTarget = true;
                } else if (c == '}') {
                    if (!inTarget || current.target.empty() || current.text.empty()) {
                        fail(blockLine_, "a link needs {text|topic}");
                        return out;
                    }
                    // Must precede flush, which resets current and with it the target.
                    links_.push_back({blockLine_, current.target});
                    flush();
                    current.kind = outside;
                    inTarget = false;
                } else if (c == '{') {
                    fail(blockLine_, "a link inside a link");
                    return out;
                } else {
                    (inTarget ? current.target : current.text) += c;
                }
                continue;
            }
            if (c == '*') {
                flush();
                current.kind =
                    current.kind == SpanKind::Emphasis ? SpanKind::Plain : SpanKind::Emphasis;
            } else if (c == '{') {
                flush();
                outside = current.kind;
                current = Span{SpanKind::Link, {}, {}};
            } else if (c == '}') {
                fail(blockLine_, "a '}' without its '{'");
                return out;
            } else {
                current.text += c;
            }
        }
        if (current.kind == SpanKind::Link)
            fail(blockLine_, "a link is not closed");
        else if (current.kind == SpanKind::Emphasis)
            fail(blockLine_, "an emphasis is not closed");
        flush();
        return out;
    }

    // Needs the complete set of ids, so that links may point forwards. Targets must match in case
    // as well.
    void checkLinks() {
        for (const Link& link : links_) {
            if (!ids_.contains(link.target))
                return fail(link.line, "a link to the unknown topic \"" + link.target + "\"");
        }
    }

    std::vector<Topic> topics_;
    std::set<std::string> ids_;
    std::set<DWORD> contexts_;
    std::vector<Link> links_;
    std::optional<ParseError> error_;
    BlockKind kind_ = BlockKind::Paragraph;
    std::string marker_;
    std::string text_;
    // The first line of the open block and the line of the last .topic. An error in a continuation
    // line is therefore reported at the start of its block.
    int blockLine_ = 0, topicLine_ = 0;
};

}  // namespace

bool sameText(std::string_view a, std::string_view b) {
    // With both ends given, std::equal returns false for texts of different length instead of
    // reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

const Topic* Document::byId(std::string_view id) const {
    for (const Topic& t : topics_)
        if (t.id == id) return &t;
    return nullptr;
}

const Topic* Document::byContext(DWORD context) const {
    for (const Topic& t : topics_)
        if (std::find(t.contexts.begin(), t.contexts.end(), context) != t.contexts.end()) return &t;
    return nullptr;
}

const Topic* Document::byKeyword(std::string_view keyword) const {
    // Stored keywords were trimmed by the parser, so the wanted one is trimmed to match.
    const std::string_view wanted = trim(keyword);
    for (const Topic& t : topics_)
        for (const std::string& k : t.keywords)
            if (sameText(k, wanted)) return &t;
    return nullptr;
}

std::vector<KeywordEntry> Document::keywordIndex() const {
    std::vector<KeywordEntry> out;
    // The entries point into topics_, so they must not be used after this document is gone.
    for (const Topic& t : topics_)
        for (const std::string& k : t.keywords) out.push_back({k, &t});
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // The stable sort keeps equal keywords in topic order, the same order in which byKeyword
    // searches.
    std::stable_sort(out.begin(), out.end(), [&](const KeywordEntry& a, const KeywordEntry& b) {
        return lower(a.keyword) < lower(b.keyword);
    });
    return out;
}

std::variant<Document, ParseError> parseDocument(std::string_view source) {
    return Parser().run(source);
}

}  // namespace user::help
