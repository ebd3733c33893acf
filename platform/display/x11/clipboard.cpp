/*
 * Plays both sides of the X selection protocol for one picture or one text. As owner, offered
 * content is kept in memory, rendered into a form when someone asks for it, and written to the
 * requestor's property, whole or in pieces that continueSend moves along as the requestor deletes
 * them. As requestor, the fetch methods ask the owner for its targets first and then for the data,
 * waiting inside takeEvent with a deadline. The owner side advances only when events reach handle,
 * and stalled sends are dropped only when expire is called.
 */
#include "display/x11/clipboard.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "display/picture_formats.h"
#include "display/x11/x_property.h"

namespace display::x11 {

namespace {

using std::chrono::milliseconds;

// Limits for someone else's program to react: a single fetch step, the target query behind
// hasPicture, which is kept short, the hand-over at exit, and the idle time after which an
// outgoing transfer is dropped.
constexpr milliseconds kFetchTimeout{2000};
constexpr milliseconds kTargetsTimeout{300};
constexpr milliseconds kHandOverTimeout{3000};
constexpr auto kStalledSend = std::chrono::seconds(5);

void setAtoms(Display* display, Window window, Atom property, Atom type,
              const std::vector<Atom>& atoms) {
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, so the atoms are
    // copied into longs before the cast.
    std::vector<long> items(atoms.begin(), atoms.end());
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
}

}  // namespace

// XExtendedMaxRequestSize returns 0 when the server lacks big requests, and then the ordinary
// limit is used. The resulting chunk_ decides in convert whether data goes out whole or by INCR.
SelectionClipboard::SelectionClipboard(Display* display, const Atoms& atoms, Window window,
                                       gdi::DeviceMetrics screen)
    : display_(display),
      atoms_(atoms),
      window_(window),
      screen_(screen),
      chunk_(chunkLimit(XExtendedMaxRequestSize(display) ? XExtendedMaxRequestSize(display)
                                                         : XMaxRequestSize(display))) {}

// ---- Owner ----

void SelectionClipboard::offer(const ClipboardPicture& picture, Time time) {
    // Picture and text exclude each other: each offer empties the other one, and dataFor and
    // fetchText rely on that.
    text_.reset();
    picture_ = picture;
    own(time);
}

void SelectionClipboard::offerText(const std::string& text, Time time) {
    picture_.reset();
    text_ = text;
    own(time);
}

// Expects the new content to be in place already. Cached forms and the cached hasPicture answer
// belong to the previous content, so both are dropped before ownership is claimed.
void SelectionClipboard::own(Time time) {
    forms_.clear();
    cachedTurn_ = ~0u;
    XSetSelectionOwner(display_, atoms_.clipboard, window_, time);
    // XSetSelectionOwner reports no failure, and the server ignores a claim whose time is out of
    // date. Asking who owns the selection is how a refused claim is noticed; the content is then
    // dropped, so that nothing is served or pasted from a clipboard that is not ours.
    if (XGetSelectionOwner(display_, atoms_.clipboard) != window_) {
        picture_.reset();
        text_.reset();
        return;
    }
    // Serves as the TIMESTAMP answer and as the lower limit for request times in answer.
    ownedSince_ = time;
}

void SelectionClipboard::clear(Time time) {
    picture_.reset();
    text_.reset();
    forms_.clear();
    cachedTurn_ = ~0u;
    // Ownership is given up only while it is ours; otherwise the selection of another program
    // would be wiped.
    if (XGetSelectionOwner(display_, atoms_.clipboard) == window_)
        XSetSelectionOwner(display_, atoms_.clipboard, None, time);
}

// Must stay in step with dataFor: a form listed here but not produced there is refused when it is
// requested, and one produced there but not listed here stays unknown to requestors that ask for
// TARGETS first.
std::vector<Atom> SelectionClipboard::offeredTargets() const {
    if (text_)
        return {atoms_.targets,    atoms_.timestamp,     atoms_.multiple,
                atoms_.utf8String, atoms_.textPlainUtf8, atoms_.textPlain};
    std::vector<Atom> targets{atoms_.targets,       atoms_.timestamp, atoms_.multiple,
                              atoms_.gazmorPicture, atoms_.imageXWmf, atoms_.officeWmf};
    // SVG and PNG need a size in pixels, so they are offered only when one can be worked out for
    // this picture.
    if (picture_ && pixelSize(*picture_, screen_)) {
        targets.push_back(atoms_.imageSvg);
        targets.push_back(atoms_.imagePng);
    }
    return targets;
}

// Returns null when the form does not exist or could not be made. Text is copied on each call,
// while picture forms are rendered once and kept in forms_ until the content changes.
SelectionClipboard::Data SelectionClipboard::dataFor(Atom target) {
    if (text_ && (target == atoms_.utf8String || target == atoms_.textPlainUtf8 ||
                  target == atoms_.textPlain))
        return std::make_shared<const Bytes>(text_->begin(), text_->end());
    if (!picture_) return nullptr;
    if (auto it = forms_.find(target); it != forms_.end()) return it->second;
    Bytes bytes;
    if (target == atoms_.gazmorPicture) {
        bytes = privateForm(*picture_);
    } else if (target == atoms_.imageXWmf || target == atoms_.officeWmf) {
        bytes = wmfFile(*picture_, screen_.logPixelsX);
    } else if (target == atoms_.imagePng) {
        if (const auto size = pixelSize(*picture_, screen_)) bytes = renderPng(*picture_, *size);
    } else if (target == atoms_.imageSvg) {
        if (const auto size = pixelSize(*picture_, screen_))
            bytes = renderSvg(*picture_, *size, screen_);
    } else {
        return nullptr;
    }
    // An empty rendering is stored as null, so a form that failed once is refused from the cache
    // instead of being rendered again for each request.
    Data data = bytes.empty() ? nullptr : std::make_shared<const Bytes>(std::move(bytes));
    forms_[target] = data;
    return data;
}

// Protocol targets are answered directly, everything else through dataFor. Data up to chunk_ bytes
// is written at once; anything larger only starts here, and true then means that the transfer has
// begun, not that it is complete.
bool SelectionClipboard::convert(Window requestor, Atom target, Atom property) {
    if (target == atoms_.targets) {
        setAtoms(display_, requestor, property, XA_ATOM, offeredTargets());
        return true;
    }
    if (target == atoms_.timestamp) {
        const long time = static_cast<long>(ownedSince_);
        XChangeProperty(display_, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return true;
    }
    const Data data = dataFor(target);
    if (!data) return false;
    if (data->size() <= chunk_) {
        XChangeProperty(display_, requestor, property, target, 8, PropModeReplace, data->data(),
                        static_cast<int>(data->size()));
        return true;
    }
    // Watch the requestor delete each piece before the next one goes.
    XSelectInput(display_, requestor, PropertyChangeMask);
    // The INCR property carries just the total size. The requestor deletes it to ask for the first
    // piece, and that deletion is what brings continueSend into play, so the event mask has to be
    // selected before this write.
    const long size = static_cast<long>(data->size());
    XChangeProperty(display_, requestor, property, atoms_.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    sends_.push_back({requestor, property, target, ChunkedSend(data, chunk_), Clock::now()});
    return true;
}

// The property holds pairs of target and destination property. Each pair is converted on its own,
// and a failed one gets None in place of its property, so the requestor sees which forms are
// absent when the list is written back.
void SelectionClipboard::answerMultiple(const XSelectionRequestEvent& request) {
    const auto pairs = readProperty(display_, request.requestor, request.property, false);
    if (!pairs || pairs->format != 32) return;
    std::vector<Atom> result(pairs->items.begin(), pairs->items.end());
    // Stepping by two with i + 1 in range leaves a lone last atom alone: of five atoms, two pairs
    // are converted and the fifth goes back unchanged.
    for (size_t i = 0; i + 1 < result.size(); i += 2)
        if (!convert(request.requestor, result[i], result[i + 1])) result[i + 1] = None;
    setAtoms(display_, request.requestor, request.property, atoms_.atomPair, result);
}

// A reply is sent in every case, because the requestor waits for one. It starts as a refusal, with
// property None, and becomes a success only after the data or the INCR announcement has been
// written.
void SelectionClipboard::answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display_;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // Requests dated before we took the selection were meant for the previous owner. With
    // ownedSince_ at 5000, a request at 4990 is refused and one at 5010 is served; CurrentTime on
    // either side gives nothing to compare and passes.
    const bool current =
        request.time == CurrentTime || ownedSince_ == CurrentTime || request.time >= ownedSince_;
    if (request.selection == atoms_.clipboard && (picture_ || text_) && current) {
        // Old requestors name no property: the target then serves as one.
        const Atom property = request.property != None ? request.property : request.target;
        if (request.target == atoms_.multiple) {
            // MULTIPLE reads its list from the property, so without a property there is nothing to
            // convert and the refusal stands.
            if (request.property != None) {
                answerMultiple(request);
                reply.property = property;
            }
        } else if (convert(request.requestor, request.target, property)) {
            reply.property = property;
        }
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display_);
}

// Sends the next piece once the requestor has deleted the last one. Window and property together
// identify the transfer, since one MULTIPLE request can start several on the same window.
// Deletions that fit no transfer are ignored.
void SelectionClipboard::continueSend(const XPropertyEvent& event) {
    auto it = std::find_if(sends_.begin(), sends_.end(), [&](const Send& s) {
        return s.requestor == event.window && s.property == event.atom;
    });
    if (it == sends_.end()) return;
    const std::span<const uint8_t> piece = it->chunks.next();
    XChangeProperty(display_, it->requestor, it->property, it->type, 8, PropModeReplace,
                    piece.data(), static_cast<int>(piece.size()));
    it->lastActivity = Clock::now();
    if (it->chunks.done()) {
        // The window is copied first because erase invalidates the iterator. Property events stay
        // selected while another transfer to the same window still depends on them.
        const Window requestor = it->requestor;
        sends_.erase(it);
        if (std::none_of(sends_.begin(), sends_.end(),
                         [&](const Send& s) { return s.requestor == requestor; }))
            XSelectInput(display_, requestor, NoEventMask);
    }
    XFlush(display_);
}

bool SelectionClipboard::handle(const XEvent& event) {
    switch (event.type) {
        case SelectionRequest: answer(event.xselectionrequest); return true;
        case SelectionClear:
            if (event.xselectionclear.selection != atoms_.clipboard) return false;
            // Emptying and copying again gives the selection up and takes it
            // back, and the notice of giving it up comes after: still ours.
            if (XGetSelectionOwner(display_, atoms_.clipboard) == window_) return true;
            // Another program owns the selection now, so the content goes without touching the
            // ownership, unlike in clear.
            picture_.reset();
            text_.reset();
            forms_.clear();
            cachedTurn_ = ~0u;
            return true;
        case PropertyNotify:
            // Property changes on our own window belong to readIncrementally, which picks them
            // from the queue itself.
            if (event.xproperty.window == window_) return false;
            // Our own writes to a requestor's property also come back as events, with state
            // PropertyNewValue; they are consumed without sending anything.
            if (event.xproperty.state == PropertyDelete) continueSend(event.xproperty);
            return true;
        default: return false;
    }
}

// Each piece sent renews lastActivity, so a slow but active requestor keeps its transfer however
// long the whole takes. Once five seconds pass without progress, the entry is removed.
void SelectionClipboard::expire() {
    const auto now = Clock::now();
    for (auto it = sends_.begin(); it != sends_.end();) {
        if (now - it->lastActivity < kStalledSend) {
            ++it;
            continue;
        }
        const Window requestor = it->requestor;
        it = sends_.erase(it);
        if (std::none_of(sends_.begin(), sends_.end(),
                         [&](const Send& s) { return s.requestor == requestor; }))
            XSelectInput(display_, requestor, NoEventMask);
    }
}

// ---- Requestor ----

SelectionClipboard::Answer SelectionClipboard::request(Atom target, Time time,
                                                       milliseconds timeout) {
    // Clears leftovers of an earlier request, so that what is read later comes from this one.
    XDeleteProperty(display_, window_, atoms_.transferProperty);
    XConvertSelection(display_, atoms_.clipboard, target, atoms_.transferProperty, window_, time);
    const Clock::time_point deadline = Clock::now() + timeout;
    XEvent event;
    const bool answered = takeEvent(
        display_, event,
        [&](const XEvent& e) {
            // Comparing the target as well keeps a late reply to an earlier request, one that
            // already timed out, from being taken for this answer.
            return e.type == SelectionNotify && e.xselection.requestor == window_ &&
                   e.xselection.selection == atoms_.clipboard && e.xselection.target == target;
        },
        deadline);
    if (!answered) return {};
    if (event.xselection.property == None) return {true, std::nullopt};
    const auto property = readProperty(display_, window_, atoms_.transferProperty, true);
    if (!property) return {true, std::nullopt};
    if (property->type == atoms_.incr) return {true, readIncrementally(timeout)};
    // Format 32 items are flattened to four bytes each, lowest byte first: 0x00000123 becomes 23
    // 01 00 00. ownerTargets puts them together again in the same order.
    if (property->format == 32) {
        std::vector<uint8_t> bytes;
        for (unsigned long item : property->items)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(item >> shift));
        return {true, bytes};
    }
    return {true, property->bytes};
}

// Each piece may take `step`; a sender that stops is given up on.
std::optional<std::vector<uint8_t>> SelectionClipboard::readIncrementally(milliseconds step) {
    // Reading with the delete flag is also the signal for the owner to send the next piece. The
    // deadline is counted anew for each piece, so the limit applies to the gaps and not to the
    // whole transfer. On a timeout or failed read the partial data is discarded.
    std::vector<uint8_t> bytes;
    for (;;) {
        XEvent event;
        const bool arrived = takeEvent(
            display_, event,
            [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == window_ &&
                       e.xproperty.atom == atoms_.transferProperty &&
                       e.xproperty.state == PropertyNewValue;
            },
            Clock::now() + step);
        if (!arrived) return std::nullopt;
        const auto piece = readProperty(display_, window_, atoms_.transferProperty, true);
        if (!piece) return std::nullopt;
        // The notice of the INCR property itself may come first: it is
        // gone by now. The end is a piece that exists and is empty.
        if (piece->type == None) continue;
        if (piece->bytes.empty() && piece->items.empty()) return bytes;
        bytes.insert(bytes.end(), piece->bytes.begin(), piece->bytes.end());
    }
}

std::optional<std::vector<Atom>> SelectionClipboard::ownerTargets(Time time, milliseconds timeout) {
    const Answer answer = request(atoms_.targets, time, timeout);
    if (!answer.heard) return std::nullopt;
    std::vector<Atom> targets;
    // A refusal gives an empty list, which the fetch methods take as a reason to try each form,
    // whereas silence ends the fetch.
    if (!answer.bytes) return targets;
    const std::vector<uint8_t>& b = *answer.bytes;
    // Twelve bytes give three atoms; a remainder shorter than four bytes is ignored.
    for (size_t at = 0; at + 4 <= b.size(); at += 4)
        targets.push_back(static_cast<Atom>(b[at]) | static_cast<Atom>(b[at + 1]) << 8 |
                          static_cast<Atom>(b[at + 2]) << 16 | static_cast<Atom>(b[at + 3]) << 24);
    return targets;
}

// Can block for up to kTargetsTimeout, hence the cache: further calls with the same turn return
// the stored answer. The turn is recorded before the owner is asked, so an owner that stays silent
// counts as having no picture and is not asked again until the turn changes.
bool SelectionClipboard::hasPicture(Time time, unsigned turn) {
    if (turn == cachedTurn_) return cachedHas_;
    cachedTurn_ = turn;
    cachedHas_ = picture_.has_value();
    if (cachedHas_) return true;
    const Window owner = XGetSelectionOwner(display_, atoms_.clipboard);
    if (owner == None || owner == window_) return false;
    const std::vector<Atom> targets =
        ownerTargets(time, kTargetsTimeout).value_or(std::vector<Atom>{});
    cachedHas_ = std::any_of(targets.begin(), targets.end(), [&](Atom a) {
        return a == atoms_.gazmorPicture || a == atoms_.imageXWmf || a == atoms_.imageWmf ||
               a == atoms_.officeWmf;
    });
    return cachedHas_;
}

// Our own picture is returned without going through the server. The forms are then tried from the
// private one to the WMF variants, and a form that is refused or cannot be parsed leads on to the
// next.
std::optional<ClipboardPicture> SelectionClipboard::fetch(Time time) {
    if (picture_) return picture_;
    const Window owner = XGetSelectionOwner(display_, atoms_.clipboard);
    // Asking ourselves would only run into the timeout: request waits for the reply alone, and our
    // own SelectionRequest would sit in the queue unanswered.
    if (owner == None || owner == window_) return std::nullopt;
    // An owner that does not answer at all is not asked again.
    const auto offered = ownerTargets(time, kFetchTimeout);
    if (!offered) return std::nullopt;
    for (Atom target : {atoms_.gazmorPicture, atoms_.imageXWmf, atoms_.officeWmf, atoms_.imageWmf}) {
        // An owner without TARGETS is asked for each form in turn.
        if (!offered->empty() &&
            std::find(offered->begin(), offered->end(), target) == offered->end())
            continue;
        const Answer answer = request(target, time, kFetchTimeout);
        if (!answer.heard) return std::nullopt;
        if (!answer.bytes) continue;
        auto picture = target == atoms_.gazmorPicture ? fromPrivateForm(*answer.bytes)
                                                      : fromWmfFile(*answer.bytes);
        if (picture) return picture;
    }
    return std::nullopt;
}

// Follows the same steps as fetch, but accepts the first form that delivers bytes, since the text
// is not parsed. While we hold a picture there is no text to find.
std::optional<std::string> SelectionClipboard::fetchText(Time time) {
    if (text_) return text_;
    if (picture_) return std::nullopt;
    const Window owner = XGetSelectionOwner(display_, atoms_.clipboard);
    if (owner == None || owner == window_) return std::nullopt;
    const auto offered = ownerTargets(time, kFetchTimeout);
    if (!offered) return std::nullopt;
    for (Atom target : {atoms_.utf8String, atoms_.textPlainUtf8, atoms_.textPlain}) {
        if (!offered->empty() &&
            std::find(offered->begin(), offered->end(), target) == offered->end())
            continue;
        const Answer answer = request(target, time, kFetchTimeout);
        if (!answer.heard) return std::nullopt;
        if (answer.bytes) return std::string(answer.bytes->begin(), answer.bytes->end());
    }
    return std::nullopt;
}

// ---- Clipboard manager ----

void SelectionClipboard::handOver(Time time) {
    if ((!picture_ && !text_) || XGetSelectionOwner(display_, atoms_.clipboard) != window_) return;
    if (XGetSelectionOwner(display_, atoms_.clipboardManager) == None) return;
    std::vector<Atom> save;
    // The dataFor check removes TARGETS, TIMESTAMP and MULTIPLE, which have no data of their own,
    // along with forms that fail to render. It also fills forms_ before the deadline starts, so
    // rendering pictures does not use up the waiting time.
    for (Atom target : offeredTargets())
        if (dataFor(target)) save.push_back(target);
    setAtoms(display_, window_, atoms_.transferProperty, XA_ATOM, save);
    XConvertSelection(display_, atoms_.clipboardManager, atoms_.saveTargets,
                      atoms_.transferProperty, window_, time);
    const Clock::time_point deadline = Clock::now() + kHandOverTimeout;
    XEvent event;
    bool saved = false;
    // While waiting, the manager's requests have to be answered here, since it fetches the forms
    // through ordinary SelectionRequest events. Only clipboard events are taken; others stay
    // queued.
    while (takeEvent(
        display_, event,
        [&](const XEvent& e) {
            return e.type == SelectionRequest || e.type == SelectionClear ||
                   (e.type == PropertyNotify && e.xproperty.window != window_) ||
                   (e.type == SelectionNotify && e.xselection.requestor == window_ &&
                    e.xselection.target == atoms_.saveTargets);
        },
        deadline)) {
        // The manager answers once it asked for everything; pieces of
        // large forms may still be on their way.
        if (event.type == SelectionNotify)
            saved = true;
        else
            handle(event);
        // Checked after each event because the last piece may leave after the manager's reply. A
        // refusal also arrives as SelectionNotify and ends the wait in the same way.
        if (saved && sends_.empty()) return;
    }
}

}  // namespace display::x11
