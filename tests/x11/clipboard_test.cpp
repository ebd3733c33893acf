// The CLIPBOARD selection between real X clients on a private display (run
// by with_display.sh): large pictures both ways by INCR, text, MULTIPLE, an owner
// that never answers, and the hand-over to a clipboard manager.
// GoogleTest first: X.h defines None, which gtest uses as a name.
#include <gtest/gtest.h>

#include "display/x11/clipboard.h"

#include <X11/Xatom.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "display/x11/x_errors.h"
#include "gdi/metafile.h"
#include "win16.h"

namespace display::x11 {
namespace {

// Each client below has its own connection, some on their own thread.
const bool threadsReady = XInitThreads() != 0;

// A picture whose metafile is far larger than one property write.
ClipboardPicture bigPicture() {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 1000, 1000);
    // The number of records is what matters: a LineTo record takes 10 bytes in the standard
    // metafile format, so 60000 of them make about 600,000 bytes. The points stay inside the 1000
    // by 1000 extent; i = 1234 gives (234, 638).
    for (int i = 0; i < 60000; ++i) LineTo(dc, i % 1000, (i * 7) % 1000);
    const HMETAFILE mf = CloseMetaFile(dc);
    ClipboardPicture p{MM_ANISOTROPIC, 19500, 14100, *gdi::metafileBytes(mf)};
    DeleteMetaFile(mf);
    return p;
}

// One X client: a connection, its atoms and a window, as the backend has.
struct Client {
    // Null when no display can be reached; the constructor then leaves the other members empty,
    // and a test has to check this one before it uses them.
    Display* display = XOpenDisplay(nullptr);
    std::unique_ptr<Atoms> atoms;
    Window window = None;
    std::unique_ptr<SelectionClipboard> clipboard;

    Client() {
        if (!display) return;
        installErrorHandlers(display);
        atoms = std::make_unique<Atoms>(display);
        XSetWindowAttributes a{};
        // INCR moves forward on PropertyNotify events, so the window must select property changes
        // to receive a large picture.
        a.event_mask = PropertyChangeMask;
        // The window is never mapped. It serves only as an address for selections and properties,
        // for which InputOnly is enough.
        window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                               InputOnly, CopyFromParent, CWEventMask, &a);
        clipboard =
            std::make_unique<SelectionClipboard>(display, *atoms, window, gdi::DeviceMetrics{});
    }
    ~Client() {
        // The clipboard was made with this connection and window, so it goes before the connection
        // is closed.
        clipboard.reset();
        if (display) XCloseDisplay(display);
    }
};

// Runs a client's event loop on a thread of its own until destroyed.
class Serving {
public:
    // The thread starts while the members are being initialised, so `stop_` has to stay declared
    // before `thread_`. Tests create this object after their calls on the owner's clipboard, which
    // leaves the client to this thread from then on.
    explicit Serving(Client& client)
        : thread_([this, &client] {
              while (!stop_) {
                  // Takes all waiting events before it sleeps. XNextEvent is called only when one
                  // is pending, because it would otherwise block and the loop would not notice
                  // `stop_`.
                  while (XPending(client.display)) {
                      XEvent e;
                      XNextEvent(client.display, &e);
                      client.clipboard->handle(e);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~Serving() {
        stop_ = true;
        // After the join nothing on the thread touches the client any more, so the fixture can
        // destroy it.
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        // XInitThreads has to run before other Xlib calls, hence the namespace-level constant. A
        // failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(threadsReady);
        ASSERT_NE(owner.display, nullptr) << "no display: run through with_display.sh";
    }
    // Two separate connections, so that requests and data pass through the X server as between two
    // programs.
    Client owner, requestor;
};

TEST_F(Clipboard, LargePictureTravelsByIncrUnchanged) {
    const ClipboardPicture picture = bigPicture();
    // Makes sure the picture is big enough for the test to mean anything: one below the threshold
    // would not need INCR.
    ASSERT_GT(picture.metafile.size(), 2 * kIncrThreshold);
    owner.clipboard->offer(picture, CurrentTime);
    Serving serving(owner);
    EXPECT_TRUE(requestor.clipboard->hasPicture(CurrentTime, 1));
    const auto fetched = requestor.clipboard->fetch(CurrentTime);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->mm, picture.mm);
    EXPECT_EQ(fetched->xExt, picture.xExt);
    EXPECT_EQ(fetched->yExt, picture.yExt);
    EXPECT_EQ(fetched->metafile, picture.metafile);
}

// Copy empties the clipboard, which gives the selection up, then offers the
// new picture; the notice that it was given up arrives after that.
TEST_F(Clipboard, ACopyOverOurOwnPictureKeepsServing) {
    const ClipboardPicture first = bigPicture();
    ClipboardPicture second = first;
    // Only the width differs, so a fetch that still returned the first picture would fail the
    // comparison.
    second.xExt = 101600;
    owner.clipboard->offer(first, CurrentTime);
    owner.clipboard->clear(CurrentTime);
    owner.clipboard->offer(second, CurrentTime);
    // Started only after all three calls, so the notice of the lost selection is still queued when
    // the second offer is made, and is handled after it.
    Serving serving(owner);
    // The second turn checks that the offer outlives a completed transfer.
    for (int turn = 1; turn <= 2; ++turn) {
        EXPECT_TRUE(requestor.clipboard->hasPicture(CurrentTime, turn));
        const auto fetched = requestor.clipboard->fetch(CurrentTime);
        ASSERT_TRUE(fetched) << "turn " << turn;
        EXPECT_EQ(*fetched, second);
    }
}

TEST_F(Clipboard, TextTravelsAsUtf8AndReplacesThePicture) {
    owner.clipboard->offer(bigPicture(), CurrentTime);
    // Nine characters but ten bytes, with the two-byte one last, so a length counted in characters
    // would cut it off.
    const std::string text = "-180.00 \xc3\xa9";  // with a two-byte character
    owner.clipboard->offerText(text, CurrentTime);
    Serving serving(owner);
    EXPECT_EQ(requestor.clipboard->fetchText(CurrentTime), std::optional<std::string>(text));
    EXPECT_FALSE(requestor.clipboard->hasPicture(CurrentTime, 1))
        << "the text replaced the picture";
    EXPECT_FALSE(requestor.clipboard->fetch(CurrentTime));
}

TEST_F(Clipboard, MultipleConvertsEachPairAndRefusesUnknownTargets) {
    owner.clipboard->offer(bigPicture(), CurrentTime);
    Serving serving(owner);
    Display* d = requestor.display;
    const Atoms& a = *requestor.atoms;
    const Atom p1 = XInternAtom(d, "P1", False), p2 = XInternAtom(d, "P2", False);
    // Two pairs of target and property: TARGETS into P1, and a target the owner cannot know into
    // P2. Xlib takes items of format 32 as longs, even where a long has 64 bits.
    const long pairs[] = {static_cast<long>(a.targets), static_cast<long>(p1),
                          static_cast<long>(XInternAtom(d, "text/x-nothing", False)),
                          static_cast<long>(p2)};
    XChangeProperty(d, requestor.window, a.transferProperty, a.atomPair, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs), 4);
    XConvertSelection(d, a.clipboard, a.multiple, a.transferProperty, requestor.window, CurrentTime);
    XEvent e;
    ASSERT_TRUE(takeEvent(
        d, e, [](const XEvent& x) { return x.type == SelectionNotify; },
        Clock::now() + std::chrono::seconds(5)));
    // A property of None would mean that the whole request was refused; a single refused pair must
    // not cause that.
    ASSERT_EQ(e.xselection.property, a.transferProperty);

    // Reads up to 1024 items of 32 bits and leaves the property in place. A property that does not
    // exist gives no data and so an empty list, which the size check then catches.
    auto read = [&](Atom property, Atom& type) {
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::vector<unsigned long> items;
        XGetWindowProperty(d, requestor.window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data);
        if (data && format == 32)
            items.assign(reinterpret_cast<unsigned long*>(data),
                         reinterpret_cast<unsigned long*>(data) + count);
        if (data) XFree(data);
        return items;
    };
    Atom type;
    const auto result = read(a.transferProperty, type);
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result[1], p1);
    // The owner reports a failed pair by writing None over its property, so the list comes back as
    // TARGETS, P1, the unknown target, None.
    EXPECT_EQ(result[3], static_cast<unsigned long>(None)) << "unknown target not refused";
    // The pair that succeeded must have left its answer in P1: a list of atoms that names the
    // picture format.
    const auto targets = read(p1, type);
    EXPECT_EQ(type, XA_ATOM);
    EXPECT_NE(std::find(targets.begin(), targets.end(), a.gazmorPicture), targets.end());
}

// No Serving here: the test passes the owner its events by hand, so that it can stop the transfer
// at a chosen point.
TEST_F(Clipboard, ARequestorThatStopsReadingIsDroppedLater) {
    owner.clipboard->offer(bigPicture(), CurrentTime);
    Display* d = requestor.display;
    const Atoms& a = *requestor.atoms;
    const auto soon = [] { return Clock::now() + std::chrono::seconds(5); };
    XConvertSelection(d, a.clipboard, a.gazmorPicture, a.transferProperty, requestor.window,
                      CurrentTime);
    // The wait that follows is on the owner's connection, so nothing else would send this request
    // out of the requestor's buffer.
    XFlush(d);
    XEvent e;
    ASSERT_TRUE(takeEvent(
        owner.display, e, [](const XEvent& x) { return x.type == SelectionRequest; }, soon()));
    owner.clipboard->handle(e);
    ASSERT_TRUE(owner.clipboard->transferring());

    // The requestor takes the INCR notice, asks for the first piece, and
    // then reads no more.
    ASSERT_TRUE(takeEvent(
        d, e, [](const XEvent& x) { return x.type == SelectionNotify; }, soon()));
    // In INCR, deleting the property tells the owner that the requestor is ready for the next
    // piece.
    XDeleteProperty(d, requestor.window, a.transferProperty);
    XFlush(d);
    ASSERT_TRUE(takeEvent(
        owner.display, e,
        [&](const XEvent& x) {
            return x.type == PropertyNotify && x.xproperty.window == requestor.window;
        },
        soon()));
    owner.clipboard->handle(e);
    owner.clipboard->expire();
    EXPECT_TRUE(owner.clipboard->transferring()) << "dropped while the requestor is still in time";
    // Nothing is read during these 5.2 seconds, so the second expire must drop the transfer that
    // the first one kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(5200));
    owner.clipboard->expire();
    EXPECT_FALSE(owner.clipboard->transferring());
}

TEST_F(Clipboard, AnOwnerThatNeverAnswersCostsAtMostTheDeadline) {
    // Takes the clipboard, then reads no events ever.
    Display* silent = XOpenDisplay(nullptr);
    ASSERT_NE(silent, nullptr);
    const Window w = XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(silent, XInternAtom(silent, "CLIPBOARD", False), w, CurrentTime);
    // The server must have made this client the owner before the requestor asks on another
    // connection; otherwise the request could find no owner and be refused at once, with no wait
    // to measure.
    XSync(silent, False);

    const auto start = Clock::now();
    EXPECT_FALSE(requestor.clipboard->hasPicture(CurrentTime, 1));
    EXPECT_FALSE(requestor.clipboard->fetch(CurrentTime));
    // Generous: a hang would be endless; the deadlines are 0.3 s and 2 s.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
    XCloseDisplay(silent);
}

TEST_F(Clipboard, AClipboardManagerKeepsThePictureAfterTheOwnerLeaves) {
    const ClipboardPicture picture = bigPicture();
    Client manager;
    ASSERT_NE(manager.display, nullptr);
    const Atoms& m = *manager.atoms;
    XSetSelectionOwner(manager.display, m.clipboardManager, manager.window, CurrentTime);
    // The manager must be in place before the hand-over looks for one, and the two use different
    // connections.
    XSync(manager.display, False);

    // The manager: on SAVE_TARGETS it takes the clipboard's picture, then
    // answers the request.
    std::optional<ClipboardPicture> kept;
    // A thread of its own, because handOver runs on the test's thread. The owner has no Serving,
    // so its picture can only be served from within handOver while the manager fetches it.
    std::thread managing([&] {
        XEvent e;
        // If no request comes within 10 seconds, `kept` stays empty and the test fails on it after
        // the join.
        if (!takeEvent(
                manager.display, e,
                [&](const XEvent& x) {
                    return x.type == SelectionRequest && x.xselectionrequest.target == m.saveTargets;
                },
                Clock::now() + std::chrono::seconds(10)))
            return;
        // Fetched before the reply, since the reply tells the owner that its picture is saved and
        // that it may leave.
        kept = manager.clipboard->fetch(CurrentTime);
        // Repeats the request's own fields, by which the owner can match the answer; the property
        // handed back unchanged means success.
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = e.xselectionrequest.requestor;
        reply.selection = e.xselectionrequest.selection;
        reply.target = e.xselectionrequest.target;
        reply.property = e.xselectionrequest.property;
        reply.time = e.xselectionrequest.time;
        // With an empty event mask the event goes to the client that created the requestor window,
        // here the owner.
        XSendEvent(manager.display, reply.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
        // The thread makes no further Xlib call, so without this the reply could stay in the
        // buffer.
        XFlush(manager.display);
    });
    owner.clipboard->offer(picture, CurrentTime);
    owner.clipboard->handOver(CurrentTime);
    // `kept` is written on the other thread and may be read only after the join.
    managing.join();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->metafile, picture.metafile);
    EXPECT_EQ(kept->mm, picture.mm);
    EXPECT_EQ(kept->xExt, picture.xExt);
    EXPECT_EQ(kept->yExt, picture.yExt);
}

}  // namespace
}  // namespace display::x11
