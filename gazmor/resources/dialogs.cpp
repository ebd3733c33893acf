// The dialog templates, in the shape of a resource script: dialog units,
// controls in tab order.
#include "resources/dialogs.h"

#include <array>

#include "owl/file_dialog.h"
#include "resources/control_ids.h"
#include "user/controls.h"
#include "win16.h"

#ifndef GAZMOR_VERSION
// Has to be a string literal, quotes included, because the About text pastes it between "Version "
// and ". Map data" by literal concatenation; a bare number from the build would not compile there.
#define GAZMOR_VERSION "unknown"
#endif

namespace {

using Item = user::DialogItemTemplate;

// WS_TABSTOP lets Tab stop at a control. WS_GROUP opens a group that runs, in template order, up
// to the next control with WS_GROUP; arrow keys and automatic radio buttons work within it.
constexpr DWORD kTab = WS_TABSTOP, kGroup = WS_GROUP;
// Leaves out WS_VISIBLE, which the About box and PrintStop add for themselves; a modeless dialog
// built with this style alone stays hidden until it is shown explicitly.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Enter presses the default button, so a template should hold one at most. PrintStop spells its
// Cancel out by hand because that button needs kGroup as well.
constexpr Item defButton(const char* text, WORD id, int16_t x, int16_t y, int16_t w, int16_t h) {
    return {text, id, "Button", BS_DEFPUSHBUTTON | kTab, x, y, w, h};
}
constexpr Item button(const char* text, WORD id, int16_t x, int16_t y, int16_t w, int16_t h) {
    return {text, id, "Button", BS_PUSHBUTTON | kTab, x, y, w, h};
}
// Selecting an automatic radio button clears the others in its group, so what separates two sets
// is the kGroup of a neighbouring control. In the options the projections start after a frame with
// kGroup and end at the "Latitude, deg" label; the satellite box's frame must stay without it.
constexpr Item radio(const char* text, WORD id, int16_t x, int16_t y, int16_t w, int16_t h) {
    return {text, id, "Button", BS_AUTORADIOBUTTON | kTab, x, y, w, h};
}
constexpr Item check(const char* text, WORD id, int16_t x, int16_t y, int16_t w, int16_t h) {
    return {text, id, "Button", BS_AUTOCHECKBOX | kTab, x, y, w, h};
}
// ES_AUTOHSCROLL lets the text grow past the visible width; without it typing stops at the right
// edge, which matters for boxes as narrow as 13 units. The text starts empty.
constexpr Item edit(WORD id, int16_t x, int16_t y, int16_t w, int16_t h) {
    return {"", id, "Edit", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | kTab, x, y, w, h};
}
// Every label starts a control group.
constexpr Item label(const char* text, int16_t x, int16_t y, int16_t w, int16_t h,
                     DWORD align = SS_LEFT, WORD id = 0xFFFF) {
    // The kGroup also ends the group before it. In PrintFit the second label thus opens the group
    // of the four buttons. The default id 0xFFFF is shared by many statics, so a label whose text
    // is set at run time needs an id of its own, as IDD_FITSIZES has.
    return {text, id, "Static", align | kGroup, x, y, w, h};
}
// Pass kGroup where the frame should start a new group; with the default 0 it can stand between
// the members of a group without splitting it.
constexpr Item frame(int16_t x, int16_t y, int16_t w, int16_t h, DWORD group = 0) {
    return {"", 0xFFFF, "Static", SS_BLACKFRAME | group, x, y, w, h};
}

// "Choose Options": the projections in one radio group, the flat ones in a
// column above the satellite's box; the read-out and Keep proportions at
// the right, above the buttons.
// clang-format off
constexpr Item options[] = {
    defButton("OK", IDOK, 130, 122, 45, 14),
    button("Draw Map", IDC_DRAWMAP, 130, 138, 45, 14),
    button("Cancel", IDCANCEL, 130, 154, 45, 14),
    button("Help", IDC_OPTHELP, 130, 170, 45, 14),
    frame(7, 5, 105, 180, kGroup),
    radio("Equirectangular", IDC_EQUIRECT, 15, 7, 73, 12),
    radio("Mercator Conformal", IDC_MERCATOR, 15, 23, 73, 12),
    radio("Equal Earth", IDC_EQUALEARTH, 15, 39, 73, 12),
    radio("Robinson", IDC_ROBINSON, 15, 55, 73, 12),
    radio("Winkel Tripel", IDC_WINKELTRIPEL, 15, 71, 73, 12),
    radio("Mollweide", IDC_MOLLWEIDE, 15, 87, 73, 12),
    radio("Satellite View", IDC_SATELLITE, 15, 106, 53, 12),
    frame(7, 105, 105, 80),
    label("Latitude, deg", 15, 122, 49, 8),
    edit(IDC_SATLAT, 74, 120, 21, 12),
    label("Longitude, deg", 15, 137, 49, 8),
    edit(IDC_SATLON, 74, 135, 21, 12),
    label("Altitude, nm", 15, 152, 49, 8),
    edit(IDC_SATALT, 74, 150, 32, 12),
    label("Rotation, deg", 15, 167, 49, 8),
    edit(IDC_SATROT, 74, 165, 21, 12),
    check("Show Dimensions", IDC_SHOWDIM, 118, 7, 69, 12),
    frame(112, 5, 82, 48, kGroup),
    radio("pixels", IDC_PIXELS, 133, 18, 34, 12),
    radio("inches", IDC_INCHES, 133, 29, 34, 12),
    radio("mm", IDC_MM, 133, 40, 34, 12),
    frame(112, 53, 82, 18, kGroup),
    check("Keep proportions", IDC_KEEPASPECT, 118, 56, 69, 12),
};
// clang-format on

// "Select Map Parameters": the layers' check boxes, colour buttons and
// width edits in three columns, row by row.
constexpr const char* layerNames[8] = {"Coast",   "Island", "Lake", "River",
                                       "Country", "State",  "Grid", "Border"};

// Built by a lambda run at compile time, so that the eight layer rows can come from loops while
// the result is still a constant table. The order of the add calls is the tab order.
constexpr auto parameters = [] {
    std::array<Item, 55> items{};
    size_t n = 0;
    auto add = [&](Item item) { items[n++] = item; };
    // As the first tab stop, OK gets the focus when the dialog opens, unless the dialog's code
    // sets it elsewhere.
    add(defButton("OK", IDOK, 173, 5, 45, 14));
    add(button("Draw Map", IDC_DRAWMAP, 173, 22, 45, 14));
    add(button("Cancel", IDCANCEL, 173, 39, 45, 14));
    add(button("Help", IDC_DRAWHELP, 173, 56, 45, 14));
    add(label("Select Maps", 9, 5, 43, 8));
    add(label("Colors", 65, 5, 22, 8));
    add(label("Widths", 112, 5, 24, 8));
    add(frame(6, 18, 46, 147));
    // Row i lies at y = 22 + 18 * i, and the colour and width loops below repeat the formula to
    // stay level with it. River, i = 3, is at y 76 with ids 3103, 3111 and 3119. The three id
    // ranges are eight long and adjoin one another and IDC_WEST at 3124, so a ninth layer would
    // need new numbers.
    for (int i = 0; i < 8; ++i)
        add(check(layerNames[i], static_cast<WORD>(IDC_FIRSTSHOW + i), 12, static_cast<int16_t>(22 + 18 * i),
                  38, 12));
    add(frame(52, 18, 46, 147));
    // Owner-drawn buttons have no face of their own: the dialog has to paint them when asked,
    // which is how they can show a layer's colour.
    for (int i = 0; i < 8; ++i)
        add({"", static_cast<WORD>(IDC_FIRSTCOLOR + i), "Button", BS_OWNERDRAW | kTab, 63,
             static_cast<int16_t>(22 + 18 * i), 24, 12});
    add(frame(98, 18, 46, 147));
    for (int i = 0; i < 8; ++i)
        add(edit(static_cast<WORD>(IDC_FIRSTWIDTH + i), 113, static_cast<int16_t>(22 + 18 * i), 16, 12));
    // Overlaps the three column frames on purpose of layout: its top at 127 falls between the
    // State row, which ends at 124, and the Grid row, which starts at 130, so it takes in the Grid
    // and Border rows together with the grid spacing.
    add(frame(6, 127, 138, 63));
    add(label("Grid, deg:", 12, 174, 33, 8));
    add(label("Lat", 56, 174, 14, 8));
    add(edit(IDC_GRIDLAT, 71, 172, 16, 12));
    add(label("Lon", 96, 174, 14, 8));
    add(edit(IDC_GRIDLON, 113, 172, 16, 12));
    // The four bounds are laid out like a compass, each label above its edit. Tab visits them as
    // East, West, North, South, which is not the order of their ids.
    add(frame(144, 75, 97, 90));
    add(label("Coordinates, deg", 164, 76, 57, 9));
    add(label("East", 210, 112, 20, 7));
    add(edit(IDC_EAST, 205, 122, 31, 11));
    add(label("West", 155, 112, 20, 7));
    add(edit(IDC_WEST, 150, 122, 31, 11));
    add(label("North", 181, 84, 19, 7));
    add(edit(IDC_NORTH, 175, 95, 31, 11));
    add(label("South", 181, 139, 19, 7));
    add(edit(IDC_SOUTH, 175, 149, 31, 11));
    add(frame(144, 165, 97, 25));
    add(label("Res", 150, 174, 14, 8));
    add(edit(IDC_MAPRES, 165, 172, 13, 12));
    // Shares its right edge with the frame before it, 186 + 55 = 144 + 97 = 241, and so cuts a
    // cell for Set Default out of that strip.
    add(frame(186, 165, 55, 25));
    add(button("Set Default", IDC_SETDEFAULT, 191, 170, 45, 14));
    // Reached during constant evaluation, a throw is a compile error, so too few items stop the
    // build instead of leaving blank controls at the end. Too many fail as well, since add would
    // write past the array. Change the 55 along with the items.
    if (n != items.size()) throw "the template's item count is wrong";
    return items;
}();

// The About box: no caption.
// clang-format off
constexpr Item about[] = {
    label("About Gazmor", 47, 13, 84, 8, SS_CENTER, 100),
    label("A World Map Plotting Program", 0, 27, 180, 8, SS_CENTER, 101),
    label("for Producing Clipboard Maps", 0, 36, 180, 8, SS_CENTER, 102),
    defButton("OK", IDOK, 69, 82, 40, 16),
    label("Version " GAZMOR_VERSION ". Map data: GSHHG 2.3.7 by P. Wessel and W. H. F. Smith, "
          "from the World Vector Shoreline, the CIA World Data Bank II and the Atlas of the "
          "Cryosphere; under the LGPL.",
          0, 109, 180, 38, SS_CENTER | SS_NOPREFIX),
    {"world", 4100, "Static", SS_ICON, 16, 7, 16, 16},
};
// clang-format on

// "PrintStop", shown while a map prints: no system menu, so Cancel and
// Escape are the only ways out.
// clang-format off
constexpr Item printStop[] = {
    label("Please wait while printing.", 0, 8, 103, 12, SS_CENTER),
    {"Cancel", IDCANCEL, "Button", BS_DEFPUSHBUTTON | kTab | kGroup, 36, 28, 31, 12},
};
// clang-format on

// "PrintFit", asked before printing a map larger than the printable area;
// Print fills in the sizes and the ways offered.
// clang-format off
constexpr Item printFit[] = {
    label("", 8, 6, 220, 18, SS_LEFT, IDD_FITSIZES),
    label("", 8, 28, 220, 34, SS_LEFT, IDD_FITWAYS),
    button("&Drawn Size", IDD_DRAWNSIZE, 8, 72, 50, 14),
    defButton("&Fit to Page", IDD_FITTOPAGE, 62, 72, 50, 14),
    button("&Turn Page", IDD_TURNPAGE, 116, 72, 50, 14),
    button("Cancel", IDCANCEL, 178, 72, 50, 14),
};
// clang-format on

// "COLORDIALOG", the colour picker: 20 palette swatches in two rows of ten.
constexpr auto picker = [] {
    // The size is checked as in the parameters' template: 14 items before the swatches, 20
    // swatches and 2 after them.
    std::array<Item, 36> items{};
    size_t n = 0;
    auto add = [&](Item item) { items[n++] = item; };
    // "ColorControl" is not a standard window class, so it must be registered before this dialog
    // is created. Having no kTab, the control is passed over by Tab, and OK is the first stop.
    add({"", IDC_CURRENT, "ColorControl", 0, 183, 37, 24, 16});
    add({"&OK", IDOK, "Button", BS_PUSHBUTTON | kTab, 180, 61, 30, 12});
    add({"&Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | kTab, 180, 79, 30, 12});
    add({"", 133, "Button", BS_GROUPBOX, 9, 2, 161, 33});
    // Each colour is a row of label, scroll bar and edit. An edit's id is its bar's plus 3, for
    // example 101 and 104 for red.
    add({"Red", 109, "Static", SS_RIGHT, 10, 47, 20, 9});
    add({"", IDC_REDBAR, "ScrollBar", SBS_HORZ | kTab, 34, 47, 110, 9});
    add(edit(IDC_REDEDIT, 149, 46, 16, 12));
    add({"Green", 110, "Static", SS_RIGHT, 10, 62, 20, 9});
    add({"", IDC_GREENBAR, "ScrollBar", SBS_HORZ | kTab, 34, 62, 110, 9});
    add(edit(IDC_GREENEDIT, 149, 60, 16, 12));
    add({"Blue", 111, "Static", SS_RIGHT, 10, 77, 20, 9});
    add({"", IDC_BLUEBAR, "ScrollBar", SBS_HORZ | kTab, 34, 77, 110, 9});
    add(edit(IDC_BLUEEDIT, 149, 74, 16, 12));
    add({"", 134, "Button", BS_GROUPBOX, 8, 36, 161, 56});
    // Swatch k sits in column k % 10 of the upper row for k < 10, else of the lower: k = 13 gets
    // id 126 at x 62, y 22. The ids end at 132, right below the group boxes' 133 and 134, so more
    // swatches would collide with them.
    for (int k = 0; k < 20; ++k)
        add({"", static_cast<WORD>(IDC_FIRSTSWATCH + k), "ColorControl", 0,
             static_cast<int16_t>(17 + 15 * (k % 10)), static_cast<int16_t>(k < 10 ? 9 : 22), 10,
             10});
    add({"Nearest", 112, "Static", SS_LEFT | kGroup, 183, 3, 27, 8});
    add({"", IDC_NEAREST, "ColorControl", 0, 183, 12, 24, 16});
    if (n != items.size()) throw "the template's item count is wrong";
    return items;
}();

// clang-format off
constexpr user::DialogResource dialogs[] = {
    {"#2000", kModal, 19, 21, 201, 191, "Choose Options", options},
    {"#3000", kModal, 19, 21, 249, 196, "Select Map Parameters", parameters},
    {"#4000", WS_POPUP | WS_VISIBLE | WS_DLGFRAME, 20, 26, 180, 143, nullptr, about},
    {"COLORDIALOG", kModal, 18, 30, 223, 100, "Select Color", picker},
    {"PrintStop", WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 50, 50, 103, 46, "Printing Map",
     printStop},
    {"PrintFit", kModal, 30, 30, 236, 94, "Print Map", printFit},
    // The framework's file dialogs.
    owl::kFileOpenTemplate,
    owl::kFileSaveTemplate,
};
// clang-format on

}  // namespace

// The span refers to a constant table with static lifetime, so callers may keep it. Numbered
// dialogs are listed as "#" and the number, "#2000" for IDD_OPTIONS, and must change together with
// control_ids.h.
std::span<const user::DialogResource> GazmorDialogs() { return dialogs; }
