// Pictures of what is on the headless screen, saved as PNG files, and the
// one way the driver writes a file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/headless/headless.h"
#include "win16/user.h"

namespace automation {

// Writes `bytes` to `file` atomically: the file is whole or as it was.
// Empty on success, else "cannot write FILE: " and the reason.
std::string saveFile(const std::string& file, const std::vector<uint8_t>& bytes);

// Empty on success, else what went wrong.
std::string saveClientShot(HWND wnd, const std::string& file);
std::string saveWindowShot(HWND topLevel, const std::string& file);
// Every visible window's back buffer at its place, bottom to top.
std::string saveScreenShot(const display::HeadlessBackend& backend, const std::string& file);

}  // namespace automation
