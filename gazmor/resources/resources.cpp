// The program's menu bar, accelerator table, icon and dialogs, in the shape
// of a resource script.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "resources/commands.h"
#include "resources/dialogs.h"
#include "user/resources.h"
#include "win16.h"

namespace {

// Menu 1. Separators carry an empty text.
// clang-format off
constexpr user::MenuItemTemplate mainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, IDM_NEW, "&New\bCtrl+N"},
    {MF_STRING, IDM_OPEN, "&Open...\bCtrl+O"},
    {MF_STRING, IDM_SAVE, "Sa&ve\bCtrl+S"},
    {MF_STRING, IDM_SAVEAS, "&Save As...\bCtrl+Shift+S"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, IDM_PRINTSETUP, "Printer Set&up..."},
    {MF_STRING, IDM_PRINT, "&Print\bCtrl+P"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, IDM_EXIT, "E&xit\bAlt+X, Ctrl+Q"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, IDM_UNDO, "&Undo\bAlt+BkSp, Ctrl+Z"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, IDM_CUT, "&Cut\bShift+Del, Ctrl+X"},
    {MF_STRING, IDM_COPY, "C&opy\bCtrl+Ins, Ctrl+C"},
    {MF_STRING, IDM_PASTE, "&Paste\bShift+Ins, Ctrl+V"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, IDM_CLEARALL, "Clear &All\bCtrl+Del"},
    {MF_STRING, IDM_OPTIONS, "&Options..."},
    {MF_STRING, IDM_SETDRAW, "&Set Draw..."},
    {MF_POPUP, 0, "&Draw"},
    {MF_STRING, IDM_DRAWMAP, "&Draw Map\bCtrl+D"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, IDM_ZOOMIN, "Zoom &In"},
    {MF_STRING, IDM_ZOOMBACK, "Zoom &Back"},
    {MF_STRING, IDM_ZOOMOUT, "Zoom &Out"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, IDM_REDRAW, "&Redraw\bF5"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, IDM_HELPINDEX, "&Contents\bF1"},
    {MF_STRING, IDM_HELPKEYS, "&Keyboard"},
    {MF_STRING, IDM_HELPUSING, "Using &Help"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, IDM_ABOUT, "&About..."},
};
// clang-format on

// Accelerator table 1: the classic keys, then the ones other desktop
// programs have taught their users. Clear All keeps Ctrl+Del alone: a bare
// Delete would clear a map too easily.
// clang-format off
constexpr user::AccelEntry mainAccelerators[] = {
    {FVIRTKEY | FALT, 'X', IDM_EXIT},
    {FVIRTKEY | FALT, VK_BACK, IDM_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, IDM_CUT},
    {FVIRTKEY | FCONTROL, VK_INSERT, IDM_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, IDM_PASTE},
    {FVIRTKEY | FCONTROL, VK_DELETE, IDM_CLEARALL},
    {FVIRTKEY | FCONTROL, 'N', IDM_NEW},
    {FVIRTKEY | FCONTROL, 'O', IDM_OPEN},
    {FVIRTKEY | FCONTROL, 'S', IDM_SAVE},
    {FVIRTKEY | FCONTROL | FSHIFT, 'S', IDM_SAVEAS},
    {FVIRTKEY | FCONTROL, 'P', IDM_PRINT},
    {FVIRTKEY | FCONTROL, 'Q', IDM_EXIT},
    {FVIRTKEY | FCONTROL, 'Z', IDM_UNDO},
    {FVIRTKEY | FCONTROL, 'X', IDM_CUT},
    {FVIRTKEY | FCONTROL, 'C', IDM_COPY},
    {FVIRTKEY | FCONTROL, 'V', IDM_PASTE},
    {FVIRTKEY | FCONTROL, 'D', IDM_DRAWMAP},
    {FVIRTKEY, VK_F5, IDM_REDRAW},
};
// clang-format on

// The icon "world": a globe in the 16 standard colours, one character per
// pixel ('0'..'F' index the palette, '.' is transparent).
// clang-format off
constexpr uint32_t palette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
// clang-format on
constexpr int iconSize = 32;
// clang-format off
constexpr std::string_view worldRows[iconSize] = {
    "................................",
    "............00000000............",
    ".........00044444444000.........",
    "........00444CC22A224400........",
    "......0044CCCC22A2222C4400......",
    ".....0044CCCCCCA2222ACC4400.....",
    "....004CCCCCCCCCCCCCCCCCC400....",
    "....04CCCCCCCCCCCCCCCCCCCC40....",
    "...044CCC222A2CCCCCCCCCCCC440...",
    "..004CCC222A222CCCCCCCCCCCC400..",
    "..04CCC222A2222ACCCCCCCCCCCC40..",
    "..04CC222A2222A2CCCCCCCCCCCC40..",
    ".044CC22A2222A22CCCC22CCCCCC440.",
    ".04CCC2A2222A222CCC222ACCCCCC40.",
    ".02CCCC2222A2222CC222A22CCCCC40.",
    ".0BEEEEBBBBBBBBEEEBBBBBBEEEEEE0.",
    ".0BBEEEEEBBBBEEEEEBBBBBBEEEEEE0.",
    ".02ACCCCCCCCCCCCC2A2222A2CCCC40.",
    ".0A2CCCCCCCCCCCCCA2222A2CCCCC40.",
    ".0222CCCCCCCCCCCC2222A22CCCC440.",
    "..022CCCCCCCCCCCC222A222CCCC40..",
    "..02ACCCCCCCCCCCCC2A2222CCCC40..",
    "..002CCCCCCCCCCCCCA2222CCCC400..",
    "...024CCCCCCCCCCCC2222CCCC440...",
    "....04CCCCCCCCCCCCCC2CCCCC40....",
    "....004CCCCCCCCCCCCCCCCCC400....",
    ".....0044CCCCCCCCCCCCCC4400.....",
    "......0044CCCCCCCCCCCC4400......",
    "........00444CCCCCC44400........",
    ".........00044444444000.........",
    "............00000000............",
    "................................",
};
// clang-format on

static_assert(std::ranges::all_of(worldRows,
                                  [](std::string_view row) { return row.size() == iconSize; }));

// Maps one character of the icon art to a 0xAARRGGBB pixel. The palette holds plain RGB, so
// 0xFF000000 is added to make the colour opaque. 'C' gives index 'C' - 'A' + 10 = 12, palette
// 0x0000FF, and so 0xFF0000FF.
constexpr uint32_t argbOf(char c) {
    // The added alpha also keeps black apart from transparent: '0' becomes 0xFF000000, while '.'
    // becomes plain 0.
    if (c >= '0' && c <= '9') return 0xFF000000 | palette[c - '0'];
    if (c >= 'A' && c <= 'F') return 0xFF000000 | palette[c - 'A' + 10];
    // Reached by '.' and by whatever else lies outside the two ranges, lowercase letters included,
    // so a mistyped pixel shows up as a hole and not as an error.
    return 0;
}

// The lambda runs at compile time and its result has static storage, so the pointer that the icon
// entry takes from it stays valid for the whole run.
constexpr std::array<uint32_t, iconSize* iconSize> worldPixels = [] {
    std::array<uint32_t, iconSize * iconSize> pixels{};
    for (int y = 0; y < iconSize; ++y) {
        // Pixels are stored row by row from the top: x = 12, y = 1 lands at 1 * 32 + 12 = 44. The
        // assertion above keeps the index in range, and a forgotten row would fail it too, being
        // an empty view.
        for (int x = 0; x < iconSize; ++x) pixels[y * iconSize + x] = argbOf(worldRows[y][x]);
    }
    return pixels;
}();

// The help topic of each dialog, which F1 there opens (the contexts of
// gazmor.hlp).
// clang-format off
constexpr user::DialogHelpResource dialogHelp[] = {
    {"#2000", "gazmor.hlp", 703},         // Choose Options
    {"#3000", "gazmor.hlp", 701},         // Select Map Parameters
    {"#4000", "gazmor.hlp", 704},         // About
    {"COLORDIALOG", "gazmor.hlp", 705},   // Select Color
    {"#32512", "gazmor.hlp", 706},        // File Open
    {"#32513", "gazmor.hlp", 706},        // File Save As
    {"PrinterSetup", "gazmor.hlp", 707},  // each printer's setup
};
// clang-format on

constexpr user::MenuResource menus[] = {{"#1", mainMenu}};
// The application's constructor loads the table under this name.
constexpr user::AccelResource accelerators[] = {{"#1", mainAccelerators}};
// The entry holds only a pointer to the pixels, so width and height must agree with the array
// behind it. The window class finds the icon by the name "world".
constexpr user::IconResource icons[] = {{"world", {iconSize, iconSize, worldPixels.data()}}};

}  // namespace

const user::ResourceTable& user::AppResources() {
    static const ResourceTable table{menus, accelerators, icons, GazmorDialogs(), dialogHelp};
    return table;
}
