// Key names of the script (`key Alt+X`, `key F1`) and the keys that type
// each character of `type "TEXT"`.
#pragma once
#include <optional>
#include <string>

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

}  // namespace automation
