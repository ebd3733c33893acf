/*
 * Fills the struct's members from two parallel tables, one of atom names and one of member
 * pointers, through a single request to the X server. Afterwards the members are plain numbers, so
 * event code can compare them with the atoms in X events without asking the server again.
 */
#include "display/x11/atoms.h"

namespace display::x11 {

// Names and members are paired by position alone, so a new atom goes into both tables at the same
// place: index 21, for instance, joins "CLIPBOARD" to clipboard. The static_assert compares only
// the lengths, not the order.
Atoms::Atoms(Display* display) {
    // clang-format off
    const char* names[] = {
        "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TRANSIENT_FOR", "WM_NAME",
        "_NET_WM_NAME", "_NET_WM_ICON", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
        "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "_MOTIF_WM_HINTS",
        "UTF8_STRING", "CARDINAL", "ATOM", "INTEGER",
        "CLIPBOARD", "TARGETS", "TIMESTAMP", "MULTIPLE", "ATOM_PAIR", "INCR",
        "CLIPBOARD_MANAGER", "SAVE_TARGETS",
        "application/x-gazmor-metafile-picture", "image/x-wmf", "image/wmf", "image/svg+xml",
        "image/png", "application/x-openoffice-wmf;windows_formatname=\"Image WMF\"",
        "GAZMOR_SELECTION",
        "text/plain", "text/plain;charset=utf-8",
        "_NET_WM_STATE", "_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_ALLOWED_ACTIONS",
    };
    // clang-format on
    // clang-format off
    Atom* fields[] = {
        &wmProtocols, &wmDeleteWindow, &wmTransientFor, &wmName,
        &netWmName, &netWmIcon, &netWmPid, &netWmWindowType,
        &netWmWindowTypeNormal, &netWmWindowTypeDialog,
        &netWmWindowTypePopupMenu, &netFrameExtents, &netRequestFrameExtents,
        &netSupported, &netSupportingWmCheck, &netActiveWindow, &motifWmHints,
        &utf8String, &cardinal, &atom, &integer,
        &clipboard, &targets, &timestamp, &multiple, &atomPair, &incr,
        &clipboardManager, &saveTargets,
        &gazmorPicture, &imageXWmf, &imageWmf, &imageSvg,
        &imagePng, &officeWmf, &transferProperty,
        &textPlain, &textPlainUtf8,
        &netWmState, &netWmStateModal, &netWmStateSkipTaskbar,
        &netWmAllowedActions,
    };
    // clang-format on
    static_assert(sizeof(names) / sizeof(names[0]) == sizeof(fields) / sizeof(fields[0]));
    constexpr int count = sizeof(names) / sizeof(names[0]);
    Atom values[count];
    // One call interns the whole table instead of paying a round trip per name. Passing False for
    // only_if_exists makes the server create names it does not know yet.
    XInternAtoms(display, const_cast<char**>(names), count, False, values);
    for (int i = 0; i < count; ++i) *fields[i] = values[i];
}

}  // namespace display::x11
