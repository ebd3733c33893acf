// Key names of the script (`key Alt+X`, `key F1`) and the keys that type
// each character of `type "TEXT"`.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct KeyStroke {
    int vk = 0;              // virtual-key code
    unsigned modifiers = 0;  // display::kShift | kControl | kAlt
    std::string text;        // what the key types, empty for none
};

// "Alt+X", "Shift+Delete", "F1", "Y", "Enter"...; nullopt for an unknown name.
std::optional<KeyStroke> parseKeyCombo(const std::string& combo);

// The key (on a US layout) that types `c`; nullopt for a character no key types.
std::optional<KeyStroke> keyForChar(char c);

// The keys that type `text`, UTF-8, one per character: ASCII by its key on a
// US layout, any other printable character by the key of a national layout
// that types it. nullopt when some character has no key (a control
// character, or a byte that is not UTF-8), with its bytes in `untypable`
// as "\xNN".
std::optional<std::vector<KeyStroke>> keysForText(std::string_view text,
                                                  std::string* untypable = nullptr);

}  // namespace automation
