#include "kernel/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kernel::utf8 {
namespace {

// The characters of a text as a forward walk finds them.
std::vector<char32_t> codes(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < text.size(); at = next(text, at)) out.push_back(decode(text, at).code);
    return out;
}

constexpr char32_t R = kReplacement;

TEST(Utf8, DecodesWellFormedTextAndMarksEachBadByte) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"az", {'a', 'z'}},
        {"\xC3\xBCn\xC3\xAF", {0xFC, 'n', 0xEF}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x97\xBA", {0x1F5FA}},
        {"\xEF\xBF\xBD", {R}},  // the mark itself, one character
        {"\xFF\xFE", {R, R}},   // bytes that begin nothing
        {"\x80\x80"
         "a",
         {R, R, 'a'}},         // stray continuations
        {"\xE2\x82", {R, R}},  // cut at the end
        {"\xE2\x82"
         "a",
         {R, R, 'a'}},                            // cut before a character
        {"\xC0\xAF", {R, R}},                     // overlong
        {"\xE0\x80\xAF", {R, R, R}},              // overlong in three
        {"\xED\xA0\x80", {R, R, R}},              // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},       // beyond U+10FFFF
        {std::string("a\0b", 3), {'a', 0, 'b'}},  // NUL is a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codes(c.text), c.expected);
        EXPECT_EQ(count(c.text), c.expected.size());
        // Walking back finds the same boundaries as walking forward.
        std::vector<size_t> forward, backward;
        for (size_t at = 0; at < c.text.size(); at = next(c.text, at)) forward.push_back(at);
        for (size_t at = c.text.size(); at > 0;)
            backward.insert(backward.begin(), at = previous(c.text, at));
        EXPECT_EQ(forward, backward);
        const bool marked = c.text != "\xEF\xBF\xBD" &&
                            std::find(c.expected.begin(), c.expected.end(), R) != c.expected.end();
        EXPECT_EQ(valid(c.text), !marked);
    }
}

TEST(Utf8, OffsetsAndCutsFallOnCharacterBoundaries) {
    const std::string text =
        "a\xC3\xA9\xE2\x82\xAC"
        "b";  // a é € b
    EXPECT_EQ(offsetOf(text, 0), 0u);
    EXPECT_EQ(offsetOf(text, 2), 3u);
    EXPECT_EQ(offsetOf(text, 3), 6u);
    EXPECT_EQ(offsetOf(text, 9), text.size());
    EXPECT_EQ(cutToBytes(text, 2), "a");
    EXPECT_EQ(cutToBytes(text, 5), "a\xC3\xA9");
    EXPECT_EQ(cutToBytes(text, 6), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(cutToBytes(text, 100), text);
    EXPECT_EQ(cutToBytes(text, 0), "");
}

TEST(Utf8, AppendsScalarValuesAndMarksTheRest) {
    std::string out;
    for (char32_t c : {char32_t{'A'}, char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F5FA},
                       char32_t{0xD800}, char32_t{0x110000}})
        append(out, c);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x97\xBA\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kernel::utf8
