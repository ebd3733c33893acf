/*
 * Breaks text into lines and draws them inside a rectangle. The layout step first strips prefix
 * marks and expands tabs, then wraps, so widths are measured on the text as drawn and underlines
 * are byte offsets into it. Measuring comes in as a callback; drawText supplies one built on
 * textExtent, which keeps the whole layout in logical units. Each finished line goes to the
 * virtual drawTextLine, where a device can add underlines and clipping.
 */
#include "gdi/draw_text.h"

#include <algorithm>
#include <cstring>

#include "gdi/device_context.h"
#include "kernel/utf8.h"

namespace gdi {
namespace {

constexpr int kTabColumns = 8;

// Removes the prefix marks of one line: "&x" underlines x, "&&" is '&'.
TextLine stripPrefixes(std::string_view raw, UINT format) {
    TextLine line;
    for (size_t i = 0; i < raw.size(); ++i) {
        char ch = raw[i];
        if (ch == '&' && !(format & DT_NOPREFIX)) {
            // A lone '&' at the end of the line is dropped.
            if (++i >= raw.size()) break;
            ch = raw[i];
            if (ch != '&') line.underlines.push_back(static_cast<int>(line.text.size()));
        }
        if (ch == '\t' && (format & DT_EXPANDTABS)) {
            // Columns count characters, not bytes: after 3 characters a tab adds 5 spaces, after 8
            // it adds a full 8.
            const size_t column = kernel::utf8::count(line.text);
            line.text.append(kTabColumns - column % kTabColumns, ' ');
            continue;
        }
        line.text.push_back(ch);
    }
    return line;
}

// Greedy word wrap at spaces; a word wider than the rectangle keeps a line
// of its own.
void wrap(TextLine line, int width, const std::function<int(std::string_view)>& measure,
          std::vector<TextLine>& out) {
    std::string_view rest = line.text;
    size_t offset = 0;
    while (true) {
        size_t end = rest.size();
        if (measure(rest) > width) {
            // `fit` becomes the last space whose prefix still fits, or the first space past the
            // start when none does. Zero means no usable break, and the rest stays whole.
            size_t fit = 0;
            for (size_t pos = rest.find(' '); pos != std::string_view::npos;
                 pos = rest.find(' ', pos + 1)) {
                const bool fits = measure(rest.substr(0, pos)) <= width;
                if (fits || fit == 0) fit = pos;
                if (!fits) break;
            }
            if (fit > 0) end = fit;
        }
        TextLine piece;
        piece.text = std::string(rest.substr(0, end));
        // Marks are rebased to the piece: with "cd" starting at offset 3, mark 3 becomes 0.
        for (int u : line.underlines)
            if (u >= static_cast<int>(offset) && u < static_cast<int>(offset + end))
                piece.underlines.push_back(u - static_cast<int>(offset));
        out.push_back(std::move(piece));
        if (end >= rest.size()) return;
        // Spaces at the break belong to neither line, and trailing ones alone don't start another.
        size_t next = end;
        while (next < rest.size() && rest[next] == ' ') ++next;
        if (next >= rest.size()) return;
        rest.remove_prefix(next);
        offset += next;
    }
}

}  // namespace

std::vector<TextLine> layoutText(std::string_view text, UINT format, int width,
                                 const std::function<int(std::string_view)>& measure) {
    std::vector<TextLine> lines;
    if (format & DT_SINGLELINE) {
        std::string flat;
        for (char ch : text)
            if (ch != '\r' && ch != '\n') flat.push_back(ch);
        lines.push_back(stripPrefixes(flat, format));
    } else {
        // Text ending in a newline yields a final empty line, and empty text yields one line.
        size_t start = 0;
        while (true) {
            size_t nl = text.find('\n', start);
            std::string_view raw =
                text.substr(start, nl == std::string_view::npos ? nl : nl - start);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            TextLine line = stripPrefixes(raw, format);
            if (format & DT_WORDBREAK)
                wrap(std::move(line), width, measure, lines);
            else
                lines.push_back(std::move(line));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    }
    for (TextLine& l : lines) l.width = measure(l.text);
    return lines;
}

int DeviceContext::drawText(const char* text, int count, RECT& rect, UINT format) {
    if (!text) return 0;
    const std::string_view all(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count));
    const int width = rect.right - rect.left;
    auto measure = [this](std::string_view s) {
        return static_cast<int>(LOWORD(textExtent(s.data(), static_cast<int>(s.size()))));
    };
    const std::vector<TextLine> lines = layoutText(all, format, width, measure);
    // Lines step down the page: towards larger y unless the y axis points up.
    const int16_t lineHeight = static_cast<int16_t>(HIWORD(textExtent("", 0)));
    const bool yUp = (static_cast<int16_t>(HIWORD(windowExt())) < 0) !=
                     (static_cast<int16_t>(HIWORD(viewportExt())) < 0);
    const int step = yUp ? -lineHeight : lineHeight;
    const int total = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : lines) widest = std::max(widest, l.width);
        // Text of several lines under DT_WORDBREAK keeps the right edge it was wrapped to.
        if (!((format & DT_WORDBREAK) && lines.size() > 1))
            rect.right = static_cast<int16_t>(rect.left + widest);
        rect.bottom = static_cast<int16_t>(rect.top + step * static_cast<int>(lines.size()));
        return total;
    }

    int y = rect.top;
    if (format & DT_SINGLELINE) {
        // `step` carries the sign, so both axis directions work: top 0, bottom 40, step 16 gives
        // 12; top 40, bottom 0, step -16 gives 28.
        if (format & DT_VCENTER)
            y = (rect.top + rect.bottom - step) / 2;
        else if (format & DT_BOTTOM)
            y = rect.bottom - step;
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &rect;
    for (const TextLine& l : lines) {
        int x = rect.left;
        // A line wider than the rectangle starts left of it.
        if (format & DT_CENTER)
            x = (rect.left + rect.right - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - l.width;
        drawTextLine(x, y, l.text, l.underlines, clip);
        y += step;
    }
    return total;
}

void DeviceContext::drawTextLine(int x, int y, std::string_view text,
                                 std::span<const int> /*underlines*/, const RECT* /*clip*/) {
    textOut(x, y, text.data(), static_cast<int>(text.size()));
}

}  // namespace gdi
