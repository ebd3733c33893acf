// Pictures of what is on the headless screen, saved as PNG files.
#pragma once
#include <string>

#include "display/headless/headless.h"
#include "win16/user.h"

namespace automation {

// Empty on success, else what went wrong.
std::string saveClientShot(HWND wnd, const std::string& file);
std::string saveWindowShot(HWND topLevel, const std::string& file);
// Every visible window's back buffer at its place, bottom to top.
std::string saveScreenShot(const display::HeadlessBackend& backend, const std::string& file);

}  // namespace automation
