// Drawing the layer's own parts (menu bars, menus, buttons, message boxes)
// into back buffers, in the system font. Internal to platform/user.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gdi/surface.h"
#include "user/rect.h"

namespace user::draw {

struct FontMetrics {
    int height = 16;
    int aveWidth = 7;
};
// Measured once on a scratch device context.
const FontMetrics& systemFont();

int textWidth(std::string_view text);

// Menu and button texts: '&' marks the next character as the mnemonic ("&&"
// is a literal '&').
std::string stripMnemonic(std::string_view text);
char mnemonicOf(std::string_view text);  // lower case; 0 for none
// The mnemonic a typed character (a WM_CHAR code) names: mnemonics are
// ASCII letters and digits, matched without regard to case; 0 for others.
char mnemonicTyped(unsigned code);

void fill(gdi::Surface& s, const Rect& r, const Rect& clip, COLORREF color);
void frame(gdi::Surface& s, const Rect& r, const Rect& clip, COLORREF color);
// A line of text with its top-left corner at (x, y), buffer coordinates.
// With `mnemonics`, '&' is not drawn and underlines the next character.
void text(gdi::Surface& s, const Rect& clip, int x, int y, std::string_view text, COLORREF color,
          bool mnemonics);
// Texts wrapped at word breaks to `width` pixels (explicit "\n" breaks too).
std::vector<std::string> wrap(std::string_view text, int width);

}  // namespace user::draw
