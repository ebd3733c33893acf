/*
 * Plays a display in memory: windows are records, input is a queue and time is a counter that
 * moves with the input. Methods such as key, pointer and userResize queue events, and nextEvent
 * hands them out, calling input_ for more when the queue is empty and the caller waits. order_
 * lists the windows bottom to top and must hold the same ids as windows_, because hit tests,
 * stacking and the choice of a focus window look up each of its ids with at(), which throws for a
 * missing one.
 */
#include "display/headless/headless.h"

#include <algorithm>

#include "gdi/screen_scale.h"

namespace display {

namespace {
// Added to the clock for each queued event, so time stamps rise and repeat exactly from run to
// run.
constexpr uint32_t kEventTick = 10;
// Added before each call of input_. With the last event at 20, the next call starts at 1020 and
// its first event is stamped 1030.
constexpr uint32_t kProviderPause = 1000;
constexpr int kEscapeKey = 0x1B;

// The right and bottom edges lie outside: a box at x 10 with width 5 holds 10 to 14, and an empty
// box holds nothing.
bool contains(const Box& b, int x, int y) {
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}
}  // namespace

HeadlessBackend::HeadlessBackend(ScreenInfo screen) : screen_(screen) {}

NativeWindow HeadlessBackend::create(const WindowDesc& desc) {
    const NativeWindow id = next_++;
    windows_[id].desc = desc;
    order_.push_back(id);
    return id;
}

void HeadlessBackend::destroy(NativeWindow window) {
    if (!windows_.erase(window)) return;
    std::erase(order_, window);
    // Events already addressed to the window must not be delivered after it is gone. Pointer
    // events still waiting carry window 0 and stay, since they find their target when they are
    // taken.
    std::erase_if(events_, [window](const Queued& q) { return q.event.window == window; });
    if (grab_ == window) grab_ = 0;
    if (focus_ == window) {
        focus_ = 0;
        // Searches from the top down, so the focus passes to the highest visible window that is
        // not a popup, or stays 0 if there is none.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            const WindowState& w = windows_.at(*it);
            if (w.visible && !w.desc.popup) {
                focus_ = *it;
                break;
            }
        }
    }
}

// Does not check the id. The caller must have found it in windows_, or order_ would gain an id
// that at() throws on.
void HeadlessBackend::raise(NativeWindow window) {
    std::erase(order_, window);
    order_.push_back(window);
}

void HeadlessBackend::show(NativeWindow window, bool visible) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    it->second.visible = visible;
    // Showing a window that is already visible raises it as well. Hiding one keeps its place in
    // order_ and leaves the focus alone.
    if (visible) raise(window);
}

void HeadlessBackend::minimize(NativeWindow window) { show(window, false); }

void HeadlessBackend::setTitle(NativeWindow window, const std::string& title) {
    if (auto it = windows_.find(window); it != windows_.end()) it->second.desc.title = title;
}

// A move by the program itself queues no Configure event, unlike userResize and userMove, which
// play the user.
void HeadlessBackend::setGeometry(NativeWindow window, const Box& inside) {
    if (auto it = windows_.find(window); it != windows_.end()) it->second.desc.inside = inside;
}

FrameExtents HeadlessBackend::frame() {
    return {gdi::scaled(kFrame.left), gdi::scaled(kFrame.right), gdi::scaled(kFrame.top),
            gdi::scaled(kFrame.bottom)};
}

FrameExtents HeadlessBackend::frameExtents(NativeWindow window) {
    auto it = windows_.find(window);
    if (it != windows_.end() && it->second.desc.popup) return {};
    // An unknown id gets the ordinary frame too. Backend::expectedFrame relies on this when it
    // asks for window 0 before a window exists.
    return frame();
}

void HeadlessBackend::focus(NativeWindow window) {
    if (windows_.contains(window)) focus_ = window;
}

std::optional<Event> HeadlessBackend::nextEvent(bool wait) {
    for (;;) {
        while (events_.empty()) {
            // Without `wait` the function never calls input_, so a program that polls does not
            // push the script or the clock forward. Events still queued after the end are
            // delivered first, as this test is reached with an empty queue.
            if (!wait || ended_) return std::nullopt;
            if (!input_) {
                ended_ = true;
                return std::nullopt;
            }
            clock_ += kProviderPause;
            if (!input_()) {
                ended_ = true;
                return std::nullopt;
            }
        }
        Queued q = std::move(events_.front());
        events_.pop_front();
        // A pointer event finds its window as it happens: a grab taken
        // meanwhile, or a window opened since, counts.
        if (q.atScreenPoint && !resolvePointer(q.event)) continue;
        // The event is a member of a local, which a plain return would copy, so the move is
        // spelled out.
        return std::move(q.event);
    }
}

bool HeadlessBackend::escapePressed() {
    // When escape_ is set it alone decides, and the queue is not searched.
    if (escape_) return escape_();
    auto isKey = [](Event::Type type) {
        return [type](const Queued& q) { return q.event.type == type && q.event.vk == kEscapeKey; };
    };
    auto down = std::find_if(events_.begin(), events_.end(), isKey(Event::Type::KeyDown));
    if (down == events_.end()) return false;
    auto up = std::find_if(down + 1, events_.end(), isKey(Event::Type::KeyUp));
    if (up != events_.end()) events_.erase(up);
    events_.erase(down);
    return true;
}

void HeadlessBackend::setCursor(NativeWindow window, Cursor cursor) {
    if (auto it = windows_.find(window); it != windows_.end()) it->second.cursor = cursor;
}

void HeadlessBackend::queue(Event event) {
    clock_ += kEventTick;
    event.timeMs = clock_;
    // false says that the event already names its window, so nextEvent passes it on unresolved.
    events_.push_back({std::move(event), false});
}

// Tests the insides of windows and not their frames, so a point on a title bar finds what lies
// beneath it, or 0.
NativeWindow HeadlessBackend::windowAt(int screenX, int screenY) const {
    NativeWindow best = 0;
    bool bestPopup = false;
    for (NativeWindow id : order_) {
        const WindowState& w = windows_.at(id);
        if (!w.visible || !contains(w.desc.inside, screenX, screenY)) continue;
        // Later windows are higher, but a popup stays above every other window.
        if (bestPopup && !w.desc.popup) continue;
        best = id;
        bestPopup = w.desc.popup;
    }
    return best;
}

void HeadlessBackend::pointer(Event::Type type, int screenX, int screenY, int button,
                              unsigned modifiers) {
    Event e;
    e.type = type;
    e.x = screenX;
    e.y = screenY;
    e.button = button;
    e.modifiers = modifiers;
    clock_ += kEventTick;
    e.timeMs = clock_;
    // The coordinates stay in screen pixels and the window stays unset until nextEvent resolves
    // them.
    events_.push_back({std::move(e), true});
}

bool HeadlessBackend::resolvePointer(Event& e) const {
    // A grab wins over the position, so the result may lie outside the window: with its inside at
    // x 100, a pointer at 90 becomes -10.
    const NativeWindow target = grab_ ? grab_ : windowAt(e.x, e.y);
    auto it = windows_.find(target);
    if (it == windows_.end()) return false;
    e.window = target;
    e.x -= it->second.desc.inside.x;
    e.y -= it->second.desc.inside.y;
    return true;
}

// The target is fixed here, when the key is queued, unlike a pointer event's. Without a valid
// focus the highest visible window that is not a popup gets it; if there is none, the key is
// dropped and the clock stands still.
void HeadlessBackend::key(bool down, int vk, std::string text, unsigned modifiers) {
    NativeWindow target = windows_.contains(focus_) ? focus_ : 0;
    if (!target) {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            const WindowState& w = windows_.at(*it);
            if (w.visible && !w.desc.popup) {
                target = *it;
                break;
            }
        }
    }
    if (!target) return;
    Event e;
    e.type = down ? Event::Type::KeyDown : Event::Type::KeyUp;
    e.window = target;
    e.vk = vk;
    if (down) e.text = std::move(text);
    e.modifiers = modifiers;
    queue(std::move(e));
}

void HeadlessBackend::userResize(NativeWindow window, int insideWidth, int insideHeight) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    Box& inside = it->second.desc.inside;
    // The stored size changes before the event is handled, so inside() and hit tests see it at
    // once. Negative sizes become 0.
    inside.width = std::max(0, insideWidth);
    inside.height = std::max(0, insideHeight);
    Event e;
    e.type = Event::Type::Configure;
    e.window = window;
    e.area = inside;
    queue(std::move(e));
}

void HeadlessBackend::userMove(NativeWindow window, int frameX, int frameY) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    const FrameExtents frame = frameExtents(window);
    Box& inside = it->second.desc.inside;
    // The position given is the frame's outer corner, so the inside lies further in: with a left
    // border of 4, a frameX of 15 gives 19.
    inside.x = frameX + frame.left;
    inside.y = frameY + frame.top;
    Event e;
    e.type = Event::Type::Configure;
    e.window = window;
    e.area = inside;
    queue(std::move(e));
}

void HeadlessBackend::requestClose(NativeWindow window) {
    if (!windows_.contains(window)) return;
    Event e;
    e.type = Event::Type::Close;
    e.window = window;
    queue(std::move(e));
}

void HeadlessBackend::endSession() {
    // One event for the session: the layer asks every window of the program.
    for (NativeWindow id : order_) {
        if (windows_.at(id).desc.popup) continue;
        Event e;
        e.type = Event::Type::EndSession;
        e.window = id;
        queue(std::move(e));
        // Stops after the lowest window that is not a popup, visible or not. With no such window
        // nothing is queued.
        return;
    }
}

const HeadlessBackend::WindowState* HeadlessBackend::window(NativeWindow window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

Box HeadlessBackend::inside(NativeWindow window) const {
    // The parameter hides the method of the same name, hence `this->`.
    const WindowState* w = this->window(window);
    return w ? w->desc.inside : Box{};
}

Cursor HeadlessBackend::cursor(NativeWindow window) const {
    const WindowState* w = this->window(window);
    return w ? w->cursor : Cursor::Arrow;
}

// Two passes put visible popups after all other windows, the same rule windowAt follows: with
// order 1, 2, 3 and 2 a popup, the result is 1, 3, 2.
std::vector<NativeWindow> HeadlessBackend::stacking() const {
    std::vector<NativeWindow> out;
    for (NativeWindow id : order_)
        if (windows_.at(id).visible && !windows_.at(id).desc.popup) out.push_back(id);
    for (NativeWindow id : order_)
        if (windows_.at(id).visible && windows_.at(id).desc.popup) out.push_back(id);
    return out;
}

}  // namespace display
