// Turning display input into messages: keys to the focus window, mouse
// events to the window under the pointer or holding the capture, double
// clicks, key state. Internal to platform/user.
#pragma once
#include <string>

#include "display/backend.h"
#include "win16/user.h"

namespace user {

void keyEvent(const display::Event& e);
void mouseEvent(const display::Event& e);
// Follows the modifier and button state of any input event.
void trackModifiers(const display::Event& e);
// What the key of a WM_KEYDOWN/WM_SYSKEYDOWN typed (from the display event).
std::string keyText(const MSG& msg);
// The printable character of a WM_CHAR code (a UTF-16 unit) as UTF-8;
// empty for a control character or half of a pair.
std::string printableText(WPARAM code);
// The lines a WM_MOUSEWHEEL's turn scrolls: three a notch, positive towards
// the start.
int wheelLines(WPARAM turn);

}  // namespace user
