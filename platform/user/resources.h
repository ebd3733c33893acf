// Resources a program carries: menus, accelerator tables, icons and dialog
// templates, in the shape of a resource script. Names are strings or
// "#n" for the integer n; MAKEINTRESOURCE(n) finds "#n" too.
#pragma once
#include <cstdint>
#include <span>

#include "win16/user.h"

namespace user {

// A menu as a flat list: an item with MF_POPUP opens a popup whose items
// follow it; the last item of the bar and of each popup carries MF_END.
// Texts use '&' for the mnemonic and '\b' before a right-aligned shortcut.
struct MenuItemTemplate {
    UINT flags;
    UINT id;
    const char* text;
};

struct AccelEntry {
    BYTE fVirt;  // FVIRTKEY | FSHIFT | FCONTROL | FALT
    WORD key;
    WORD cmd;
};

struct IconImage {
    int width;
    int height;
    const uint32_t* argb;  // width * height pixels, 0xAARRGGBB
};

// One control of a dialog template, as a resource script's CONTROL line:
// text, id, class, style, and x, y, width, height in dialog units. The class
// is "Button", "Edit", "Static", "ScrollBar" or any registered class; the
// style holds WS_CHILD-free bits (WS_TABSTOP, WS_GROUP, WS_BORDER, WS_VISIBLE
// and the class's own). WS_GROUP starts a group that runs to the next one.
struct DialogItemTemplate {
    const char* text;
    WORD id;
    const char* className;
    DWORD style;
    int16_t x, y, cx, cy;
};

// A dialog template: the dialog's style (WS_POPUP, WS_CAPTION, WS_SYSMENU,
// DS_MODALFRAME, WS_VISIBLE...), its place relative to the owner's client
// area and its size in dialog units, the caption and the controls in tab
// order.
struct DialogResource {
    const char* name;
    DWORD style;
    int16_t x, y, cx, cy;
    const char* caption;
    std::span<const DialogItemTemplate> items;
};

// A modal dialog from a template the program does not carry (a printer
// driver's own), as DialogBoxParam runs one of the program's.
int dialogBoxIndirect(const DialogResource& dialog, HWND owner, DLGPROC proc, LPARAM initParam);

struct MenuResource {
    const char* name;
    std::span<const MenuItemTemplate> items;
};
struct AccelResource {
    const char* name;
    std::span<const AccelEntry> entries;
};
struct IconResource {
    const char* name;
    IconImage image;
};

// The help topic that F1 opens in a dialog made from the template `name`.
struct DialogHelpResource {
    const char* name;
    const char* helpFile;
    DWORD context;  // WinHelp's HELP_CONTEXT number
};

struct ResourceTable {
    std::span<const MenuResource> menus;
    std::span<const AccelResource> accelerators;
    std::span<const IconResource> icons;
    std::span<const DialogResource> dialogs;
    std::span<const DialogHelpResource> dialogHelp = {};
};

// The table that LoadMenu, LoadAccelerators and LoadIcon search; a program's
// start-up installs it before WinMain runs, and until then there is none.
void installResources(const ResourceTable& table);

// The program's own table, provided by the program (its resources/ folder)
// as WinMain is.
const ResourceTable& AppResources();

}  // namespace user

// The program's entry point, provided by the program.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
