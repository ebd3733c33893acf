/*
 * Turns key names and text into keystrokes: a virtual-key code, modifier bits and the characters
 * typed. parseKeyCombo peels modifier names off the front of a combination and leaves the last
 * part to baseKey, which tries the named keys, then the function keys, then single characters
 * through keyForChar. keysForText decodes UTF-8 and shares keyForChar for ASCII. The functions
 * keep no state between calls and answer nullopt for input they cannot map.
 */
#include "auto/keys.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "display/backend.h"
#include "kernel/utf8.h"
#include "win16/user.h"

namespace automation {

namespace {

// Several names may share one code, as "Esc" and "Escape" do. An empty text marks a key that types
// nothing.
struct NamedKey {
    const char* name;
    int vk;
    const char* text;
};

// The keys typing a control character type it as WM_CHAR does.
// clang-format off
constexpr NamedKey namedKeys[] = {
    {"Escape", VK_ESCAPE, "\x1b"}, {"Esc", VK_ESCAPE, "\x1b"},   {"Enter", VK_RETURN, "\r"},
    {"Return", VK_RETURN, "\r"},   {"Tab", VK_TAB, "\t"},        {"Backspace", VK_BACK, "\b"},
    {"BkSp", VK_BACK, "\b"},       {"Space", VK_SPACE, " "},     {"Delete", VK_DELETE, ""},
    {"Del", VK_DELETE, ""},        {"Insert", VK_INSERT, ""},    {"Ins", VK_INSERT, ""},
    {"Home", VK_HOME, ""},         {"End", VK_END, ""},          {"PageUp", VK_PRIOR, ""},
    {"PageDown", VK_NEXT, ""},     {"Up", VK_UP, ""},            {"Down", VK_DOWN, ""},
    {"Left", VK_LEFT, ""},         {"Right", VK_RIGHT, ""},      {"Alt", VK_MENU, ""},
    {"Shift", VK_SHIFT, ""},       {"Ctrl", VK_CONTROL, ""},     {"Control", VK_CONTROL, ""},
};
// clang-format on

// Punctuation of a US keyboard: the unshifted and shifted character of each key.
struct OemKey {
    int vk;
    char plain;
    char shifted;
};
// clang-format off
constexpr OemKey oemKeys[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
// clang-format on
constexpr char shiftedDigits[] = ")!@#$%^&*(";

// The code a Windows keyboard gives a key that types a national letter.
constexpr int kOtherCharacterKey = 0xDF;

// The length test comes first so that the loop cannot read past the end of `b`. The casts matter
// because tolower is undefined for negative char values.
bool equalsIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Names are tried before single characters, and "F" alone fails the length test below, so it still
// ends up as the letter key.
std::optional<KeyStroke> baseKey(const std::string& name) {
    for (const NamedKey& key : namedKeys) {
        if (equalsIgnoringCase(name, key.name)) return KeyStroke{key.vk, 0, key.text};
    }
    // The leading digit and the limit of three characters keep stoi from throwing.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() >= 2 && name.size() <= 3 &&
        std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::stoi(name.substr(1));
        // Comparing with the number printed back rejects what stoi tolerates: "F1x" reads as 1 but
        // "1" differs from "1x", and "F01" fails likewise. "F13" is out of range and ends as
        // nullopt.
        if (n >= 1 && n <= 12 && std::to_string(n) == name.substr(1)) {
            return KeyStroke{VK_F1 + n - 1, 0, ""};
        }
    }
    if (name.size() == 1) return keyForChar(name[0]);
    return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> parseKeyCombo(const std::string& combo) {
    unsigned modifiers = 0;
    std::string rest = combo;
    for (;;) {
        size_t plus = rest.find('+');
        // A plus in last place is not a separator. "Ctrl++" gives the part "Ctrl" and the rest
        // "+", which is then looked up as a key; "Ctrl+" stays whole and matches no key.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;  // "+" alone is a key
        std::string part = rest.substr(0, plus);
        if (equalsIgnoringCase(part, "Shift")) {
            modifiers |= display::kShift;
        } else if (equalsIgnoringCase(part, "Ctrl") || equalsIgnoringCase(part, "Control")) {
            modifiers |= display::kControl;
        } else if (equalsIgnoringCase(part, "Alt")) {
            modifiers |= display::kAlt;
        } else {
            return std::nullopt;
        }
        rest = rest.substr(plus + 1);
    }
    if (rest.empty()) return std::nullopt;
    std::optional<KeyStroke> key = baseKey(rest);
    if (!key) return std::nullopt;
    // A letter names the key, not the character: "Y" is the Y key unshifted.
    if (rest.size() == 1 && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        key->modifiers = 0;
        key->text =
            std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0]))));
    }
    // Added to what the key itself needs: the "+" of "Ctrl++" brings its own Shift, so the result
    // carries both Control and Shift.
    key->modifiers |= modifiers;
    if (modifiers & display::kShift && key->text.size() == 1 &&
        std::isalpha(static_cast<unsigned char>(key->text[0]))) {
        key->text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key->text[0])));
    }
    // Ctrl and Alt chords type nothing the program reads as text.
    if (modifiers & (display::kControl | display::kAlt)) key->text.clear();
    return key;
}

// Control characters and bytes outside ASCII fall through to nullopt, so a tab is reached by its
// name and not by its character.
std::optional<KeyStroke> keyForChar(char c) {
    auto u = static_cast<unsigned char>(c);
    std::string text(1, c);
    if (std::isalpha(u)) {
        return KeyStroke{std::toupper(u), std::isupper(u) ? display::kShift : 0u, text};
    }
    // The virtual-key codes of the digits equal their ASCII codes, as those of the letters equal
    // the capitals.
    if (std::isdigit(u)) return KeyStroke{u, 0, text};
    if (c == ' ') return KeyStroke{VK_SPACE, 0, text};
    for (int d = 0; d < 10; ++d) {
        // The index in the table is the digit itself: '%' stands at 5, so it becomes the key '5'
        // with Shift. Stopping at ten keeps the string's closing null from matching.
        if (shiftedDigits[d] == c) return KeyStroke{'0' + d, display::kShift, text};
    }
    for (const OemKey& key : oemKeys) {
        if (key.plain == c) return KeyStroke{key.vk, 0, text};
        if (key.shifted == c) return KeyStroke{key.vk, display::kShift, text};
    }
    return std::nullopt;
}

// All or nothing: the first character without a key discards the strokes gathered so far.
// `untypable` may be null, and is left untouched on success.
std::optional<std::vector<KeyStroke>> keysForText(std::string_view text, std::string* untypable) {
    std::vector<KeyStroke> keys;
    for (size_t at = 0; at < text.size();) {
        const kernel::utf8::Decoded d = kernel::utf8::decode(text, at);
        const std::string character(text.substr(at, d.length));
        at += d.length;
        // The length tells a malformed byte from a genuine U+FFFD, which takes three bytes in
        // UTF-8 and can be typed like other national characters.
        const bool bad = d.code == kernel::utf8::kReplacement && d.length == 1;
        const bool control = d.code < 0x20 || (d.code >= 0x7F && d.code < 0xA0) || bad;
        std::optional<KeyStroke> key;
        if (d.code < 0x80)
            key = keyForChar(static_cast<char>(d.code));
        else if (!control)
            key = KeyStroke{kOtherCharacterKey, 0, character};
        if (key) {
            keys.push_back(*key);
            continue;
        }
        if (untypable) {
            untypable->clear();
            // Shows the whole character, not just its first byte: U+0085 comes out as "\xC2\x85".
            for (unsigned char b : character) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", b);
                *untypable += hex;
            }
        }
        return std::nullopt;
    }
    return keys;
}

}  // namespace automation
