// Text in fonts of the symbol character set (formulas: Greek letters,
// operators, brackets), whose bytes name symbols rather than letters.
#pragma once

namespace gdi {

// The Unicode character a byte of symbol-set text shows, as office suites
// map it; 0 for a byte that shows nothing.
char32_t symbolCodePoint(unsigned char byte);

// `cp` as UTF-8 in `out` (room for 4); its length.
int encodeUtf8(char32_t cp, char* out);

}  // namespace gdi
