#include "user/draw.h"

#include <cctype>
#include <utility>
#include <vector>

#include "win16.h"

namespace user::draw {

namespace {

// A DC on a tiny scratch surface, for measuring text.
class ScratchDC {
public:
    ScratchDC() : pixels_(16 * 16), surface_{pixels_.data(), 16, 16, 16} {
        dc_ = gdi::createSurfaceDC(&surface_, 0, 0, RECT{0, 0, 16, 16});
    }
    HDC dc() const { return dc_; }

private:
    std::vector<uint32_t> pixels_;
    gdi::Surface surface_;
    HDC dc_ = 0;
};

ScratchDC& scratch() {
    // Never destroyed: GDI's tables may be gone by the time statics end.
    static ScratchDC* dc = new ScratchDC;
    return *dc;
}

}  // namespace

const FontMetrics& systemFont() {
    static const FontMetrics metrics = [] {
        FontMetrics m;
        TEXTMETRIC tm{};
        if (GetTextMetrics(scratch().dc(), &tm) && tm.tmHeight > 0) {
            m.height = tm.tmHeight;
            m.aveWidth = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : m.aveWidth;
        }
        return m;
    }();
    return metrics;
}

int textWidth(std::string_view text) {
    if (text.empty()) return 0;
    return LOWORD(GetTextExtent(scratch().dc(), text.data(), static_cast<int>(text.size())));
}

std::string stripMnemonic(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

char mnemonicOf(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

void fill(gdi::Surface& s, const Rect& r, const Rect& clip, COLORREF color) {
    const Rect area = r.intersect(clip).intersect({0, 0, s.width, s.height});
    if (area.empty()) return;
    const uint32_t pixel = gdi::pixelFromColor(color);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = s.pixels + static_cast<size_t>(y) * s.stride;
        std::fill(row + area.left, row + area.right, pixel);
    }
}

void frame(gdi::Surface& s, const Rect& r, const Rect& clip, COLORREF color) {
    fill(s, {r.left, r.top, r.right, r.top + 1}, clip, color);
    fill(s, {r.left, r.bottom - 1, r.right, r.bottom}, clip, color);
    fill(s, {r.left, r.top, r.left + 1, r.bottom}, clip, color);
    fill(s, {r.right - 1, r.top, r.right, r.bottom}, clip, color);
}

void text(gdi::Surface& s, const Rect& clip, int x, int y, std::string_view text, COLORREF color,
          bool mnemonics) {
    const Rect area = clip.intersect({0, 0, s.width, s.height});
    if (area.empty() || text.empty()) return;
    const std::string shown = mnemonics ? stripMnemonic(text) : std::string(text);
    HDC dc = gdi::createSurfaceDC(&s, 0, 0, area.api());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    TextOut(dc, x, y, shown.data(), static_cast<int>(shown.size()));
    DeleteDC(dc);
    if (!mnemonics) return;
    // Underline the mnemonic character just below the text's baseline area.
    size_t at = std::string::npos, plain = 0;
    for (size_t i = 0; i < text.size(); ++i, ++plain) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] != '&' && at == std::string::npos) at = plain;
            ++i;
        }
    }
    if (at == std::string::npos || at >= shown.size()) return;
    const int from = x + textWidth(std::string_view(shown).substr(0, at));
    const int to = x + textWidth(std::string_view(shown).substr(0, at + 1));
    const int lineY = y + systemFont().height - 2;
    fill(s, {from, lineY, to, lineY + 1}, area, color);
}

std::vector<std::string> wrap(std::string_view text, int width) {
    std::vector<std::string> lines;
    // A word wider than the line is cut where it reaches the edge.
    auto addWord = [&](std::string& line, std::string_view word) {
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (textWidth(candidate) <= width) {
            line = std::move(candidate);
            return;
        }
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        std::string piece;
        for (char c : word) {
            if (!piece.empty() && textWidth(piece + c) > width) lines.push_back(std::exchange(piece, {}));
            piece += c;
        }
        line = std::move(piece);
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view para = text.substr(start, end - start);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t wordEnd = para.find(' ', i);
            if (wordEnd == std::string_view::npos) wordEnd = para.size();
            if (wordEnd > i) addWord(line, para.substr(i, wordEnd - i));
            i = wordEnd + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace user::draw
