/*
 * Breaks a topic into words, places them on lines no wider than asked where the words allow it,
 * and records where the links lie. wordsOf splits the spans of a block at blanks; Builder then
 * places the words from top to bottom, joining pieces of one span on one line into a single run.
 * layOutTopic drives this for the note, the title and the blocks in order, and linkAt searches the
 * recorded rectangles.
 */
#include "user/help_layout.h"

namespace user::help {

namespace {

struct Piece {
    std::string text;
    RunStyle style;
    std::string target;  // links
    size_t span;         // which span of the block it came from
};

// What must stay together on a line. It has several pieces when spans meet without a blank, as in
// a link followed by a full stop.
struct Word {
    std::vector<Piece> pieces;
    bool spaceBefore = false;
};

RunStyle styleOf(SpanKind kind) {
    switch (kind) {
        case SpanKind::Emphasis: return RunStyle::Bold;
        case SpanKind::Link: return RunStyle::Link;
        default: return RunStyle::Plain;
    }
}

std::vector<Word> wordsOf(const std::vector<Span>& spans, RunStyle plainStyle) {
    std::vector<Word> words;
    // Lives across spans, so a blank at the end of one span still separates it from the next.
    bool space = false;
    for (size_t s = 0; s < spans.size(); ++s) {
        const Span& span = spans[s];
        const RunStyle style = span.kind == SpanKind::Plain ? plainStyle : styleOf(span.kind);
        for (char c : span.text) {
            if (c == ' ' || c == '\t') {
                space = true;
                continue;
            }
            if (words.empty() || space) {
                words.push_back({{}, space && !words.empty()});
                space = false;
            }
            Word& w = words.back();
            // Compared by span index and not by style, so two links that touch remain two pieces
            // with their own targets.
            if (w.pieces.empty() || w.pieces.back().span != s)
                w.pieces.push_back({{}, style, span.target, s});
            w.pieces.back().text += c;
        }
    }
    return words;
}

class Builder {
public:
    // Holds the metrics by reference; they must outlive the builder.
    Builder(int width, const Metrics& m) : width_(width), m_(m) {}

    // Lays out one block's words from a new line; the block's runs never
    // join those of the block before.
    void block(const std::vector<Word>& words, int indent, int gapBefore) {
        ++blockCount_;
        lastBlockRun_ = false;
        // Span indices start at 0 again in each block, so the last one must be forgotten, or a new
        // block could seem to continue the old one.
        lastSpan_ = SIZE_MAX;
        y_ += gapBefore;
        left_ = indent;
        x_ = indent;
        lineStarted_ = false;
        for (const Word& w : words) place(w);
        // Adds the height of the last line; a block without words takes up only its gap.
        if (lineStarted_) y_ += m_.lineHeight;
    }

    // A marker (list bullet or number) at the left of the next block's line.
    void marker(const std::string& text, int x) {
        // Leaves y_ alone, so the block placed next with no gap shares the marker's line.
        out_.runs.push_back({x, y_, m_.measure(text, false), text, RunStyle::Plain, -1});
    }
    void gap(int dy) { y_ += dy; }
    Layout finish() {
        out_.height = y_;
        return std::move(out_);
    }

private:
    int widthOf(const Piece& p) const { return m_.measure(p.text, p.style == RunStyle::Bold); }

    void place(const Word& w) {
        int wordWidth = 0;
        for (const Piece& p : w.pieces) wordWidth += widthOf(p);
        const int space = m_.measure(" ", false);
        // The word is measured whole before it is placed. With width 100, x_ 90, a space of 4 and
        // a word of 10, 104 is too much and the word wraps. A word wider than the line is not
        // split: at the start of a line it is placed anyway and runs over.
        if (lineStarted_ && x_ + (w.spaceBefore ? space : 0) + wordWidth > width_) {
            y_ += m_.lineHeight;
            x_ = left_;
            lineStarted_ = false;
        }
        bool first = true;
        for (const Piece& p : w.pieces) {
            // The blank goes before the first piece only, and is dropped at the start of a line.
            const bool spaced = first && lineStarted_ && w.spaceBefore;
            append(p, spaced ? space : 0);
            first = false;
        }
        lineStarted_ = true;
    }

    // Adds the piece to the line's last run when it continues the same span.
    void append(const Piece& p, int space) {
        const int pw = widthOf(p);
        Run* last = out_.runs.empty() ? nullptr : &out_.runs.back();
        const bool continues = lineStarted_ && last && last->y == y_ && lastSpan_ == p.span &&
                               lastBlockRun_ && last->style == p.style;
        if (continues) {
            last->text += std::string(space ? " " : "") + p.text;
            // Measured from the start of the run: x 10, x_ 40, space 4 and piece 20 give a width
            // of 54.
            last->width = x_ + space + pw - last->x;
        } else {
            int link = -1;
            if (p.style == RunStyle::Link) link = linkIndex(p);
            out_.runs.push_back({x_ + space, y_, pw, p.text, p.style, link});
        }
        if (p.style == RunStyle::Link) {
            LinkPlace& place = out_.links[static_cast<size_t>(out_.runs.back().link)];
            const Run& r = out_.runs.back();
            const Rect part{r.x, r.y, r.x + r.width, r.y + m_.lineHeight};
            // On the same line the rectangle is replaced by that of the grown run, so a link keeps
            // one part per line.
            if (!place.parts.empty() && place.parts.back().top == part.top)
                place.parts.back() = part;
            else
                place.parts.push_back(part);
        }
        x_ += space + pw;
        lastSpan_ = p.span;
        lastBlockRun_ = true;
    }

    // A link piece continues the link of the same span, else starts one.
    int linkIndex(const Piece& p) {
        // The block number is compared too, as the same span index occurs in other blocks. A link
        // that wraps keeps its index over several runs.
        if (lastLinkSpan_ == p.span && lastLinkBlock_ == blockCount_ && !out_.links.empty())
            return static_cast<int>(out_.links.size()) - 1;
        out_.links.push_back({p.target, {}});
        lastLinkSpan_ = p.span;
        lastLinkBlock_ = blockCount_;
        return static_cast<int>(out_.links.size()) - 1;
    }

    int width_;
    const Metrics& m_;
    Layout out_;
    int x_ = 0, y_ = 0, left_ = 0;
    bool lineStarted_ = false;
    bool lastBlockRun_ = false;
    size_t lastSpan_ = SIZE_MAX, lastLinkSpan_ = SIZE_MAX;
    int blockCount_ = 0, lastLinkBlock_ = -1;
};

}  // namespace

Layout layOutTopic(const Topic& topic, int width, const Metrics& metrics, std::string_view note) {
    Builder b(width, metrics);
    const int half = metrics.lineHeight / 2;
    if (!note.empty()) {
        b.block(wordsOf({{SpanKind::Plain, std::string(note), {}}}, RunStyle::Note), 0, 0);
        b.gap(half);
    }
    b.block(wordsOf({{SpanKind::Plain, topic.title, {}}}, RunStyle::Bold), 0, 0);
    const int indent = metrics.measure("0000", false);
    // Starts as Heading, so an item right below the title gets the half-line gap and not the 2
    // between items.
    BlockKind previous = BlockKind::Heading;
    for (const Block& block : topic.blocks) {
        const bool item = block.kind == BlockKind::Item;
        // Items of one list sit closer together than paragraphs.
        const int gap = item && previous == BlockKind::Item ? 2
                        : block.kind == BlockKind::Heading  ? metrics.lineHeight
                                                            : half;
        if (item) {
            // Applied before the marker and not passed to block, since the marker takes its y at
            // once and would otherwise stand above its text.
            b.gap(gap);
            // Places the marker to end one blank before the text: with indent 32 and "- " 10 wide
            // it starts at 22.
            b.marker(block.marker, indent - metrics.measure(block.marker + " ", false));
            b.block(wordsOf(block.spans, RunStyle::Plain), indent, 0);
        } else {
            b.block(wordsOf(block.spans,
                            block.kind == BlockKind::Heading ? RunStyle::Bold : RunStyle::Plain),
                    0, gap);
        }
        previous = block.kind;
    }
    return b.finish();
}

// Tests all parts of a link, so a click on any of its lines gives the same index.
int linkAt(const Layout& layout, int x, int y) {
    for (size_t i = 0; i < layout.links.size(); ++i)
        for (const Rect& r : layout.links[i].parts)
            if (r.contains(x, y)) return static_cast<int>(i);
    return -1;
}

}  // namespace user::help
