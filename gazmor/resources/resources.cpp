// The program's menu bar, accelerator table, icon and dialogs, in the shape
// of a resource script.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "resources/dialogs.h"
#include "user/resources.h"
#include "win16.h"

namespace {

// Menu 1. Separators carry an empty text.
constexpr user::MenuItemTemplate mainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 100, "&New"},
    {MF_STRING, 101, "&Open..."},
    {MF_STRING, 102, "&Save As..."},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, 103, "Printer Set&up..."},
    {MF_STRING, 104, "&Print"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, 105, "E&xit\bAlt+X"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, 200, "&Undo\bAlt+BkSp"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, 201, "&Cut\bShift+Del"},
    {MF_STRING, 202, "C&opy\bCtrl+Ins"},
    {MF_STRING, 203, "&Paste\bShift+Ins"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, 204, "Clear &All\bCtrl+Del"},
    {MF_STRING, 300, "&Options..."},
    {MF_STRING, 400, "&Set Draw..."},
    {MF_POPUP, 0, "&Draw"},
    {MF_STRING, 500, "&Draw Map"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, 501, "Zoom &In"},
    {MF_STRING, 502, "Zoom &Back"},
    {MF_STRING, 503, "Zoom &Out"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, 504, "&Redraw"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, 600, "&Contents"},
    {MF_STRING, 601, "&Keyboard"},
    {MF_STRING, 602, "Using &Help"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING | MF_END, 604, "&About..."},
};

// Accelerator table 1.
constexpr user::AccelEntry mainAccelerators[] = {
    {FVIRTKEY | FALT, 'X', 105},
    {FVIRTKEY | FALT, VK_BACK, 200},
    {FVIRTKEY | FSHIFT, VK_DELETE, 201},
    {FVIRTKEY | FCONTROL, VK_INSERT, 202},
    {FVIRTKEY | FSHIFT, VK_INSERT, 203},
    {FVIRTKEY | FCONTROL, VK_DELETE, 204},
};

// The icon "world": a globe in the 16 standard colours, one character per
// pixel ('0'..'F' index the palette, '.' is transparent).
constexpr uint32_t palette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr int iconSize = 32;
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

static_assert(std::ranges::all_of(worldRows, [](std::string_view row) { return row.size() == iconSize; }));

constexpr uint32_t argbOf(char c) {
    if (c >= '0' && c <= '9') return 0xFF000000 | palette[c - '0'];
    if (c >= 'A' && c <= 'F') return 0xFF000000 | palette[c - 'A' + 10];
    return 0;
}

constexpr std::array<uint32_t, iconSize * iconSize> worldPixels = [] {
    std::array<uint32_t, iconSize * iconSize> pixels{};
    for (int y = 0; y < iconSize; ++y) {
        for (int x = 0; x < iconSize; ++x) pixels[y * iconSize + x] = argbOf(worldRows[y][x]);
    }
    return pixels;
}();

constexpr user::MenuResource menus[] = {{"#1", mainMenu}};
constexpr user::AccelResource accelerators[] = {{"#1", mainAccelerators}};
constexpr user::IconResource icons[] = {{"world", {iconSize, iconSize, worldPixels.data()}}};

}  // namespace

const user::ResourceTable& user::AppResources() {
    static const ResourceTable table{menus, accelerators, icons, GazmorDialogs()};
    return table;
}
