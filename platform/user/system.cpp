// System metrics and colours, the clock, the bell, and the driver's hooks,
// with the picture source the program gives the driver.
#include "display/backend.h"
#include "gdi/screen_scale.h"
#include "user/draw.h"
#include "user/help_viewer.h"
#include "user/hooks.h"
#include "user/window_state.h"

namespace user {

namespace {
// Answers questions about the system from the display backend, the font and fixed values, and
// keeps what the driver and program register. The setters store callbacks and a window handle in
// the variables here; messageBoxShown, helpRequested and currentPicture call the callbacks when
// they are set. Setting a new callback replaces the old one, and nullptr removes it.
std::function<void(HWND)> messageBoxHook;
std::function<void(const char*, UINT, DWORD)> helpHook;
std::function<METAFILEPICT()> pictureSource;
HWND readout = 0;
}  // namespace

void setMessageBoxHook(std::function<void(HWND box)> hook) { messageBoxHook = std::move(hook); }
void setHelpHook(std::function<void(const char*, UINT, DWORD)> hook) { helpHook = std::move(hook); }

void setPictureSource(std::function<METAFILEPICT()> source) { pictureSource = std::move(source); }

// Gives nullopt both when no source is set and when the source returns a null hMF, so a caller
// that gets a picture has a handle in it. The source is asked again at each call, as nothing is
// cached.
std::optional<METAFILEPICT> currentPicture() {
    if (!pictureSource) return std::nullopt;
    const METAFILEPICT picture = pictureSource();
    if (!picture.hMF) return std::nullopt;
    return picture;
}

void setReadoutWindow(HWND wnd) { readout = wnd; }
HWND readoutWindow() { return readout; }

void messageBoxShown(HWND box) {
    // Calling an empty std::function would throw, so without a hook this does nothing.
    if (messageBoxHook) messageBoxHook(box);
}

void helpRequested(const char* file, UINT command, DWORD data) {
    if (helpHook) helpHook(file, command, data);
}

}  // namespace user

using namespace user;

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return display::backend().screen().width;
        case SM_CYSCREEN: return display::backend().screen().height;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CYMENU: return draw::systemFont().height + gdi::scaled(4);
        case SM_CYCAPTION: {
            const display::FrameExtents e = display::backend().frameExtents(0);
            // The top extent holds caption and border, the bottom one just the border, so the
            // difference is the caption: 24 and 4 give 20. Without a taller top, as when no
            // extents are known, a scaled 20 stands in.
            return e.top > e.bottom ? e.top - e.bottom : gdi::scaled(20);
        }
        case SM_CXFRAME: return display::backend().frameExtents(0).left;
        case SM_CYFRAME: return display::backend().frameExtents(0).bottom;
        // Fixed pixels, unlike the scaled menu and scroll bar sizes.
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 4;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return gdi::scaled(17);
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        // An index not listed gives 0, so a caller cannot tell it from a real zero.
        default: return 0;
    }
}

DWORD GetSysColor(int index) {
    switch (index) {
        case COLOR_SCROLLBAR: return RGB(192, 192, 192);
        case COLOR_BACKGROUND: return RGB(0, 128, 128);
        case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
        case COLOR_INACTIVECAPTION: return RGB(255, 255, 255);
        case COLOR_MENU: return RGB(255, 255, 255);
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
        case COLOR_MENUTEXT: return RGB(0, 0, 0);
        case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
        case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
        case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
        case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
        case COLOR_BTNFACE: return RGB(192, 192, 192);
        case COLOR_BTNSHADOW: return RGB(128, 128, 128);
        case COLOR_GRAYTEXT: return RGB(128, 128, 128);
        case COLOR_BTNTEXT: return RGB(0, 0, 0);
        case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
        // Unlisted colours come out as the button face grey.
        default: return RGB(192, 192, 192);
    }
}

void MessageBeep(UINT) {}
