// Help documents: the markup, the lookups, the errors that mark a damaged
// file, and the layout of a topic.
#include <gtest/gtest.h>

#include "user/help_document.h"
#include "user/help_layout.h"

namespace user::help {
namespace {

// Feeds small texts to parseDocument and checks the blocks, the lookups, the reported errors and
// the placement by layOutTopic. This sample serves the parsing and lookup tests and uses each kind
// of block, a link, an emphasis, escapes, keywords and two context numbers. The layout tests use
// shorter texts and made-up font metrics, so their pixel positions can be worked out by hand.
const char kSample[] = R"(# a small document
.topic contents
.title Sample Help
.keywords index; Contents
First paragraph
goes on here, see {the keys|keys}.

== A heading
- one *strong* item
  continued
2. second
.topic keys
.title Keys
.context 701
.context 9
.keywords keys; Keyboard
Press \*F1\* or \{this\}.
)";

// A parse error is reported as a test failure with its line. A document with one dummy topic is
// then returned, so that the caller still has a contents topic to look at.
Document parsed(std::string_view text) {
    auto result = parseDocument(text);
    if (auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return Document({Topic{"x", "x", {}, {}, {}}});
    }
    return std::get<Document>(std::move(result));
}

TEST(HelpDocument, TopicsBlocksAndSpans) {
    const Document doc = parsed(kSample);
    ASSERT_EQ(doc.topics().size(), 2u);
    const Topic& c = doc.contents();
    EXPECT_EQ(c.id, "contents");
    EXPECT_EQ(c.title, "Sample Help");
    // The blank line ends the paragraph, while the heading and the two items are blocks of their
    // own.
    ASSERT_EQ(c.blocks.size(), 4u);
    EXPECT_EQ(c.blocks[0].kind, BlockKind::Paragraph);
    // Source lines of a paragraph are joined by one space. In a link the part before the bar is
    // the text shown, the part after it the topic id.
    EXPECT_EQ(c.blocks[0].spans,
              (std::vector<Span>{{SpanKind::Plain, "First paragraph goes on here, see ", ""},
                                 {SpanKind::Link, "the keys", "keys"},
                                 {SpanKind::Plain, ".", ""}}));
    EXPECT_EQ(c.blocks[1].kind, BlockKind::Heading);
    EXPECT_EQ(c.blocks[2].kind, BlockKind::Item);
    EXPECT_EQ(c.blocks[2].marker, "-");
    // The indented line continues the item, so its word joins the last span after a space.
    EXPECT_EQ(c.blocks[2].spans, (std::vector<Span>{{SpanKind::Plain, "one ", ""},
                                                    {SpanKind::Emphasis, "strong", ""},
                                                    {SpanKind::Plain, " item continued", ""}}));
    EXPECT_EQ(c.blocks[3].marker, "2.");
    // A backslash makes the next mark an ordinary character, so the whole line stays one plain
    // span.
    EXPECT_EQ(doc.topics()[1].blocks[0].spans,
              (std::vector<Span>{{SpanKind::Plain, "Press *F1* or {this}.", ""}}));
}

TEST(HelpDocument, LookupsByIdContextAndKeyword) {
    const Document doc = parsed(kSample);
    const Topic* keys = doc.byId("keys");
    ASSERT_NE(keys, nullptr);
    // The lookups must return the very same topic object, so pointers are compared, not contents.
    EXPECT_EQ(doc.byContext(701), keys);
    EXPECT_EQ(doc.byContext(9), keys);
    EXPECT_EQ(doc.byContext(703), nullptr);
    // Keywords match without regard to case, and spaces around them are ignored.
    EXPECT_EQ(doc.byKeyword("KEYS"), keys);
    EXPECT_EQ(doc.byKeyword(" keyboard "), keys);
    EXPECT_EQ(doc.byKeyword("contents"), &doc.contents());
    EXPECT_EQ(doc.byKeyword("nothing"), nullptr);
    std::vector<std::string> order;
    for (const KeywordEntry& e : doc.keywordIndex()) order.push_back(e.keyword);
    // The order ignores case: by character codes "Keyboard" would come before "index".
    EXPECT_EQ(order, (std::vector<std::string>{"Contents", "index", "Keyboard", "keys"}));
}

// One faulty text with the error expected for it. The name becomes part of the test's name, so it
// holds only letters, digits and underscores.
struct BadCase {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

class DamagedDocuments : public ::testing::TestWithParam<BadCase> {};

TEST_P(DamagedDocuments, AreRejectedWithTheirLine) {
    auto result = parseDocument(GetParam().text);
    // Must be an ASSERT, because std::get below throws if the text was accepted.
    ASSERT_TRUE(std::holds_alternative<ParseError>(result));
    const ParseError& e = std::get<ParseError>(result);
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(e.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDocuments,
    ::testing::Values(
        BadCase{"empty", "", 0, "the document has no topics"},
        BadCase{"binary", ".topic a\n.title A\nx\x01y\n", 3, "a control character in the text"},
        BadCase{"text_first", "hello\n.topic a\n", 1, "text before the first .topic"},
        BadCase{"no_title", ".topic a\ntext\n.topic b\n.title B\n", 1,
                "the topic \"a\" has no .title"},
        BadCase{"twice", ".topic a\n.title A\n.topic a\n", 3, "the topic id \"a\" is used twice"},
        BadCase{"bad_id", ".topic a b\n", 1, "a topic id of letters, digits, '-' and '_' is needed"},
        BadCase{"context", ".topic a\n.title A\n.context 7x\n", 3, ".context needs a number"},
        BadCase{"context_twice", ".topic a\n.title A\n.context 7\n.topic b\n.title B\n.context 7\n",
                6, "the context number 7 is used twice"},
        BadCase{"unknown", ".topic a\n.title A\n.colour red\n", 3, "unknown command .colour"},
        BadCase{"dangling", ".topic a\n.title A\n\nsee {b|nowhere}\n", 4,
                "a link to the unknown topic \"nowhere\""},
        BadCase{"open_link", ".topic a\n.title A\nsee {b|a\n", 3, "a link is not closed"},
        BadCase{"no_target", ".topic a\n.title A\nsee {b}\n", 3, "a link needs {text|topic}"},
        BadCase{"open_emphasis", ".topic a\n.title A\nsome *bold\n\nnext\n", 3,
                "an emphasis is not closed"}),
    [](const auto& c) { return std::string(c.param.name); });

// Every character is 10 pixels wide, bold ones 11.
Metrics fixedMetrics() {
    // The second member is the line height, 16. The differing widths reveal which font was
    // measured: "Title" takes 50 plain and 55 bold.
    return {[](std::string_view text, bool bold) {
                return static_cast<int>(text.size()) * (bold ? 11 : 10);
            },
            16};
}

TEST(HelpLayout, WrapsAtTheWidthAndKeepsLinksFindable) {
    // The link is made of two words so that the line break falls inside it.
    const Document doc = parsed(".topic a\n.title T\n\naa bb {cc dd|a} ee\n");
    // 80 px holds 8 characters: "aa bb cc" then "dd ee".
    const Layout l = layOutTopic(doc.contents(), 80, fixedMetrics());
    // A wrapped link stays one entry with a rectangle for each line it touches.
    ASSERT_EQ(l.links.size(), 1u);
    const LinkPlace& link = l.links[0];
    EXPECT_EQ(link.target, "a");
    ASSERT_EQ(link.parts.size(), 2u);
    // "aa bb " takes 60 pixels, so "cc" runs from 60 to 80 and just fits. "dd" starts the next
    // line, 16 pixels lower, at 0.
    EXPECT_EQ(link.parts[0], (Rect{60, 24, 80, 40}));
    EXPECT_EQ(link.parts[1], (Rect{0, 40, 20, 56}));
    EXPECT_EQ(linkAt(l, 65, 30), 0);
    EXPECT_EQ(linkAt(l, 5, 45), 0);
    // The second line holds "dd" from 0 to 20 and "ee" from 30 to 50, so 35 is beyond the link.
    EXPECT_EQ(linkAt(l, 35, 45), -1);  // "ee" is plain
    EXPECT_EQ(linkAt(l, 5, 30), -1);
    // The height is the bottom of the last line, 40 + 16.
    EXPECT_EQ(l.height, 56);
    for (const help::Run& r : l.runs) EXPECT_LE(r.x + r.width, 80) << r.text;
}

TEST(HelpLayout, TitleNoteAndItems) {
    const Document doc = parsed(".topic a\n.title Title\n- item text\n12. numbered\n");
    const Layout l = layOutTopic(doc.contents(), 400, fixedMetrics(), "No such topic.");
    // The note comes first, then the title, then a marker and a text for each item. The size is
    // asserted because the checks below index the runs directly.
    ASSERT_GE(l.runs.size(), 5u);
    EXPECT_EQ(l.runs[0].style, RunStyle::Note);
    EXPECT_EQ(l.runs[1].text, "Title");
    EXPECT_EQ(l.runs[1].style, RunStyle::Bold);
    EXPECT_EQ(l.runs[1].width, 55);
    // Markers end before the indent where the item's text starts.
    EXPECT_EQ(l.runs[2].text, "-");
    EXPECT_EQ(l.runs[3].text, "item text");
    // The item's text starts at a fixed indent of 40, whatever the width of its marker.
    EXPECT_EQ(l.runs[3].x, 40);
    EXPECT_LE(l.runs[2].x + l.runs[2].width, 40);
    EXPECT_EQ(l.runs[4].text, "12.");
    EXPECT_GT(l.runs[4].y, l.runs[3].y);
}

TEST(HelpLayout, AWordWiderThanTheLineStaysWhole) {
    const Document doc = parsed(".topic a\n.title T\nabcdefghij xy\n");
    const Layout l = layOutTopic(doc.contents(), 50, fixedMetrics());
    // The title and the two words. At 50 pixels a line holds five characters, so the word of ten
    // sticks out but is not cut.
    ASSERT_EQ(l.runs.size(), 3u);
    EXPECT_EQ(l.runs[1].text, "abcdefghij");
    EXPECT_EQ(l.runs[2].text, "xy");
    // The next word finds no room after the long one and starts a new line at the left edge.
    EXPECT_EQ(l.runs[2].x, 0);
    EXPECT_GT(l.runs[2].y, l.runs[1].y);
}

}  // namespace
}  // namespace user::help
