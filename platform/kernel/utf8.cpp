/*
 * Reads any bytes as UTF-8 around one function: decode judges a single position, and the walks,
 * counts, cuts and validity check all take their boundaries from the length it returns. A
 * malformed byte still has length 1, so a forward walk cannot stall. No state is kept between
 * calls.
 */
#include "kernel/utf8.h"

namespace kernel::utf8 {

namespace {

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

Decoded decode(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t code = 0, least = 0;
    // `least` is the smallest code that needs this length. C0 AF yields 0x2F, below 0x80, and is
    // refused later as overlong.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (text.size() - at < length) return {kReplacement, 1};
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[at + i]);
        // Only the lead byte is given up, not the bytes examined so far: in E2 82 'a' the 'a' is
        // still read as itself.
        if (!continuation(b)) return {kReplacement, 1};
        code = (code << 6) | (b & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {kReplacement, 1};
    return {code, length};
}

// A lead byte always begins a character, so the character that ends at
// `at` begins at the nearest lead byte before it when that one's character
// reaches `at`; otherwise the byte before `at` stands alone.
size_t previous(std::string_view text, size_t at) {
    if (at == 0) return 0;
    if (at > text.size()) at = text.size();
    size_t start = at - 1;
    // Four bytes is the longest form, so a long run of continuations is not scanned further.
    while (start > 0 && at - start < 4 && continuation(static_cast<unsigned char>(text[start])))
        --start;
    if (decode(text, start).length == at - start) return start;
    return at - 1;
}

size_t count(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); at = next(text, at)) ++n;
    return n;
}

size_t offsetOf(std::string_view text, size_t index) {
    size_t at = 0;
    for (; index > 0 && at < text.size(); --index) at = next(text, at);
    return at;
}

std::string_view cutToBytes(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t at = 0;
    // Ends because the text is longer than `bytes`, and next eventually returns its size. With
    // boundaries 1, 3, 6 and a limit of 5, `at` stops at 3.
    for (size_t n = next(text, 0); n <= bytes; n = next(text, n)) at = n;
    return text.substr(0, at);
}

bool valid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Decoded d = decode(text, at);
        // A genuine U+FFFD in the text has length 3 and passes.
        if (d.code == kReplacement && d.length == 1) return false;
        at += d.length;
    }
    return true;
}

void append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example, 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace kernel::utf8
