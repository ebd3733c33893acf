/*
 * Measures and draws text and solid rectangles straight into pixel surfaces, with GDI doing the
 * glyphs and the line layout. Measuring uses one scratch device context made on first use, with
 * the same default font as the drawing, so measured and drawn widths agree. Frames and underlines
 * end in fill, which clips to the given area and to the surface, so rectangles may lie partly
 * outside. The underline and the mnemonic key both come from singleLine and therefore match.
 */
#include "user/draw.h"

#include <cctype>
#include <vector>

#include "gdi/draw_text.h"
#include "gdi/pixel_memory.h"
#include "gdi/screen_scale.h"
#include "kernel/utf8.h"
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
    // Must be declared before surface_, which takes its pointer during construction.
    std::vector<uint32_t> pixels_;
    gdi::Surface surface_;
    HDC dc_ = 0;
};

ScratchDC& scratch() {
    // Never destroyed: GDI's tables may be gone by the time statics end.
    static ScratchDC* dc = new ScratchDC;
    return *dc;
}

// One line as DrawText lays it out: prefixes taken out, the marked ones kept.
gdi::TextLine singleLine(std::string_view text) {
    // One unwrapped line needs no widths, so the measuring callback answers 0. Taking front()
    // relies on the layout giving a line even for an empty text.
    return gdi::layoutText(text, DT_SINGLELINE, 0, [](std::string_view) { return 0; }).front();
}

}  // namespace

const FontMetrics& systemFont() {
    static const FontMetrics metrics = [] {
        FontMetrics m;
        TEXTMETRIC tm{};
        // If measuring fails, the defaults of FontMetrics stay in force.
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

std::string stripMnemonic(std::string_view text) { return singleLine(text).text; }

char mnemonicOf(std::string_view text) {
    const gdi::TextLine line = singleLine(text);
    if (line.underlines.empty()) return 0;
    // Underlines are byte offsets into the text after its prefixes are removed, not into the
    // original.
    return mnemonicTyped(static_cast<unsigned char>(line.text[line.underlines[0]]));
}

char mnemonicTyped(unsigned code) {
    if (code >= 0x80) return 0;
    return static_cast<char>(std::tolower(static_cast<int>(code)));
}

void fill(gdi::Surface& s, const Rect& r, const Rect& clip, COLORREF color) {
    const Rect area = r.intersect(clip).intersect({0, 0, s.width, s.height});
    if (area.empty()) return;
    const uint32_t pixel = gdi::pixelFromColor(color);
    for (int y = area.top; y < area.bottom; ++y) {
        // The stride counts pixels, not bytes.
        uint32_t* row = s.pixels + static_cast<size_t>(y) * s.stride;
        gdi::fillPixels(row + area.left, static_cast<size_t>(area.width()), pixel);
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
    const gdi::TextLine line =
        mnemonics ? singleLine(text) : gdi::TextLine{std::string(text), {}, 0};
    // The clip becomes the DC's bounds, so TextOut cannot draw outside it.
    HDC dc = gdi::createSurfaceDC(&s, 0, 0, area.api());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    TextOut(dc, x, y, line.text.data(), static_cast<int>(line.text.size()));
    DeleteDC(dc);
    // The mnemonic is underlined just below the text's baseline area.
    if (line.underlines.empty()) return;
    const std::string_view shown = line.text;
    const size_t at = static_cast<size_t>(line.underlines[0]);
    const int from = x + textWidth(shown.substr(0, at));
    // Steps over a whole UTF-8 character, so one of several bytes is underlined in full.
    const int to = x + textWidth(shown.substr(0, kernel::utf8::next(shown, at)));
    const int lineY = y + systemFont().height - gdi::scaled(2);
    fill(s, {from, lineY, to, lineY + gdi::scaled(1)}, area, color);
}

std::vector<std::string> wrap(std::string_view text, int width) {
    std::vector<std::string> lines;
    // DT_NOPREFIX keeps '&' as a plain character here.
    for (gdi::TextLine& l : gdi::layoutText(text, DT_WORDBREAK | DT_NOPREFIX, width, textWidth))
        lines.push_back(std::move(l.text));
    return lines;
}

}  // namespace user::draw
