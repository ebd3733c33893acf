// Message boxes: what one shows, for inspection. Internal to platform/user.
#pragma once
#include <string>

#include "win16/user.h"

namespace user {

// The text of a message box as it was given; nullptr for another window.
const std::string* messageBoxText(HWND box);
void messageBoxShown(HWND box);  // the driver's hook (system.cpp)

}  // namespace user
