// The headless display: stacking, where pointer and key events go, the
// virtual clock, and the end of input.
#include "display/headless/headless.h"

#include <gtest/gtest.h>

namespace display {
namespace {

using T = Event::Type;

// The rectangle becomes `inside`, the area without any frame, in screen coordinates; the routing
// and frame checks below rely on that. Windows are framed unless `popup` is passed.
WindowDesc window(int x, int y, int w, int h, bool popup = false) {
    WindowDesc d;
    d.inside = {x, y, w, h};
    d.popup = popup;
    return d;
}

TEST(Headless, PointerEventsGoToTheTopmostWindowOrTheGrabAsTheyAreTaken) {
    HeadlessBackend b;
    const NativeWindow low = b.create(window(0, 0, 200, 200));
    const NativeWindow menu = b.create(window(50, 50, 50, 50, true));
    const NativeWindow high = b.create(window(40, 40, 100, 100));
    for (NativeWindow w : {low, menu, high}) b.show(w, true);
    // The point lies in all three windows, so only stacking decides. `menu` wins although `high`
    // was created and shown after it.
    EXPECT_EQ(b.windowAt(60, 60), menu) << "a popup stays above later windows";
    // `menu` ends at 100 on both axes while `high` reaches 140, so the popup no longer covers this
    // point.
    EXPECT_EQ(b.windowAt(120, 120), high);
    EXPECT_EQ(b.windowAt(10, 10), low);
    EXPECT_EQ(b.windowAt(500, 500), 0u);
    EXPECT_EQ(b.stacking(), (std::vector<NativeWindow>{low, high, menu}));

    b.pointer(T::ButtonDown, 10, 10, 1, kShift);
    b.pointer(T::Motion, 500, 500, 0, 0);  // over nothing: dropped
    auto down = b.nextEvent(false);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->window, low);
    EXPECT_EQ(down->modifiers, kShift);
    // This call has to come before the grab. It takes the motion at 500, 500 while no window can
    // receive it; with the grab already set, that motion could go to `high` instead.
    EXPECT_FALSE(b.nextEvent(false));
    b.pointer(T::Motion, 520, 530, 0, 0);
    // The motion is already queued here, yet the grab still decides its target, because the window
    // is chosen when the event is taken.
    b.grabPointer(high);
    auto move = b.nextEvent(false);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->window, high);
    // Positions are relative to the window's inside origin and are not clamped: 480 is well
    // outside the 100-pixel width.
    EXPECT_EQ(move->x, 520 - 40);
    EXPECT_EQ(move->y, 530 - 40);
    EXPECT_FALSE(b.nextEvent(false));
}

TEST(Headless, KeysGoToTheFocusedWindowElseTheTopmostOne) {
    HeadlessBackend b;
    const NativeWindow a = b.create(window(0, 0, 10, 10));
    const NativeWindow c = b.create(window(0, 0, 10, 10));
    b.show(a, true);
    b.show(c, true);
    b.key(true, 'A', "a", 0);
    EXPECT_EQ(b.nextEvent(false)->window, c);
    b.focus(a);
    b.key(true, 'A', "a", 0);
    const auto e = b.nextEvent(false);
    EXPECT_EQ(e->window, a);
    EXPECT_EQ(e->text, "a");
    b.destroy(a);
    EXPECT_EQ(b.focused(), c) << "focus falls to the topmost remaining window";
}

TEST(Headless, TheProviderRunsWhenTheQueueIsEmptyAndItsEndIsFinal) {
    HeadlessBackend b;
    const NativeWindow w = b.create(window(0, 0, 100, 100));
    b.show(w, true);
    int calls = 0;
    b.setInputProvider([&] {
        ++calls;
        // Returning true without queuing anything makes the waiting call ask again, so the first
        // `nextEvent(true)` runs the provider twice.
        if (calls == 1) return true;  // inspected only
        if (calls == 2) {
            b.pointer(T::ButtonDown, 5, 5, 1, 0);
            b.pointer(T::ButtonUp, 5, 5, 1, 0);
            return true;
        }
        return false;
    });
    EXPECT_FALSE(b.nextEvent(false)) << "without waiting the provider is not asked";
    const auto first = b.nextEvent(true);
    // The button release is already queued, so this call returns it without asking the provider,
    // and `calls` stays at 2.
    const auto second = b.nextEvent(true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(second->timeMs - first->timeMs, 10u) << "one provider call: close together";
    // Both provider calls came before the first event, so their two pauses together must reach
    // 2000 ms.
    EXPECT_GE(first->timeMs, 2000u) << "each provider call is a pause";
    EXPECT_FALSE(b.nextEvent(true));
    EXPECT_TRUE(b.inputEnded());
    EXPECT_FALSE(b.nextEvent(true));
    // The third call returned false and ended the input; the second wait after that must not ask
    // again.
    EXPECT_EQ(calls, 3);
}

TEST(Headless, WindowManagerActionsQueueConfigureAndClose) {
    HeadlessBackend b;
    const NativeWindow w = b.create(window(100, 100, 300, 200));
    b.userResize(w, 400, 250);
    auto e = b.nextEvent(false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, T::Configure);
    EXPECT_EQ(e->area.width, 400);
    EXPECT_EQ(e->area.x, 100);
    b.userMove(w, 10, 20);
    e = b.nextEvent(false);
    // `userMove` places the frame's corner, so the inside area starts further in by the left and
    // top frame widths.
    EXPECT_EQ(e->area.x, 10 + HeadlessBackend::kFrame.left);
    EXPECT_EQ(e->area.y, 20 + HeadlessBackend::kFrame.top);
    EXPECT_EQ(b.inside(w).height, 250);
    b.requestClose(w);
    EXPECT_EQ(b.nextEvent(false)->type, T::Close);
    const NativeWindow popup = b.create(window(0, 0, 5, 5, true));
    EXPECT_EQ(b.frameExtents(popup).top, 0);
    EXPECT_EQ(b.frameExtents(w).top, HeadlessBackend::kFrame.top);
}

TEST(Headless, EscapeComesFromTheProviderOrTheQueue) {
    HeadlessBackend b;
    const NativeWindow w = b.create(window(0, 0, 10, 10));
    b.show(w, true);
    b.key(true, 'A', "a", 0);
    b.key(true, 0x1B, "\x1b", 0);
    b.key(false, 0x1B, "", 0);
    EXPECT_TRUE(b.escapePressed());
    EXPECT_FALSE(b.escapePressed());
    EXPECT_EQ(b.nextEvent(false)->vk, 'A') << "other input stays queued";
    // Nothing follows the A, so the release of Escape has left the queue along with its press.
    EXPECT_FALSE(b.nextEvent(false));
    b.setEscapeProvider([] { return true; });
    EXPECT_TRUE(b.escapePressed());
}

TEST(Headless, ClipboardKeepsOffersAndForeignPictures) {
    HeadlessBackend b;
    EXPECT_FALSE(b.clipboardHasPicture());
    ClipboardPicture ours;
    ours.mm = 1;
    ours.xExt = 2;
    ours.yExt = 3;
    // Two bytes are too short for a metafile, so the clipboard must return them unchecked.
    ours.metafile = {9, 9};
    b.clipboardOffer(ours);
    EXPECT_TRUE(b.clipboardHasPicture());
    EXPECT_EQ(b.clipboardFetch()->metafile, (std::vector<uint8_t>{9, 9}));
    ClipboardPicture theirs;
    theirs.mm = 8;
    theirs.metafile = {7};
    b.clipboardSetForeign(theirs);
    EXPECT_EQ(b.clipboardContent()->metafile, (std::vector<uint8_t>{7}));
    b.clipboardClear();
    EXPECT_FALSE(b.clipboardHasPicture());
}

}  // namespace
}  // namespace display
