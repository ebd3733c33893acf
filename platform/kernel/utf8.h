// The layer's one reading of UTF-8, for every text it draws, edits, types or
// hands on. A byte that does not begin a well-formed character (a stray
// continuation, an overlong form, a surrogate, a cut sequence) is one
// character of its own, read as U+FFFD, so that any bytes can be shown and
// stepped through and nothing is lost.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kernel::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t code = 0;
    size_t length = 0;  // bytes, at least 1 within the text
};

// The character that begins at byte `at` (< text.size()).
Decoded decode(std::string_view text, size_t at);

// Byte offsets of the character boundaries around `at`, within the text.
inline size_t next(std::string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    if (static_cast<unsigned char>(text[at]) < 0x80) return at + 1;
    return at + decode(text, at).length;
}
size_t previous(std::string_view text, size_t at);

// Characters in the text.
size_t count(std::string_view text);
// The byte offset of character `index` (the text's size past its end).
size_t offsetOf(std::string_view text, size_t index);
// The longest start of `text` of at most `bytes` bytes that ends on a
// character boundary.
std::string_view cutToBytes(std::string_view text, size_t bytes);
// True when every character is well formed.
bool valid(std::string_view text);

// Appends `code` (a scalar value; anything else appends U+FFFD).
void append(std::string& out, char32_t code);

}  // namespace kernel::utf8
