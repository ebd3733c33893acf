#include "display/x11/keymap.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "display/backend.h"
#include "win16/user.h"

namespace display::x11 {
namespace {

// `plain` is the keysym without modifiers and `typed` the one the modifiers selected, so a shifted
// key has two different values here.
struct KeyCase {
    KeySymbol plain;
    KeySymbol typed;
    int vk;
};

// Shift+1 arrives as plain XK_1 with typed XK_exclam and must still give '1'. Only the keypad rows
// let `typed` change the result: the same plain XK_KP_Home gives 0x67 or VK_HOME.
TEST(KeyMap, VirtualKeysNameTheKeyNotTheCharacter) {
    // clang-format off
    const KeyCase cases[] = {
        {XK_a, XK_a, 'A'},
        {XK_a, XK_A, 'A'},                  // Shift+A
        {XK_z, XK_z, 'Z'},
        {XK_1, XK_exclam, '1'},             // Shift+1
        {XK_0, XK_0, '0'},
        {XK_F1, XK_F1, VK_F1},
        {XK_F12, XK_F12, VK_F12},
        {XK_Escape, XK_Escape, VK_ESCAPE},
        {XK_Return, XK_Return, VK_RETURN},
        {XK_KP_Enter, XK_KP_Enter, VK_RETURN},
        {XK_Tab, XK_ISO_Left_Tab, VK_TAB},  // Shift+Tab
        {XK_BackSpace, XK_BackSpace, VK_BACK},
        {XK_Insert, XK_Insert, VK_INSERT},
        {XK_Delete, XK_Delete, VK_DELETE},
        {XK_Home, XK_Home, VK_HOME},
        {XK_Next, XK_Next, VK_NEXT},
        {XK_Left, XK_Left, VK_LEFT},
        {XK_Down, XK_Down, VK_DOWN},
        {XK_space, XK_space, VK_SPACE},
        {XK_Shift_L, XK_Shift_L, VK_SHIFT},
        {XK_Control_R, XK_Control_R, VK_CONTROL},
        {XK_Alt_L, XK_Alt_L, VK_MENU},
        {XK_Meta_L, XK_Meta_L, VK_MENU},
        {XK_minus, XK_underscore, 0xBD},
        {XK_slash, XK_question, 0xBF},
        // Keypad: NumLock decides between the digit and the movement key.
        {XK_KP_Home, XK_KP_7, 0x67},
        {XK_KP_Home, XK_KP_Home, VK_HOME},
        {XK_KP_Delete, XK_KP_Decimal, 0x6E},
        // A national letter still reaches the layer; an unknown silent key does not.
        {XK_adiaeresis, XK_adiaeresis, 0xDF},
        {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, 0},
    };
    // clang-format on
    for (const KeyCase& c : cases)
        EXPECT_EQ(virtualKey(c.plain, c.typed), c.vk) << std::hex << c.plain << "/" << c.typed;
}

// `text` is the expected UTF-8, compared by content; an empty string means the press types
// nothing.
struct TextCase {
    KeySymbol typed;
    unsigned modifiers;
    const char* text;
};

// Keysyms from 0x01000000 up carry a Unicode code point in their low bits: 0x01000394 is U+0394,
// which UTF-8 writes as CE 94.
TEST(KeyMap, TypedTextFollowsWmChar) {
    // clang-format off
    const TextCase cases[] = {
        {XK_a, 0, "a"},
        {XK_A, kShift, "A"},
        {XK_exclam, kShift, "!"},
        {XK_Return, 0, "\r"},
        {XK_KP_Enter, 0, "\r"},
        {XK_Tab, 0, "\t"},
        {XK_ISO_Left_Tab, kShift, "\t"},
        {XK_BackSpace, 0, "\b"},
        {XK_Escape, 0, "\x1b"},
        {XK_KP_7, 0, "7"},
        {XK_KP_Decimal, 0, "."},
        {XK_adiaeresis, 0, "\xC3\xA4"},
        {XK_EuroSign, 0, "\xE2\x82\xAC"},
        {0x01000394, 0, "\xCE\x94"},  // a Unicode keysym (Greek Delta)
        {XK_Delete, 0, ""},
        {XK_F1, 0, ""},
        {XK_Home, 0, ""},
        // Chords type nothing: the layer reads them by virtual key.
        {XK_x, kAlt, ""},
        {XK_c, kControl, ""},
    };
    // clang-format on
    for (const TextCase& c : cases)
        EXPECT_EQ(typedText(c.typed, c.modifiers), c.text) << std::hex << c.typed;
}

// What an input method composed types instead of the keysym's character;
// Enter and the chords keep their meaning, control characters in its text
// are dropped.
TEST(KeyMap, AnInputMethodsTextTypesAsItComposedIt) {
    struct Case {
        KeySymbol typed;
        unsigned modifiers;
        const char* composed;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {XK_e, 0, "\xC3\xA9", "\xC3\xA9"},       // dead acute, then e
        {0, 0, "\xC3\xB8", "\xC3\xB8"},   // a compose sequence's own press
        {0, 0, "\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},  // a server's phrase
        {XK_Return, 0, "\r", "\r"},
        {XK_c, kControl, "\x03", ""},
        {XK_a, 0, "a\x01", "a"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(typedText(c.typed, c.modifiers, c.composed), c.text) << c.composed;
    EXPECT_NE(virtualKeyOfText("\xC3\xA9"), 0);
    EXPECT_EQ(virtualKeyOfText(""), 0);
}

// A press adds the key's own bit and a release removes it, leaving other bits alone: releasing
// Shift from Shift and Control leaves Control. Ordinary keys return the bits unchanged.
TEST(KeyMap, ModifierKeysCarryTheStateTheyLeave) {
    EXPECT_EQ(modifiersAfter(XK_Shift_L, true, 0), kShift);
    EXPECT_EQ(modifiersAfter(XK_Shift_R, false, kShift | kControl), kControl);
    EXPECT_EQ(modifiersAfter(XK_Alt_L, true, kControl), kControl | kAlt);
    EXPECT_EQ(modifiersAfter(XK_Control_L, false, kControl), 0u);
    EXPECT_EQ(modifiersAfter(XK_a, true, kShift), kShift);
    EXPECT_EQ(modifiersAfter(XK_a, false, kAlt), kAlt);
}

}  // namespace
}  // namespace display::x11
