// The X CLIPBOARD selection carrying the metafile picture. As owner it
// serves TARGETS, TIMESTAMP, MULTIPLE, the private form, a WMF file, SVG
// and PNG, large data by INCR; as requestor it takes another program's
// picture with a deadline; at exit it hands the picture to a clipboard
// manager when one runs.
#pragma once
#include "display/x11/layer_events.h"

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/x11/atoms.h"
#include "display/x11/event_wait.h"
#include "display/x11/selection_chunks.h"
#include "gdi/surface.h"

namespace display::x11 {

class SelectionClipboard {
public:
    // `window` is an unmapped window of ours that owns the selection and
    // receives what we ask for; it outlives every top-level window.
    SelectionClipboard(Display* display, const Atoms& atoms, Window window,
                       gdi::DeviceMetrics screen);

    void offer(const ClipboardPicture& picture, Time time);
    void clear(Time time);
    // `turn` changes whenever the program takes new input: the answer is
    // asked of the owner once per turn.
    bool hasPicture(Time time, unsigned turn);
    std::optional<ClipboardPicture> fetch(Time time);
    // Text as UTF8_STRING, text/plain;charset=utf-8 and text/plain.
    void offerText(const std::string& text, Time time);
    std::optional<std::string> fetchText(Time time);

    // SelectionRequest, SelectionClear and PropertyNotify on requestors'
    // windows; false for events that are not the clipboard's.
    bool handle(const XEvent& event);
    // Drops transfers whose requestor stopped reading.
    void expire();
    bool transferring() const { return !sends_.empty(); }

    // Before the program ends: lets a clipboard manager take copies of every
    // form, so the picture stays on the clipboard after we are gone.
    void handOver(Time time);

private:
    using Data = std::shared_ptr<const std::vector<uint8_t>>;
    struct Send {
        Window requestor;
        Atom property;
        Atom type;
        ChunkedSend chunks;
        Clock::time_point lastActivity;
    };

    std::vector<Atom> offeredTargets() const;
    Data dataFor(Atom target);
    // Puts `target` on `property` of `requestor`; false when we have no such form.
    bool convert(Window requestor, Atom target, Atom property);
    void answer(const XSelectionRequestEvent& request);
    void answerMultiple(const XSelectionRequestEvent& request);
    void continueSend(const XPropertyEvent& event);

    // What the owner said to a request: nothing by the deadline (heard
    // false), a refusal (no bytes) or the data.
    struct Answer {
        bool heard = false;
        std::optional<std::vector<uint8_t>> bytes;
    };
    Answer request(Atom target, Time time, std::chrono::milliseconds timeout);
    std::optional<std::vector<uint8_t>> readIncrementally(std::chrono::milliseconds step);
    // nullopt when the owner does not answer; empty when it refuses.
    std::optional<std::vector<Atom>> ownerTargets(Time time, std::chrono::milliseconds timeout);

    Display* display_;
    const Atoms& atoms_;
    Window window_;
    gdi::DeviceMetrics screen_;
    size_t chunk_;

    void own(Time time);

    std::optional<ClipboardPicture> picture_;  // what we serve while we own the selection
    std::optional<std::string> text_;          // or this
    Time ownedSince_ = CurrentTime;
    std::map<Atom, Data> forms_;  // rendered on first request
    std::vector<Send> sends_;

    unsigned cachedTurn_ = ~0u;
    bool cachedHas_ = false;
};

}  // namespace display::x11
