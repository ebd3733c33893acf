// WinHelp and the help window: a row of buttons (Contents, Back, Search),
// the topic wrapped to the window's width, and a vertical scroll bar.
#include "user/help_viewer.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "user/canvas.h"
#include "user/controls.h"
#include "user/help_files.h"
#include "user/help_layout.h"
#include "user/lparam.h"

namespace user::help {

namespace {

constexpr const char* kClassName = "#HelpViewer";
constexpr int kMargin = 10, kBarHeight = 34, kButtonWidth = 84, kButtonHeight = 24, kScrollWidth = 17,
              kMinThumb = 12;
constexpr int kContentsId = 1, kBackId = 2, kSearchId = 3;
const COLORREF kLinkColor = RGB(0, 128, 0), kNoteColor = RGB(128, 0, 0);

// A topic of a document, or (empty id) the search page.
struct Page {
    std::shared_ptr<const Document> doc;
    std::string file;
    std::string topicId;
    int scroll = 0;
};

struct Viewer {
    HWND wnd = 0;
    HWND buttons[3] = {};
    Page page;
    std::string note;
    std::vector<Page> history;
    std::string searchText;
    Topic searchTopic;
    Layout layout;
    int focusLink = -1;
    int dragOffset = -1;  // the pointer's place in the dragged thumb; -1 when not dragging
};

Viewer& viewer() {
    static Viewer v;
    return v;
}

Metrics metrics() {
    return {[](std::string_view text, bool bold) { return draw::textWidth(text) + (bold ? 1 : 0); },
            draw::systemFont().height};
}

Rect clientOf(HWND wnd) {
    RECT r{};
    GetClientRect(wnd, &r);
    return Rect::of(r);
}

Rect textArea(const Rect& client) {
    return {kMargin, kBarHeight + kMargin / 2, std::max(kMargin + 1, client.right - kScrollWidth - kMargin),
            client.bottom};
}

Rect scrollBarArea(const Rect& client) {
    return {client.right - kScrollWidth, kBarHeight, client.right, client.bottom};
}

int maxScroll(const Viewer& v) {
    const Rect text = textArea(clientOf(v.wnd));
    return std::max(0, v.layout.height + kMargin - text.height());
}

struct ScrollParts {
    Rect up, down, track, thumb;
};

ScrollParts scrollParts(const Viewer& v) {
    const Rect bar = scrollBarArea(clientOf(v.wnd));
    ScrollParts p;
    const int arrow = std::min(kScrollWidth, bar.height() / 2);
    p.up = {bar.left, bar.top, bar.right, bar.top + arrow};
    p.down = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    p.track = {bar.left, p.up.bottom, bar.right, p.down.top};
    const int most = maxScroll(v);
    if (most > 0 && p.track.height() > kMinThumb) {
        const int visible = textArea(clientOf(v.wnd)).height();
        const int size =
            std::max(kMinThumb, static_cast<int>(int64_t{p.track.height()} * visible / (visible + most)));
        const int top =
            p.track.top + static_cast<int>(int64_t{p.track.height() - size} * v.page.scroll / most);
        p.thumb = {bar.left, top, bar.right, top + size};
    }
    return p;
}

// The search page: the keywords that begin with what the user typed.
Topic searchTopicFor(const Document& doc, const std::string& typed) {
    Topic t;
    t.title = "Search";
    t.blocks.push_back({BlockKind::Paragraph, "",
                        {{SpanKind::Plain, "Type the first letters of a keyword, then click it or press Enter "
                                           "for the first one listed.", {}}}});
    t.blocks.push_back({BlockKind::Paragraph, "",
                        {{SpanKind::Plain, "Keyword: ", {}}, {SpanKind::Emphasis, typed + "_", {}}}});
    for (const KeywordEntry& e : doc.keywordIndex()) {
        if (e.keyword.size() < typed.size() || !sameText(std::string_view(e.keyword).substr(0, typed.size()), typed))
            continue;
        t.blocks.push_back({BlockKind::Item, "-",
                            {{SpanKind::Link, e.keyword, e.topic->id},
                             {SpanKind::Plain, " (" + e.topic->title + ")", {}}}});
    }
    if (t.blocks.size() == 2)
        t.blocks.push_back({BlockKind::Paragraph, "", {{SpanKind::Plain, "No keyword begins with these letters.", {}}}});
    return t;
}

const Topic& shownTopic(const Viewer& v) {
    if (v.page.topicId.empty()) return v.searchTopic;
    const Topic* t = v.page.doc->byId(v.page.topicId);
    return t ? *t : v.page.doc->contents();
}

void setScroll(Viewer& v, int scroll) {
    scroll = std::clamp(scroll, 0, maxScroll(v));
    if (scroll == v.page.scroll) return;
    v.page.scroll = scroll;
    InvalidateRect(v.wnd, nullptr, FALSE);
}

void relayout(Viewer& v) {
    if (v.page.topicId.empty()) v.searchTopic = searchTopicFor(*v.page.doc, v.searchText);
    v.layout = layOutTopic(shownTopic(v), textArea(clientOf(v.wnd)).width(), metrics(), v.note);
    if (v.focusLink >= static_cast<int>(v.layout.links.size())) v.focusLink = -1;
    v.page.scroll = std::clamp(v.page.scroll, 0, maxScroll(v));
    InvalidateRect(v.wnd, nullptr, FALSE);
}

void show(Viewer& v, Page page, std::string note, bool remember) {
    if (remember && v.page.doc) v.history.push_back(v.page);
    v.page = std::move(page);
    v.note = std::move(note);
    v.focusLink = -1;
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
    Page previous = std::move(v.history.back());
    v.history.pop_back();
    const int scroll = previous.scroll;
    show(v, std::move(previous), {}, false);
    setScroll(v, scroll);
}

void openSearch(Viewer& v) {
    v.searchText.clear();
    show(v, {v.page.doc, v.page.file, "", 0}, {}, true);
}

void scrollLinkIntoView(Viewer& v, int link) {
    const std::vector<Rect>& parts = v.layout.links[static_cast<size_t>(link)].parts;
    if (parts.empty()) return;
    const int visible = textArea(clientOf(v.wnd)).height();
    if (parts.front().top < v.page.scroll) setScroll(v, parts.front().top);
    else if (parts.back().bottom > v.page.scroll + visible) setScroll(v, parts.back().bottom - visible);
}

void moveFocus(Viewer& v, int step) {
    const int n = static_cast<int>(v.layout.links.size());
    if (n == 0) return;
    v.focusLink = v.focusLink < 0 ? (step > 0 ? 0 : n - 1) : ((v.focusLink + step) % n + n) % n;
    scrollLinkIntoView(v, v.focusLink);
    InvalidateRect(v.wnd, nullptr, FALSE);
}

void follow(Viewer& v, int link) {
    if (link < 0 || link >= static_cast<int>(v.layout.links.size())) return;
    goTo(v, v.layout.links[static_cast<size_t>(link)].target);
}

// --- painting ----------------------------------------------------------------

void paintArrow(Canvas& c, const Rect& r, bool up, bool enabled) {
    c.fill(r, GetSysColor(COLOR_BTNFACE));
    c.frame(r, RGB(0, 0, 0));
    const COLORREF color = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int row = 0; row < 4; ++row) {
        const int y = up ? cy - 2 + row : cy + 1 - row;
        c.fill({cx - row, y, cx + row + 1, y + 1}, color);
    }
}

void paintScrollBar(Canvas& c, const Viewer& v) {
    const ScrollParts p = scrollParts(v);
    const bool enabled = maxScroll(v) > 0;
    c.fill(p.track, RGB(224, 224, 224));
    c.frame({p.track.left, p.track.top - 1, p.track.right, p.track.bottom + 1}, RGB(0, 0, 0));
    paintArrow(c, p.up, true, enabled);
    paintArrow(c, p.down, false, enabled);
    if (!p.thumb.empty()) {
        const Rect& t = p.thumb;
        c.fill(t, GetSysColor(COLOR_BTNFACE));
        c.frame(t, RGB(0, 0, 0));
        c.fill({t.left + 1, t.top + 1, t.right - 1, t.top + 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
        c.fill({t.left + 1, t.top + 1, t.left + 2, t.bottom - 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
        c.fill({t.left + 1, t.bottom - 2, t.right - 1, t.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
        c.fill({t.right - 2, t.top + 1, t.right - 1, t.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
    }
}

void paintText(Canvas& c, const Viewer& v, const Rect& area) {
    const int lineHeight = draw::systemFont().height;
    const int dx = area.left, dy = area.top - v.page.scroll;
    for (const Run& r : v.layout.runs) {
        const int x = r.x + dx, y = r.y + dy;
        if (y + lineHeight <= area.top || y >= area.bottom) continue;
        switch (r.style) {
            case RunStyle::Plain: c.text(x, y, r.text, GetSysColor(COLOR_WINDOWTEXT), false, area); break;
            case RunStyle::Bold:
                c.text(x, y, r.text, GetSysColor(COLOR_WINDOWTEXT), false, area);
                c.text(x + 1, y, r.text, GetSysColor(COLOR_WINDOWTEXT), false, area);
                break;
            case RunStyle::Note: c.text(x, y, r.text, kNoteColor, false, area); break;
            case RunStyle::Link:
                c.text(x, y, r.text, kLinkColor, false, area);
                c.fill(Rect{x, y + lineHeight - 2, x + r.width, y + lineHeight - 1}.intersect(area), kLinkColor);
                break;
        }
    }
    if (v.focusLink >= 0) {
        for (const Rect& part : v.layout.links[static_cast<size_t>(v.focusLink)].parts) {
            const Rect r = part.offset(dx, dy);
            if (!r.intersect(area).empty()) c.focusFrame({r.left - 1, r.top, r.right + 1, r.bottom});
        }
    }
}

void paint(Viewer& v) {
    PAINTSTRUCT ps;
    BeginPaint(v.wnd, &ps);
    if (Window* w = findWindow(v.wnd)) {
        const Rect client = clientOf(v.wnd);
        Canvas c(*w, Rect::of(ps.rcPaint));
        c.fill({0, 0, client.right, kBarHeight - 1}, GetSysColor(COLOR_BTNFACE));
        c.fill({0, kBarHeight - 1, client.right, kBarHeight}, RGB(0, 0, 0));
        c.fill({0, kBarHeight, client.right - kScrollWidth, client.bottom}, GetSysColor(COLOR_WINDOW));
        paintText(c, v, textArea(client));
        paintScrollBar(c, v);
    }
    EndPaint(v.wnd, &ps);
}

// --- input -------------------------------------------------------------------

void mouseDown(Viewer& v, int x, int y) {
    SetFocus(v.wnd);
    const Rect client = clientOf(v.wnd);
    const int line = draw::systemFont().height, page = std::max(line, textArea(client).height() - line);
    if (scrollBarArea(client).contains(x, y)) {
        const ScrollParts p = scrollParts(v);
        if (p.up.contains(x, y)) setScroll(v, v.page.scroll - line);
        else if (p.down.contains(x, y)) setScroll(v, v.page.scroll + line);
        else if (p.thumb.contains(x, y)) {
            v.dragOffset = y - p.thumb.top;
            SetCapture(v.wnd);
        } else if (!p.thumb.empty()) {
            setScroll(v, v.page.scroll + (y < p.thumb.top ? -page : page));
        }
        return;
    }
    const Rect text = textArea(client);
    if (!text.contains(x, y)) return;
    follow(v, linkAt(v.layout, x - text.left, y - text.top + v.page.scroll));
}

void dragThumb(Viewer& v, int y) {
    const ScrollParts p = scrollParts(v);
    const int room = p.track.height() - p.thumb.height();
    if (room <= 0) return;
    const int at = std::clamp(y - v.dragOffset - p.track.top, 0, room);
    setScroll(v, static_cast<int>(int64_t{at} * maxScroll(v) / room));
}

void keyDown(Viewer& v, WPARAM key) {
    const int line = draw::systemFont().height;
    const int page = std::max(line, textArea(clientOf(v.wnd)).height() - line);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
        case VK_ESCAPE: DestroyWindow(v.wnd); break;
        case VK_UP: setScroll(v, v.page.scroll - line); break;
        case VK_DOWN: setScroll(v, v.page.scroll + line); break;
        case VK_PRIOR: setScroll(v, v.page.scroll - page); break;
        case VK_NEXT: setScroll(v, v.page.scroll + page); break;
        case VK_HOME: setScroll(v, 0); break;
        case VK_END: setScroll(v, maxScroll(v)); break;
        case VK_TAB: moveFocus(v, shift ? -1 : 1); break;
        case VK_RETURN: follow(v, v.focusLink >= 0 || !v.page.topicId.empty() ? v.focusLink : 0); break;
        case VK_BACK:
            if (!v.page.topicId.empty()) goBack(v);
            else if (!v.searchText.empty()) {
                v.searchText.pop_back();
                relayout(v);
            }
            break;
        case VK_F1: WinHelp(v.wnd, "WINHELP.HLP", HELP_INDEX, 0); break;
        default: break;
    }
}

void typed(Viewer& v, char c) {
    if (!v.page.topicId.empty() || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
    v.searchText += c;
    v.focusLink = -1;
    relayout(v);
}

void command(Viewer& v, int id) {
    switch (id) {
        case kContentsId: show(v, {v.page.doc, v.page.file, v.page.doc->contents().id, 0}, {}, true); break;
        case kBackId: goBack(v); break;
        case kSearchId: openSearch(v); break;
        default: return;
    }
    if (IsWindow(v.wnd)) SetFocus(v.wnd);
}

LRESULT viewerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Viewer& v = viewer();
    if (wnd != v.wnd || !v.page.doc) return DefWindowProc(wnd, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT: paint(v); return 0;
        case WM_SIZE: relayout(v); return 0;
        case WM_LBUTTONDOWN: mouseDown(v, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))); return 0;
        case WM_MOUSEMOVE:
            if (v.dragOffset >= 0) dragThumb(v, static_cast<int16_t>(HIWORD(lParam)));
            return 0;
        case WM_LBUTTONUP:
            if (v.dragOffset >= 0) {
                v.dragOffset = -1;
                ReleaseCapture();
            }
            return 0;
        case WM_KEYDOWN: keyDown(v, wParam); return 0;
        case WM_CHAR: typed(v, static_cast<char>(wParam)); return 0;
        case WM_SYSCHAR:
            switch (std::tolower(static_cast<int>(wParam))) {
                case 'c': command(v, kContentsId); return 0;
                case 'b': command(v, kBackId); return 0;
                case 's': command(v, kSearchId); return 0;
                default: break;
            }
            break;
        case WM_COMMAND:
            if (HIWORD(lParam) == BN_CLICKED) command(v, static_cast<int>(wParam));
            return 0;
        case WM_DESTROY: v = Viewer{}; return 0;
        default: break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// Beside the owner's window when the screen has room, else at the screen's right.
Rect placeFor(HWND owner) {
    const display::ScreenInfo scr = display::backend().screen();
    const int width = std::clamp(scr.width / 3, std::min(scr.width, 360), 560);
    const int height = std::max(200, std::min(scr.height * 3 / 4, 720));
    int x = scr.width - width, y = std::min(48, scr.height - height);
    if (owner && IsWindowVisible(owner)) {
        RECT r{};
        GetWindowRect(owner, &r);
        if (r.right + width <= scr.width) x = r.right;
        y = std::clamp<int>(r.top + 40, 0, std::max(0, scr.height - height));
    }
    return {std::max(0, x), std::max(0, y), std::max(0, x) + width, std::max(0, y) + height};
}

bool createViewer(Viewer& v, HWND owner) {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = viewerProc;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered) return false;
    const Rect at = placeFor(owner);
    v.wnd = createWindowOf(WindowKind::Help, kClassName, "Help", WS_OVERLAPPEDWINDOW, at.left, at.top,
                           at.width(), at.height(), owner, 0, 0, nullptr);
    if (!v.wnd) return false;
    const char* labels[] = {"&Contents", "&Back", "&Search"};
    for (int i = 0; i < 3; ++i) {
        v.buttons[i] = CreateWindow("BUTTON", labels[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                    kMargin / 2 + i * (kButtonWidth + kMargin / 2), (kBarHeight - kButtonHeight) / 2,
                                    kButtonWidth, kButtonHeight, v.wnd, static_cast<HMENU>(i + 1), 0, nullptr);
    }
    return true;
}

// The topic a request names, and the note when it names none there is.
std::pair<std::string, std::string> topicFor(const Document& doc, UINT command, DWORD data) {
    const std::string contents = doc.contents().id;
    if (command == HELP_CONTEXT) {
        if (const Topic* t = doc.byContext(data)) return {t->id, ""};
        return {contents, "There is no topic for the context number " + std::to_string(data) +
                              "; these are the contents."};
    }
    if (command == HELP_KEY) {
        const auto* keyword = data <= static_cast<DWORD>(INT32_MAX)
                                  ? static_cast<const char*>(paramPointer(static_cast<LPARAM>(data)))
                                  : nullptr;
        if (keyword)
            if (const Topic* t = doc.byKeyword(keyword)) return {t->id, ""};
        return {contents, keyword ? "There is no topic for the keyword \"" + std::string(keyword) +
                                        "\"; these are the contents."
                                  : std::string("There is no topic for that keyword; these are the contents.")};
    }
    return {contents, ""};
}

HWND applicationWindow(HWND caller) {
    if (Window* main = findWindow(state().mainWindow)) return main->hwnd;
    Window* top = topLevelOf(findWindow(caller));
    return top ? top->hwnd : 0;
}

}  // namespace

ViewerState viewerState() {
    const Viewer& v = viewer();
    ViewerState s;
    if (!v.wnd || !IsWindow(v.wnd)) return s;
    s.window = v.wnd;
    s.file = v.page.file;
    s.title = shownTopic(v).title;
    s.note = v.note;
    s.scroll = v.page.scroll;
    s.maxScroll = maxScroll(v);
    const inspect::ScreenRect client = inspect::clientRect(v.wnd);
    const Rect text = textArea(clientOf(v.wnd));
    for (size_t i = 0; i < v.layout.links.size(); ++i) {
        for (const Rect& part : v.layout.links[i].parts) {
            const Rect r = part.offset(text.left, text.top - v.page.scroll).intersect(text);
            if (r.empty()) continue;
            std::string words;
            for (const Run& run : v.layout.runs)
                if (run.link == static_cast<int>(i)) words += (words.empty() ? "" : " ") + run.text;
            s.links.push_back({words, {client.left + r.left, client.top + r.top, client.left + r.right,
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
        if (v.wnd) DestroyWindow(v.wnd);
        return TRUE;
    }
    const std::string file = command == HELP_HELPONHELP ? "WINHELP.HLP" : (helpFile ? helpFile : "");
    if (command == HELP_HELPONHELP) command = HELP_INDEX;
    if (command != HELP_INDEX && command != HELP_CONTEXT && command != HELP_KEY) return FALSE;

    std::shared_ptr<const help::Document> doc;
    if (v.wnd && help::sameText(v.page.file, file)) {
        doc = v.page.doc;
    } else {
        auto loaded = help::loadHelpFile(file);
        if (const auto* message = std::get_if<std::string>(&loaded)) {
            MessageBox(wnd, message->c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        doc = std::get<std::shared_ptr<const help::Document>>(std::move(loaded));
    }
    auto [topic, note] = help::topicFor(*doc, command, data);
    const bool wasOpen = v.wnd != 0;
    if (!wasOpen && !help::createViewer(v, help::applicationWindow(wnd))) return FALSE;
    v.page.doc = v.page.doc ? v.page.doc : doc;  // the window procedure needs a document from now on
    help::show(v, {doc, file, topic, 0}, note, wasOpen);
    if (!IsWindowVisible(v.wnd)) ShowWindow(v.wnd, SW_SHOWNORMAL);
    SetFocus(v.wnd);
    UpdateWindow(v.wnd);
    return TRUE;
}
