// The X atoms the backend speaks, interned once per connection.
#pragma once
#include <X11/Xlib.h>

namespace display::x11 {

struct Atoms {
    explicit Atoms(Display* display);

    Atom wmProtocols, wmDeleteWindow, wmTransientFor, wmName;
    Atom netWmName, netWmIcon, netWmPid, netWmWindowType, netWmWindowTypeNormal,
        netWmWindowTypeDialog, netWmWindowTypePopupMenu, netFrameExtents, netRequestFrameExtents,
        netSupported, netSupportingWmCheck, netActiveWindow, motifWmHints;
    Atom utf8String, cardinal, atom, integer;
    Atom clipboard, targets, timestamp, multiple, atomPair, incr, clipboardManager, saveTargets;
    Atom gazmorPicture, imageXWmf, imageWmf, imageSvg, imagePng;
    // The metafile flavour the office suite looks for before any image.
    Atom officeWmf;
    Atom transferProperty;  // where selections are delivered to us
    Atom textPlain, textPlainUtf8;
    Atom netWmState, netWmStateModal, netWmStateSkipTaskbar, netWmAllowedActions;
};

}  // namespace display::x11
