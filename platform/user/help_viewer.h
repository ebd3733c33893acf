// The help window behind WinHelp: one per application, beside its other
// windows, not modal. What it shows can be read here for the automation
// driver and for tests.
#pragma once
#include <string>
#include <vector>

#include "user/observe.h"

namespace user::help {

struct ViewerPlace {
    std::string text;
    inspect::ScreenRect rect;
};

struct ViewerState {
    HWND window = 0;  // 0 when the help window is closed
    std::string file;
    std::string title;                 // of the topic shown; "Search" on the search page
    std::string note;                  // the line above the title, if any
    std::vector<ViewerPlace> links;    // the links wholly or partly in view
    std::vector<ViewerPlace> buttons;  // Contents, Back, Search
    int scroll = 0, maxScroll = 0;
    HWND scrollBar = 0;
};

ViewerState viewerState();

}  // namespace user::help

namespace user {
// The driver's hook for every WinHelp request (system.cpp).
void helpRequested(const char* file, UINT command, DWORD data);
}  // namespace user
