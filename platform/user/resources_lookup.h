// Finding the program's resources by name. Names are strings or "#n";
// MAKEINTRESOURCE(n) and "#n" name the same resource.
#pragma once
#include <string>

#include "user/resources.h"

namespace user {

// "" for nullptr, "#n" for MAKEINTRESOURCE(n), else the string itself.
std::string resourceName(LPCSTR name);

// nullptr when the program has no such resource.
const MenuResource* findMenuResource(LPCSTR name);
const AccelResource* findAccelResource(LPCSTR name);
const IconResource* findIconResource(LPCSTR name);
const DialogResource* findDialogResource(LPCSTR name);
const DialogHelpResource* findDialogHelp(LPCSTR dialogName);

}  // namespace user
