// The script language: words, strings, comments, the checks made before a
// run, and the key names.
#include <gtest/gtest.h>

#include "auto/commands.h"
#include "auto/keys.h"
#include "auto/script.h"
#include "display/backend.h"
#include "win16/user.h"

namespace automation {
namespace {

using Words = std::vector<std::string>;

// Quotes keep spaces inside one word, and a backslash stands before a quote or another backslash.
// A # outside quotes ends the line even when it touches a word, while one inside quotes is text.
TEST(Script, SplitsWordsStringsAndComments) {
    struct Case {
        const char* line;
        // An empty string in quotes counts as a word, so `expect box ""` has three words, not two.
        Words words;
        // clang-format off
    } cases[] = {
        {"menu \"Draw\" \"Draw Map\"", {"menu", "Draw", "Draw Map"}},
        {"  click\t10   20  ", {"click", "10", "20"}},
        {"type \"say \\\"hi\\\" \\\\ there\"", {"type", "say \"hi\" \\ there"}},
        {"expect box \"\" \"a # b\"  # the box", {"expect", "box", "", "a # b"}},
        {"# only a comment", {}},
        {"readout# right after", {"readout"}},
        {"", {}},
        {"key Alt+X\r", {"key", "Alt+X"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Words words;
        std::string error;
        // A blank line or a lone comment is a success with no words, not an error. The trailing
        // carriage return in the last case is dropped like a blank, so scripts with CR LF line
        // ends work.
        EXPECT_TRUE(splitWords(c.line, words, error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

// In order: a quote never closed, an escape other than \" and \\, text touching a closing quote, a
// quote opening in the middle of a word, and a backslash with nothing after it to escape.
TEST(Script, RejectsMalformedStrings) {
    for (const char* line : {"type \"open", "type \"bad \\n escape\"", "type \"a\"b", "type a\"b\"",
                             "type \"ends in \\"}) {
        Words words;
        std::string error;
        EXPECT_FALSE(splitWords(line, words, error)) << line;
        // The text must not be empty, because parseScript reports a bad line by putting its number
        // before this message and callers take an empty error for success.
        EXPECT_FALSE(error.empty()) << line;
    }
}

// Blank and comment lines are dropped from the result but still counted, so that messages name the
// line an editor shows.
TEST(Script, ParsesLinesWithTheirNumbersAndStopsAtTheFirstError) {
    ParseResult parsed =
        parseScript("screen 640 480 192 144\n\n# set-up\nresize 600 400\nreadout\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.lines.size(), 3u);
    // The second line kept is `resize`, which stands fourth in the script, after a blank line and
    // a comment.
    EXPECT_EQ(parsed.lines[1].number, 4);
    EXPECT_EQ(parsed.lines[2].words, Words{"readout"});

    // The last line need not end with a line feed.
    parsed = parseScript("readout\nresize 600 400");
    ASSERT_EQ(parsed.lines.size(), 2u);
    EXPECT_EQ(parsed.lines[1].number, 2);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the commas in the list would split the macro's arguments.
    EXPECT_EQ(parsed.lines[1].words, (Words{"resize", "600", "400"}));

    parsed = parseScript("readout\nmenu \"File\n");
    EXPECT_EQ(parsed.error, "line 2: unterminated string");
    // The good first line is thrown away as well, so a caller cannot run the front part of a
    // script that does not parse.
    EXPECT_TRUE(parsed.lines.empty());
}

// checkScript returns the first fault with its line number, or an empty string. It checks argument
// counts, numbers, key names and the order of commands: several `screen` lines may follow each
// other, but none may come after another command. Text to be typed must be whole UTF-8 characters
// without controls, so a lone \xC3 is refused for being cut short and \xC2\x85 for being a control
// character.
TEST(Script, ChecksEveryCommandBeforeTheRun) {
    struct Case {
        const char* script;
        const char* error;  // "" for a good script
        // clang-format off
    } cases[] = {
        {"screen 1 2 3 4\nscreen 5 6 7 8\nresize 1 2\nmoveto -5 0\nmenu A\nmenu A B\n"
         "menustate A\nkey Ctrl+Insert\ntype \"x-Y_1\"\nclick 1 2\ndblclick 1 2\ndrag 1 2 3 4\n"
         "press 1\ndblpress 2\nset 3 \"t\"\nscroll 4 line+\nscroll 4 thumb 9\nanswer Yes\n"
         "file \"a.gmp\"\nescape-after 0\nexpect box \"C\" \"T\"\nexpect dialog \"D\"\n"
         "expect main\nshow 5\nreadout\nshot a.png\nshot b.png screen\nclip-save a.wmf\n"
         "clip-load a.wmf 8 100 200\nclip-hold on\nclose\nend-session\nquit\n",
         ""},
        {"type \"\xc3\xa9\xc2\xb0" "1\"\nset 3 \"\xc3\x9c" "bersicht\"\nfile \"\xc3\xbcn.gmp\"", ""},
        {"frobnicate", "line 1: unknown command: frobnicate"},
        {"readout\nresize 600", "line 2: resize takes 2 arguments"},
        {"menu", "line 1: menu takes 1 to 2 arguments"},
        {"click 10 x", "line 1: not a number: x"},
        {"key Hyper+X", "line 1: unknown key: Hyper+X"},
        {"key F13", "line 1: unknown key: F13"},
        {"type \"a\xc3\"", "line 1: no key types \\xC3"},
        {"set 3 \"a\tb\"", "line 1: no key types \\x09"},
        {"file \"\xc2\x85\"", "line 1: no key types \\xC2\\x85"},
        {"answer Maybe", "line 1: not a message-box button (OK, Cancel, Yes, No): Maybe"},
        {"shot a.png somewhere", "line 1: not main, active, help or screen: somewhere"},
        {"clip-hold maybe", "line 1: not on or off: maybe"},
        {"scroll 4 thumb", "line 1: scroll ID thumb N, or scroll ID line+|line-|page+|page-"},
        {"expect box \"only caption\"",
         "line 1: expect box \"CAPTION\" \"TEXT\", expect dialog \"CAPTION\", expect main, "
         "expect help \"TITLE\" or expect help-closed"},
        {"readout\nscreen 640 480 192 144",
         "line 2: screen only before the program starts (before any other command)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ParseResult parsed = parseScript(c.script);
        // The scripts here split into words without trouble, so whatever is wrong with them is for
        // checkScript to find.
        ASSERT_TRUE(parsed.error.empty()) << c.script;
        EXPECT_EQ(checkScript(parsed.lines), c.error) << c.script;
    }
}

TEST(Keys, NamesCombosWithTheirModifiers) {
    using display::kAlt, display::kControl, display::kShift;
    struct Case {
        const char* combo;
        // For a letter this is its capital whichever case the combo uses: `n` gives 'N' with no
        // modifier. A modifier's name alone is a key too, so `Alt` gives VK_MENU and no modifier
        // bits.
        int vk;
        unsigned modifiers;
        // What the key types. The Alt and Ctrl combos here type nothing, Shift turns a letter into
        // its capital, and Escape, Enter and Tab carry their control characters.
        const char* text;
        // clang-format off
    } cases[] = {
        {"Escape", VK_ESCAPE, 0, "\x1b"},       {"Enter", VK_RETURN, 0, "\r"},
        {"Tab", VK_TAB, 0, "\t"},               {"Shift+Tab", VK_TAB, kShift, "\t"},
        {"F1", VK_F1, 0, ""},                   {"F12", VK_F12, 0, ""},
        {"Alt+X", 'X', kAlt, ""},               {"Alt+Backspace", VK_BACK, kAlt, ""},
        {"Shift+Delete", VK_DELETE, kShift, ""}, {"Ctrl+Insert", VK_INSERT, kControl, ""},
        {"Shift+Insert", VK_INSERT, kShift, ""}, {"Ctrl+Delete", VK_DELETE, kControl, ""},
        {"Y", 'Y', 0, "y"},                     {"n", 'N', 0, "n"},
        {"Shift+Y", 'Y', kShift, "Y"},          {"7", '7', 0, "7"},
        {"Down", VK_DOWN, 0, ""},               {"Ctrl+Shift+Left", VK_LEFT, kControl | kShift, ""},
        {"alt+d", 'D', kAlt, ""},               {"Alt", VK_MENU, 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::optional<KeyStroke> key = parseKeyCombo(c.combo);
        ASSERT_TRUE(key) << c.combo;
        EXPECT_EQ(key->vk, c.vk) << c.combo;
        EXPECT_EQ(key->modifiers, c.modifiers) << c.combo;
        EXPECT_EQ(key->text, c.text) << c.combo;
    }
    // Refused are an empty combo, a modifier with no key after it, unknown names, function keys
    // numbered 0 or with a leading zero, and two letters run together.
    for (const char* bad : {"", "Alt+", "Meta+X", "F0", "F01", "XY", "Hyper"}) {
        EXPECT_FALSE(parseKeyCombo(bad)) << bad;
    }
}

TEST(Keys, TypesCharactersWithTheKeysOfAUsKeyboard) {
    using display::kShift;
    // Two characters may share a key and differ in Shift: '5' and '%' both give the key '5', the
    // second with kShift.
    struct Case {
        char c;
        int vk;
        unsigned modifiers;
    } cases[] = {{'a', 'A', 0},      {'A', 'A', kShift}, {'5', '5', 0},       {'%', '5', kShift},
                 {' ', VK_SPACE, 0}, {'.', 0xBE, 0},     {'_', 0xBD, kShift}, {'*', '8', kShift}};
    for (const Case& c : cases) {
        std::optional<KeyStroke> key = keyForChar(c.c);
        ASSERT_TRUE(key) << c.c;
        EXPECT_EQ(key->vk, c.vk) << c.c;
        EXPECT_EQ(key->modifiers, c.modifiers) << c.c;
        // The text is the character asked for, not the one the key types unshifted.
        EXPECT_EQ(key->text, std::string(1, c.c));
    }
    // A line feed has no key. Enter types a carriage return, as the combo table above shows.
    EXPECT_FALSE(keyForChar('\n'));
}

// Beyond ASCII a character comes from a national layout's key, which
// types it as it is.
TEST(Keys, TypesAnyUtf8TextOneKeyACharacter) {
    // The literal is cut before B because a hex escape takes in every hex digit that follows, and
    // B would become part of \xba.
    const std::optional<std::vector<KeyStroke>> keys = keysForText(
        "a\xc3\x9c\xe2\x82\xac\xf0\x9f\x97\xba"
        "B");
    ASSERT_TRUE(keys);
    std::vector<std::string> texts;
    for (const KeyStroke& k : *keys) texts.push_back(k.text);
    // The 11 bytes make five characters of 1, 2, 3, 4 and 1 bytes. Each must arrive whole in a
    // single stroke, since half a UTF-8 sequence is not text.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"a", "\xc3\x9c", "\xe2\x82\xac", "\xf0\x9f\x97\xba", "B"}));
    EXPECT_EQ((*keys)[4].modifiers, display::kShift);
    // A capital beyond ASCII gets no Shift, unlike the B above. It still needs some key code, and
    // the test leaves open which one.
    EXPECT_EQ((*keys)[1].modifiers, 0u);
    EXPECT_NE((*keys)[1].vk, 0);
    // Empty text is a success with no strokes, distinct from the nullopt given for text that
    // cannot be typed. The first operand also guards the dereference in the second.
    EXPECT_TRUE(keysForText("") && keysForText("")->empty());
}

// The escapes are those splitWords undoes, so a string copied from a transcript into a script
// reads back as the same text.
TEST(Script, QuotesTranscriptStrings) {
    EXPECT_EQ(quoted("Do you want to save?"), "\"Do you want to save?\"");
    EXPECT_EQ(quoted("a \"b\" \\c"), "\"a \\\"b\\\" \\\\c\"");
}

}  // namespace
}  // namespace automation
