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

}  // namespace testsupport
