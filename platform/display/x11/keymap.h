// Keys as the windowing layer knows them: X keysyms to virtual-key codes
// and to the text a key press types. Pure functions of the keysyms, so the
// table is testable without a display.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace display::x11 {

using KeySymbol = uint32_t;  // an X KeySym

// The virtual key of a key press. `plain` is the key's keysym without any
// modifier (level 0), which names the key whatever Shift does; `typed` is
// the keysym the modifiers selected, which decides for keypad keys (NumLock
// turns Home into 7). 0 for keys the layer has no code for and that type
// nothing.
int virtualKey(KeySymbol plain, KeySymbol typed);

// What the press types, UTF-8: control characters for Enter, Tab,
// Backspace and Escape as WM_CHAR has them, nothing while Ctrl or Alt is
// held (the layer reads those chords by virtual key). `modifiers` are
// display::kShift/kControl/kAlt bits. `composed` is what an input method
// made of the press (a dead key's or a compose sequence's character), which
// types instead of the keysym's own.
std::string typedText(KeySymbol typed, unsigned modifiers, std::string_view composed = {});

// The virtual key of a press that typed `text` but names no key of its own
// (an input method's result): the code of a national letter's key, or 0
// for no text.
int virtualKeyOfText(std::string_view text);

// The modifier bits after a press or release of `plain`: a modifier key's
// own event carries the state it leaves behind, as the layer's key state
// expects.
unsigned modifiersAfter(KeySymbol plain, bool press, unsigned before);

}  // namespace display::x11
