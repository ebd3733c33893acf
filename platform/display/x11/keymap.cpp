/*
 * Translates X keysyms into virtual-key codes, typed text and modifier bits, keeping no state
 * between calls. virtualKey tries the keypad meaning, then the unmodified key, and last a general
 * code for keys that merely type a character. typedText puts control keys first, then an input
 * method's text, then the keysym's own character. Both rest on the same keysym-to-Unicode step, so
 * a key that types a character also gets a code.
 */
#include "display/x11/keymap.h"

#include <X11/keysym.h>

#include "display/backend.h"
#include "kernel/utf8.h"
#include "win16/user.h"

namespace display::x11 {

namespace {

struct KeyCode {
    KeySymbol sym;
    int vk;
};

// Keys that are not letters or digits. Keypad keys appear under both their
// NumLock and their plain meaning.
// clang-format off
constexpr KeyCode kKeys[] = {
    {XK_BackSpace, VK_BACK},    {XK_Tab, VK_TAB},          {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN},  {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},       {XK_KP_Space, VK_SPACE},   {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},    {XK_Next, VK_NEXT},        {XK_KP_Next, VK_NEXT},
    {XK_End, VK_END},           {XK_KP_End, VK_END},       {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},      {XK_Left, VK_LEFT},        {XK_KP_Left, VK_LEFT},
    {XK_Up, VK_UP},             {XK_KP_Up, VK_UP},         {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},    {XK_Down, VK_DOWN},        {XK_KP_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},     {XK_KP_Insert, VK_INSERT}, {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},  {XK_KP_Begin, 0x0C},       {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14},       {XK_Print, 0x2C},          {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},     {XK_Shift_L, VK_SHIFT},    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},      {XK_Meta_R, VK_MENU},
    {XK_KP_Multiply, 0x6A},     {XK_KP_Add, 0x6B},         {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},     {XK_KP_Decimal, 0x6E},     {XK_KP_Divide, 0x6F},
    // Punctuation of a US keyboard, by the unshifted character.
    {XK_semicolon, 0xBA},       {XK_equal, 0xBB},          {XK_comma, 0xBC},
    {XK_minus, 0xBD},           {XK_period, 0xBE},         {XK_slash, 0xBF},
    {XK_grave, 0xC0},           {XK_bracketleft, 0xDB},    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},    {XK_apostrophe, 0xDE},     {XK_less, 0xE2},
};
// clang-format on

// Another key that types a character (a national letter, a dead key's
// result): the code Windows keyboards give such keys.
constexpr int kOtherCharacterKey = 0xDF;

// The ranges are computed and the rest is searched in the table: XK_b and XK_B both give 0x42, and
// XK_KP_7 gives 0x60 + 7 = 0x67. 0 means no code.
int lookup(KeySymbol sym) {
    if (sym >= XK_a && sym <= XK_z) return static_cast<int>('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z) return static_cast<int>(sym);
    if (sym >= XK_0 && sym <= XK_9) return static_cast<int>(sym);
    if (sym >= XK_F1 && sym <= XK_F12) return static_cast<int>(VK_F1 + (sym - XK_F1));
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return static_cast<int>(0x60 + (sym - XK_KP_0));
    for (const KeyCode& k : kKeys)
        if (k.sym == sym) return k.vk;
    return 0;
}

// The range takes in the keypad's movement keys as well as its digits, so virtualKey treats both
// NumLock states alike.
bool isKeypad(KeySymbol sym) { return sym >= XK_KP_Space && sym <= XK_KP_Equal; }

// The Unicode character of a keysym, 0 for none.
uint32_t unicodeOf(KeySymbol sym) {
    // Latin-1 keysyms have the same number as their character.
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) return sym;
    // Unicode keysyms are the code point plus 0x01000000: 0x01000394 gives 0x394, Greek Delta.
    if (sym >= 0x01000100 && sym <= 0x0110FFFF) return sym - 0x01000000;
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return '0' + (sym - XK_KP_0);
    switch (sym) {
        case XK_KP_Space: return ' ';
        case XK_KP_Multiply: return '*';
        case XK_KP_Add: return '+';
        case XK_KP_Separator: return ',';
        case XK_KP_Subtract: return '-';
        case XK_KP_Decimal: return '.';
        case XK_KP_Divide: return '/';
        case XK_KP_Equal: return '=';
        case XK_EuroSign: return 0x20AC;
        default: return 0;
    }
}

}  // namespace

int virtualKey(KeySymbol plain, KeySymbol typed) {
    // Here the typed keysym decides: XK_KP_Home gives VK_HOME, while XK_KP_7 from the same key
    // gives 0x67.
    if (isKeypad(typed)) return lookup(typed);
    // The unmodified keysym names the key, so Shift+1, typed as XK_exclam, still gives '1'.
    if (int vk = lookup(plain)) return vk;
    // XK_adiaeresis has no table entry but types a character, so it gets 0xDF; a silent key such
    // as XK_ISO_Level3_Shift gets 0.
    return unicodeOf(typed) || unicodeOf(plain) ? kOtherCharacterKey : 0;
}

int virtualKeyOfText(std::string_view text) { return text.empty() ? 0 : kOtherCharacterKey; }

std::string typedText(KeySymbol typed, unsigned modifiers, std::string_view composed) {
    // Tested before the control characters, so Ctrl+Enter types nothing either.
    if (modifiers & (kControl | kAlt)) return {};
    switch (typed) {
        case XK_Return:
        case XK_KP_Enter: return "\r";
        case XK_Tab:
        case XK_ISO_Left_Tab: return "\t";
        case XK_BackSpace: return "\b";
        case XK_Escape: return "\x1b";
        default: break;
    }
    std::string text;
    if (!composed.empty()) {
        for (size_t at = 0; at < composed.size();) {
            const kernel::utf8::Decoded d = kernel::utf8::decode(composed, at);
            // Control characters an input method leaves in its text are dropped: "a\x01" types
            // "a".
            if (d.code >= 0x20 && d.code != 0x7F) text.append(composed.substr(at, d.length));
            at += d.length;
        }
    } else if (uint32_t c = unicodeOf(typed)) {
        // Keys without a character, such as XK_Delete or XK_F1, get 0 from unicodeOf and leave the
        // text empty.
        kernel::utf8::append(text, c);
    }
    return text;
}

// X reports the modifiers as they were before the event, so the key's own bit is put in or taken
// out here: releasing Shift with Shift and Control held leaves Control.
unsigned modifiersAfter(KeySymbol plain, bool press, unsigned before) {
    unsigned bit = 0;
    switch (plain) {
        case XK_Shift_L:
        case XK_Shift_R: bit = kShift; break;
        case XK_Control_L:
        case XK_Control_R: bit = kControl; break;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R: bit = kAlt; break;
        default: return before;
    }
    return press ? before | bit : before & ~bit;
}

}  // namespace display::x11
