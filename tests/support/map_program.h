// The map program's application and main window on whatever display is
// installed, made and shown as at start-up.
#pragma once
#include <memory>

#include "ui/gazmor.h"

namespace testsupport {

// nullptr when the main window could not be made.
inline TGazmorWindow* startMapProgram(std::unique_ptr<TGazmorApplication>& app) {
    app = std::make_unique<TGazmorApplication>("Gazmor", 1, 0, const_cast<char*>(""), SW_SHOWNORMAL);
    app->InitMainWindow();
    app->MainWindow = app->MakeWindow(app->MainWindow);
    auto* win = static_cast<TGazmorWindow*>(app->MainWindow);
    if (win) ShowWindow(win->HWindow, SW_SHOWNORMAL);
    return win;
}

// The main window moved to the screen's corner with a client area of that
// size, and without the read-out over the map.
inline void sizeMapWindow(TGazmorWindow* win, int width, int height) {
    RECT outer, client;
    GetWindowRect(win->HWindow, &outer);
    GetClientRect(win->HWindow, &client);
    MoveWindow(win->HWindow, 0, 0, outer.right - outer.left + width - client.right,
               outer.bottom - outer.top + height - client.bottom, TRUE);
    win->Params.ParamBlockB.isDimCheck = 0;
}

}  // namespace testsupport
