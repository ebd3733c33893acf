// Text in fonts of the symbol character set (formulas: Greek letters,
// operators, brackets), whose bytes name symbols rather than letters.
#pragma once
#include <string_view>

namespace gdi {

// The character a byte of symbol-set text shows, as office suites map it,
// in UTF-8; empty for a byte that shows nothing.
std::string_view symbolText(unsigned char byte);

}  // namespace gdi
