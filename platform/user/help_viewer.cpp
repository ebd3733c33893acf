// WinHelp and the help window: a row of buttons (Contents, Back, Search),
// the topic wrapped to the window's width, and a vertical scroll bar.
#include "user/help_viewer.h"
#include "gdi/screen_scale.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "kernel/utf8.h"
#include "user/canvas.h"
#include "user/controls.h"
#include "user/help_files.h"
#include "user/help_layout.h"
#include "user/input.h"
#include "user/lparam.h"

namespace user::help {

namespace {

// Answers help requests by turning each one into a page (document, topic id, scroll offset) shown
// in a single window whose state lives in one static Viewer. WinHelp picks the document and topic,
// creates the window if needed and calls show, which records history and calls relayout; that
// wraps the topic, clamps the scroll offset and asks for a repaint. Clicks, keys, buttons and the
// scroll bar reach viewerProc, which ends in show, relayout or setScroll. Painting and hit testing
// both work from the stored layout, so it must be rebuilt whenever the page, note, width or search
// text changes.
constexpr const char* kClassName = "#HelpViewer";
constexpr gdi::ClassicPixels kMargin{10}, kBarHeight{34}, kButtonWidth{84}, kButtonHeight{24},
    kScrollWidth{17};
// The scroll bar counts in lines, so that any topic fits its 16-bit positions.
constexpr gdi::ClassicPixels kScrollUnit{16};
// Each id is its button's index in Viewer::buttons plus one; createViewer and the EnableWindow
// call in show depend on this.
constexpr int kContentsId = 1, kBackId = 2, kSearchId = 3;
const COLORREF kLinkColor = RGB(0, 128, 0), kNoteColor = RGB(128, 0, 0);

// A topic of a document, or (empty id) the search page.
struct Page {
    // Shared ownership lets a history entry keep its document alive after the viewer has moved to
    // another help file.
    std::shared_ptr<const Document> doc;
    std::string file;
    std::string topicId;
    // In pixels of the layout, not in scroll bar units.
    int scroll = 0;
};

// A zero wnd means that no viewer is open, and WM_DESTROY puts the whole struct back to that
// state. The layout is derived from page, note and searchText; relayout brings it up to date.
struct Viewer {
    HWND wnd = 0;
    HWND buttons[3] = {};
    HWND scrollBar = 0;
    Page page;
    std::string note;
    std::vector<Page> history;
    // Not part of a Page, so it survives following a link: Back to the search page lists the
    // matches for the same letters again.
    std::string searchText;
    Topic searchTopic;
    Layout layout;
    // An index into layout.links, or -1 for none.
    int focusLink = -1;
};

Viewer& viewer() {
    static Viewer v;
    return v;
}

Metrics metrics() {
    // Bold is drawn by paintText as the same text twice, one pixel apart, hence the extra pixel of
    // width.
    return {[](std::string_view text, bool bold) { return draw::textWidth(text) + (bold ? 1 : 0); },
            draw::systemFont().height};
}

Rect clientOf(HWND wnd) {
    RECT r{};
    GetClientRect(wnd, &r);
    return Rect::of(r);
}

Rect textArea(const Rect& client) {
    // The right edge is kept at least one pixel past the left, so the layout never gets a zero or
    // negative width however narrow the window becomes.
    return {kMargin, kBarHeight + kMargin / 2,
            std::max(kMargin + 1, client.right - kScrollWidth - kMargin), client.bottom};
}

Rect scrollBarArea(const Rect& client) {
    return {client.right - kScrollWidth, kBarHeight, client.right, client.bottom};
}

// How far the text can move up, with one margin left below its last line; 0 when it all fits. With
// unscaled sizes, a client height of 400 leaves 361 for text, so a layout 500 high gives 500 + 10
// - 361 = 149. It reads v.layout, so call it only after the layout is current.
int maxScroll(const Viewer& v) {
    const Rect text = textArea(clientOf(v.wnd));
    return std::max(0, v.layout.height + kMargin - text.height());
}

// The search page: the keywords that begin with what the user typed.
Topic searchTopicFor(const Document& doc, const std::string& typed) {
    // Builds an ordinary Topic, so that layout, links, focus and scrolling treat the search page
    // like any other. The underscore after the typed letters stands in for a caret.
    Topic t;
    t.title = "Search";
    t.blocks.push_back({BlockKind::Paragraph,
                        "",
                        {{SpanKind::Plain,
                          "Type the first letters of a keyword, then click it or press Enter "
                          "for the first one listed.",
                          {}}}});
    t.blocks.push_back(
        {BlockKind::Paragraph,
         "",
         {{SpanKind::Plain, "Keyword: ", {}}, {SpanKind::Emphasis, typed + "_", {}}}});
    for (const KeywordEntry& e : doc.keywordIndex()) {
        // Keywords shorter than the typed text cannot begin with it. With nothing typed the prefix
        // is empty and the whole index is listed.
        if (e.keyword.size() < typed.size() ||
            !sameText(std::string_view(e.keyword).substr(0, typed.size()), typed))
            continue;
        t.blocks.push_back({BlockKind::Item,
                            "-",
                            {{SpanKind::Link, e.keyword, e.topic->id},
                             {SpanKind::Plain, " (" + e.topic->title + ")", {}}}});
    }
    // Two blocks are the fixed ones above, so no keyword matched.
    if (t.blocks.size() == 2)
        t.blocks.push_back({BlockKind::Paragraph,
                            "",
                            {{SpanKind::Plain, "No keyword begins with these letters.", {}}}});
    return t;
}

// The reference points into the viewer or its document and is good only until either is replaced.
// A topic id the document lacks falls back to the contents.
const Topic& shownTopic(const Viewer& v) {
    if (v.page.topicId.empty()) return v.searchTopic;
    const Topic* t = v.page.doc->byId(v.page.topicId);
    return t ? *t : v.page.doc->contents();
}

void showScroll(const Viewer& v) {
    // Range and position both round up, so that the bar reaches its end exactly when the text
    // does. With a unit of 16 and a maximum of 100 pixels the range is 7; dragging to 7 asks for
    // 112, which setScroll clamps to 100, and 100 rounds up to 7 again.
    SetScrollRange(v.scrollBar, SB_CTL, 0, (maxScroll(v) + kScrollUnit - 1) / kScrollUnit, FALSE);
    SetScrollPos(v.scrollBar, SB_CTL, (v.page.scroll + kScrollUnit - 1) / kScrollUnit, TRUE);
}

void setScroll(Viewer& v, int scroll) {
    // Callers may pass any offset, even a negative one; the clamp here is what keeps it in range.
    scroll = std::clamp(scroll, 0, maxScroll(v));
    if (scroll == v.page.scroll) return;
    v.page.scroll = scroll;
    showScroll(v);
    InvalidateRect(v.wnd, nullptr, FALSE);
}

void relayout(Viewer& v) {
    // The order matters: the search topic must exist before shownTopic hands it to the layout, and
    // the clamp below needs the height of the new layout.
    if (v.page.topicId.empty()) v.searchTopic = searchTopicFor(*v.page.doc, v.searchText);
    v.layout = layOutTopic(shownTopic(v), textArea(clientOf(v.wnd)).width(), metrics(), v.note);
    // A new layout may have fewer links; paintText indexes the list with focusLink without
    // checking it.
    if (v.focusLink >= static_cast<int>(v.layout.links.size())) v.focusLink = -1;
    v.page.scroll = std::clamp(v.page.scroll, 0, maxScroll(v));
    showScroll(v);
    InvalidateRect(v.wnd, nullptr, FALSE);
}

void show(Viewer& v, Page page, std::string note, bool remember) {
    // The page being left is saved with its scroll offset before it is overwritten. Page comes in
    // by value because callers build it from v.page itself.
    if (remember && v.page.doc) v.history.push_back(v.page);
    v.page = std::move(page);
    v.note = std::move(note);
    v.focusLink = -1;
    // Runs after the history has changed, whether by the push above or by the pop in goBack.
    EnableWindow(v.buttons[kBackId - 1], !v.history.empty());
    relayout(v);
    // The window list and the title bar tell which topic is open.
    const std::string& book = v.page.doc->contents().title;
    const std::string& topic = shownTopic(v).title;
    SetWindowText(v.wnd, (topic == book ? book : book + ": " + topic).c_str());
}

void goTo(Viewer& v, const std::string& topicId) {
    show(v, {v.page.doc, v.page.file, topicId, 0}, {}, true);
}

void goBack(Viewer& v) {
    if (v.history.empty()) return;
    // Moved out before pop_back destroys the entry. The page being left is not remembered,
    // otherwise Back would swing between two pages for ever.
    Page previous = std::move(v.history.back());
    v.history.pop_back();
    const int scroll = previous.scroll;
    show(v, std::move(previous), {}, false);
    setScroll(v, scroll);
}

void openSearch(Viewer& v) {
    // Cleared before show, because relayout builds the keyword list from this text. The empty
    // topic id is what selects the search page.
    v.searchText.clear();
    show(v, {v.page.doc, v.page.file, "", 0}, {}, true);
}

void scrollLinkIntoView(Viewer& v, int link) {
    // Link rectangles and the scroll offset share the layout's coordinates, so they compare
    // directly. A link ending at 500 in a view 361 high scrolls to 139, which puts it at the
    // bottom edge.
    const std::vector<Rect>& parts = v.layout.links[static_cast<size_t>(link)].parts;
    if (parts.empty()) return;
    const int visible = textArea(clientOf(v.wnd)).height();
    if (parts.front().top < v.page.scroll)
        setScroll(v, parts.front().top);
    else if (parts.back().bottom > v.page.scroll + visible)
        setScroll(v, parts.back().bottom - visible);
}

void moveFocus(Viewer& v, int step) {
    const int n = static_cast<int>(v.layout.links.size());
    if (n == 0) return;
    // With no link focused, Tab starts at the first and Shift+Tab at the last. Adding n before the
    // second remainder handles stepping back, since C++ keeps the sign: from 0 of 5, -1 % 5 is -1,
    // then 4.
    v.focusLink = v.focusLink < 0 ? (step > 0 ? 0 : n - 1) : ((v.focusLink + step) % n + n) % n;
    scrollLinkIntoView(v, v.focusLink);
    // Needed even after scrolling into view, since setScroll asks for no repaint when the offset
    // stays the same.
    InvalidateRect(v.wnd, nullptr, FALSE);
}

void follow(Viewer& v, int link) {
    // Takes the -1 that linkAt and focusLink use for no link, and index 0 on a page without links;
    // both do nothing.
    if (link < 0 || link >= static_cast<int>(v.layout.links.size())) return;
    goTo(v, v.layout.links[static_cast<size_t>(link)].target);
}

// --- painting ----------------------------------------------------------------

void paintText(Canvas& c, const Viewer& v, const Rect& area) {
    const int lineHeight = draw::systemFont().height;
    // Moves layout coordinates to the window: with the area's top at 39 and a scroll of 100, a run
    // at y 120 is drawn at 59. mouseDown does the reverse.
    const int dx = area.left, dy = area.top - v.page.scroll;
    for (const Run& r : v.layout.runs) {
        const int x = r.x + dx, y = r.y + dy;
        // Leaves out runs wholly outside the area; those cut by an edge are drawn and clipped to
        // it.
        if (y + lineHeight <= area.top || y >= area.bottom) continue;
        switch (r.style) {
            case RunStyle::Plain:
                c.text(x, y, r.text, GetSysColor(COLOR_WINDOWTEXT), false, area);
                break;
            case RunStyle::Bold:
                c.text(x, y, r.text, GetSysColor(COLOR_WINDOWTEXT), false, area);
                c.text(x + 1, y, r.text, GetSysColor(COLOR_WINDOWTEXT), false, area);
                break;
            case RunStyle::Note: c.text(x, y, r.text, kNoteColor, false, area); break;
            case RunStyle::Link:
                c.text(x, y, r.text, kLinkColor, false, area);
                // The underline is one pixel high and is cut to the area by hand, as fill is given
                // no clip rectangle.
                c.fill(Rect{x, y + lineHeight - 2, x + r.width, y + lineHeight - 1}.intersect(area),
                       kLinkColor);
                break;
        }
    }
    if (v.focusLink >= 0) {
        for (const Rect& part : v.layout.links[static_cast<size_t>(v.focusLink)].parts) {
            const Rect r = part.offset(dx, dy);
            if (!r.intersect(area).empty())
                c.focusFrame({r.left - 1, r.top, r.right + 1, r.bottom});
        }
    }
}

void paint(Viewer& v) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when the window is not found, because they validate the
    // update region; otherwise WM_PAINT would keep coming.
    BeginPaint(v.wnd, &ps);
    if (Window* w = findWindow(v.wnd)) {
        const Rect client = clientOf(v.wnd);
        Canvas c(*w, Rect::of(ps.rcPaint));
        // The viewer invalidates without erasing, so each part is filled here: the button bar, the
        // black line under it, and the page up to the scroll bar.
        c.fill({0, 0, client.right, kBarHeight - 1}, GetSysColor(COLOR_BTNFACE));
        c.fill({0, kBarHeight - 1, client.right, kBarHeight}, RGB(0, 0, 0));
        c.fill({0, kBarHeight, client.right - kScrollWidth, client.bottom},
               GetSysColor(COLOR_WINDOW));
        paintText(c, v, textArea(client));
    }
    EndPaint(v.wnd, &ps);
}

// --- input -------------------------------------------------------------------

void mouseDown(Viewer& v, int x, int y) {
    SetFocus(v.wnd);
    const Rect text = textArea(clientOf(v.wnd));
    // The containment test keeps links scrolled out of the area from being hit. The point then
    // goes to layout coordinates by removing the area's origin and adding the scroll offset.
    if (text.contains(x, y))
        follow(v, linkAt(v.layout, x - text.left, y - text.top + v.page.scroll));
}

int lineStep() { return draw::systemFont().height; }
int pageStep(const Viewer& v) {
    // A page keeps one line of the previous view for context, and moves at least one line in a
    // very low window.
    return std::max(lineStep(), textArea(clientOf(v.wnd)).height() - lineStep());
}

void scrollBarMoved(Viewer& v, WPARAM code, int pos) {
    switch (code) {
        case SB_LINEUP: setScroll(v, v.page.scroll - lineStep()); break;
        case SB_LINEDOWN: setScroll(v, v.page.scroll + lineStep()); break;
        case SB_PAGEUP: setScroll(v, v.page.scroll - pageStep(v)); break;
        case SB_PAGEDOWN: setScroll(v, v.page.scroll + pageStep(v)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: setScroll(v, pos * kScrollUnit); break;
        case SB_TOP: setScroll(v, 0); break;
        case SB_BOTTOM: setScroll(v, maxScroll(v)); break;
        default: break;
    }
}

void keyDown(Viewer& v, WPARAM key) {
    const int line = lineStep(), page = pageStep(v);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        // Destroying the window resets the viewer through WM_DESTROY, so nothing after this may
        // rely on its page or layout.
        case VK_ESCAPE: DestroyWindow(v.wnd); break;
        case VK_UP: setScroll(v, v.page.scroll - line); break;
        case VK_DOWN: setScroll(v, v.page.scroll + line); break;
        case VK_PRIOR: setScroll(v, v.page.scroll - page); break;
        case VK_NEXT: setScroll(v, v.page.scroll + page); break;
        case VK_HOME: setScroll(v, 0); break;
        case VK_END: setScroll(v, maxScroll(v)); break;
        case VK_TAB: moveFocus(v, shift ? -1 : 1); break;
        case VK_RETURN:
            // On the search page with no link focused, Enter opens the first keyword listed. On a
            // topic it passes focusLink as it is, and -1 does nothing.
            follow(v, v.focusLink >= 0 || !v.page.topicId.empty() ? v.focusLink : 0);
            break;
        case VK_BACK:
            // Backspace means Back on a topic, but on the search page it deletes the last
            // character, stepping over a whole UTF-8 sequence rather than one byte.
            if (!v.page.topicId.empty())
                goBack(v);
            else if (!v.searchText.empty()) {
                v.searchText.resize(kernel::utf8::previous(v.searchText, v.searchText.size()));
                relayout(v);
            }
            break;
        case VK_F1: WinHelp(v.wnd, "WINHELP.HLP", HELP_INDEX, 0); break;
        default: break;
    }
}

void typed(Viewer& v, WPARAM code) {
    const std::string text = printableText(code);
    if (!v.page.topicId.empty() || text.empty()) return;
    v.searchText += text;
    // The list is about to change, so an old focus could point at another keyword; without it
    // Enter takes the first match.
    v.focusLink = -1;
    relayout(v);
}

void command(Viewer& v, int id) {
    switch (id) {
        case kContentsId:
            show(v, {v.page.doc, v.page.file, v.page.doc->contents().id, 0}, {}, true);
            break;
        case kBackId: goBack(v); break;
        case kSearchId: openSearch(v); break;
        default: return;
    }
    // A clicked button holds the keyboard focus; handing it back lets the arrow keys and typed
    // search letters reach viewerProc.
    if (IsWindow(v.wnd)) SetFocus(v.wnd);
}

LRESULT viewerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Viewer& v = viewer();
    // Messages sent while the window is being created arrive before v.wnd is set, and the first
    // ones after that before there is a document. Everything below dereferences the document, so
    // these take the default path.
    if (wnd != v.wnd || !v.page.doc) return DefWindowProc(wnd, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT: paint(v); return 0;
        case WM_SIZE: {
            const Rect bar = scrollBarArea(clientOf(wnd));
            MoveWindow(v.scrollBar, bar.left, bar.top, bar.width(), bar.height(), TRUE);
            relayout(v);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // The halves are read as signed 16-bit numbers, so 0xFFFF is -1 and not 65535.
            mouseDown(v, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
            return 0;
        // The 16-bit message layout: the scroll code is all of wParam and the position the low
        // word of lParam. WM_COMMAND below likewise has the id in wParam and the notification in
        // the high word of lParam.
        case WM_VSCROLL: scrollBarMoved(v, wParam, LOWORD(lParam)); return 0;
        case WM_MOUSEWHEEL: setScroll(v, v.page.scroll - wheelLines(wParam) * lineStep()); return 0;
        case WM_KEYDOWN: keyDown(v, wParam); return 0;
        case WM_CHAR: typed(v, wParam); return 0;
        case WM_SYSCHAR:
            switch (draw::mnemonicTyped(wParam)) {
                case 'c': command(v, kContentsId); return 0;
                case 'b': command(v, kBackId); return 0;
                case 's': command(v, kSearchId); return 0;
                default: break;
            }
            break;
        case WM_COMMAND:
            if (HIWORD(lParam) == BN_CLICKED) command(v, static_cast<int>(wParam));
            return 0;
        // Drops the history and the viewer's hold on its documents; with wnd back at 0 the next
        // WinHelp creates a new window.
        case WM_DESTROY: v = Viewer{}; return 0;
        default: break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

Rect windowRectOf(HWND wnd) {
    RECT r{};
    GetWindowRect(wnd, &r);
    return Rect::of(r);
}

// Beside the window that asked (the main window or a dialog), so as not to
// cover it: to its right, else to its left, else at the screen's right edge.
Rect placeBeside(HWND caller) {
    const display::ScreenInfo scr = display::backend().screen();
    // A third of the screen, held between 360 and 560 classic pixels but no wider than the screen.
    // Unscaled, a width of 1920 gives 560, 1200 gives 400 and 300 gives 300. The max in the upper
    // bound keeps it from falling below the lower one, which std::clamp requires.
    const int width = std::clamp(
        scr.width / 3, std::min<int>(scr.width, gdi::ClassicPixels{360}),
        std::max<int>(std::min<int>(scr.width, gdi::ClassicPixels{360}), gdi::ClassicPixels{560}));
    // Three quarters of the screen's height, at most 720 and at least 200 classic pixels, but
    // never more than the screen: unscaled, 1080 gives 720 and 600 gives 450.
    const int height = std::min(
        scr.height, std::max<int>(gdi::ClassicPixels{200},
                                  std::min<int>(scr.height * 3 / 4, gdi::ClassicPixels{720})));
    int x = scr.width - width, y = std::min<int>(gdi::ClassicPixels{48}, scr.height - height);
    if (caller && IsWindowVisible(caller)) {
        const Rect r = windowRectOf(caller);
        // On a screen 1920 wide with a viewer of 560, a caller from 200 to 1000 puts it at 1000;
        // one from 700 to 1500 leaves no room on the right, so it goes to 700 - 560 = 140. If
        // neither side fits, x keeps the right edge set above.
        if (r.right + width <= scr.width)
            x = r.right;
        else if (r.left - width >= 0)
            x = r.left - width;
        y = std::clamp(r.top + gdi::scaled(40), 0, std::max(0, scr.height - height));
    }
    x = std::max(0, x), y = std::max(0, y);
    return {x, y, x + width, y + height};
}

bool createViewer(Viewer& v, HWND owner, HWND caller) {
    // Registered once per run, on the first call; a failure is remembered too, and every later
    // call returns false.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = viewerProc;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered) return false;
    const Rect at = placeBeside(caller);
    v.wnd = createWindowOf(WindowKind::Help, kClassName, "Help", WS_OVERLAPPEDWINDOW, at.left,
                           at.top, at.width(), at.height(), owner, 0, 0, nullptr);
    if (!v.wnd) return false;
    const char* labels[] = {"&Contents", "&Back", "&Search"};
    for (int i = 0; i < 3; ++i) {
        // For a child window the menu argument is its control id, here 1 to 3 to match
        // kContentsId, kBackId and kSearchId. Unscaled, the buttons start at x 5, 94 and 183.
        v.buttons[i] = CreateWindow("BUTTON", labels[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                    kMargin / 2 + i * (kButtonWidth + kMargin / 2),
                                    (kBarHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight,
                                    v.wnd, static_cast<HMENU>(i + 1), 0, nullptr);
    }
    const Rect bar = scrollBarArea(clientOf(v.wnd));
    v.scrollBar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, bar.left, bar.top,
                               bar.width(), bar.height(), v.wnd, 0, 0, nullptr);
    return true;
}

// The topic a request names, and the note when it names none there is.
std::pair<std::string, std::string> topicFor(const Document& doc, UINT command, DWORD data) {
    // Returns the topic id and the note to show above it; the note is empty unless a context
    // number or keyword was not found, and then the topic is the contents.
    const std::string contents = doc.contents().id;
    if (command == HELP_CONTEXT) {
        if (const Topic* t = doc.byContext(data)) return {t->id, ""};
        return {contents, "There is no topic for the context number " + std::to_string(data) +
                              "; these are the contents."};
    }
    if (command == HELP_KEY) {
        // For HELP_KEY the data is the address of the keyword. Values above INT32_MAX are not
        // turned into a pointer and count as no keyword, which gets the general note below.
        const auto* keyword = data <= static_cast<DWORD>(INT32_MAX)
                                  ? static_cast<const char*>(paramPointer(static_cast<LPARAM>(data)))
                                  : nullptr;
        if (keyword)
            if (const Topic* t = doc.byKeyword(keyword)) return {t->id, ""};
        return {contents,
                keyword
                    ? "There is no topic for the keyword \"" + std::string(keyword) +
                          "\"; these are the contents."
                    : std::string("There is no topic for that keyword; these are the contents.")};
    }
    return {contents, ""};
}

HWND topLevelHandle(HWND wnd) {
    Window* top = topLevelOf(findWindow(wnd));
    return top ? top->hwnd : 0;
}

HWND applicationWindow(HWND caller) {
    // The main window is preferred as owner, because an owned window is destroyed with its owner:
    // a viewer owned by a dialog would vanish when the dialog closes.
    if (Window* main = findWindow(state().mainWindow)) return main->hwnd;
    return topLevelHandle(caller);
}

}  // namespace

ViewerState viewerState() {
    const Viewer& v = viewer();
    ViewerState s;
    // With no viewer open the state is returned with its defaults.
    if (!v.wnd || !IsWindow(v.wnd)) return s;
    s.window = v.wnd;
    s.file = v.page.file;
    s.title = shownTopic(v).title;
    s.note = v.note;
    s.scroll = v.page.scroll;
    s.maxScroll = maxScroll(v);
    s.scrollBar = v.scrollBar;
    const inspect::ScreenRect client = inspect::clientRect(v.wnd);
    const Rect text = textArea(clientOf(v.wnd));
    for (size_t i = 0; i < v.layout.links.size(); ++i) {
        for (const Rect& part : v.layout.links[i].parts) {
            // The same shift as in paintText, cut to the visible area; the client origin added
            // below makes it a screen position.
            const Rect r = part.offset(text.left, text.top - v.page.scroll).intersect(text);
            if (r.empty()) continue;
            std::string words;
            // A wrapped link has several runs; their words are joined with blanks into one label.
            // Only the first visible part is reported, hence the break.
            for (const Run& run : v.layout.runs)
                if (run.link == static_cast<int>(i)) words += (words.empty() ? "" : " ") + run.text;
            s.links.push_back({words,
                               {client.left + r.left, client.top + r.top, client.left + r.right,
                                client.top + r.bottom}});
            break;
        }
    }
    for (HWND b : v.buttons) {
        char label[32];
        GetWindowText(b, label, sizeof label);
        s.buttons.push_back({draw::stripMnemonic(label), inspect::clientRect(b)});
    }
    return s;
}

}  // namespace user::help

using namespace user;

BOOL WinHelp(HWND wnd, LPCSTR helpFile, UINT command, DWORD data) {
    helpRequested(helpFile ? helpFile : "", command, data);
    help::Viewer& v = help::viewer();
    if (command == HELP_QUIT) {
        // Closing succeeds even when no viewer is open.
        if (v.wnd) DestroyWindow(v.wnd);
        return TRUE;
    }
    const std::string file = command == HELP_HELPONHELP ? "WINHELP.HLP" : (helpFile ? helpFile : "");
    // Help on help is the index of the layer's own file, so from here on it needs no case of its
    // own.
    if (command == HELP_HELPONHELP) command = HELP_INDEX;
    if (command != HELP_INDEX && command != HELP_CONTEXT && command != HELP_KEY) return FALSE;

    std::shared_ptr<const help::Document> doc;
    // A file already open is not read again, and its pages go on sharing one document.
    if (v.wnd && help::sameText(v.page.file, file)) {
        doc = v.page.doc;
    } else {
        auto loaded = help::loadHelpFile(file);
        if (const auto* message = std::get_if<std::string>(&loaded)) {
            // On failure an open viewer keeps the page it was showing.
            MessageBox(wnd, message->c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        doc = std::get<std::shared_ptr<const help::Document>>(std::move(loaded));
    }
    auto [topic, note] = help::topicFor(*doc, command, data);
    // Must be read before createViewer sets v.wnd; it decides both whether to move the window and
    // whether to remember the old page.
    const bool wasOpen = v.wnd != 0;
    const HWND caller = help::topLevelHandle(wnd);
    if (!wasOpen && !help::createViewer(v, help::applicationWindow(wnd), caller)) return FALSE;
    // A dialog's Help must not hide the dialog, which stays in use.
    if (wasOpen && caller && caller != help::applicationWindow(wnd) &&
        !help::windowRectOf(v.wnd).intersect(help::windowRectOf(caller)).empty()) {
        const Rect at = help::placeBeside(caller);
        MoveWindow(v.wnd, at.left, at.top, at.width(), at.height(), TRUE);
    }
    v.page.doc =
        v.page.doc ? v.page.doc : doc;  // the window procedure needs a document from now on
    // For a new window wasOpen is false, which keeps the blank starting page out of the history;
    // its empty topic id would make Back lead to the search page.
    help::show(v, {doc, file, topic, 0}, note, wasOpen);
    // Skipped for a visible window, since SW_SHOWNORMAL would undo a maximised one.
    if (!IsWindowVisible(v.wnd)) ShowWindow(v.wnd, SW_SHOWNORMAL);
    SetFocus(v.wnd);
    // Paints at once, without waiting for the program to return to its message loop.
    UpdateWindow(v.wnd);
    return TRUE;
}
