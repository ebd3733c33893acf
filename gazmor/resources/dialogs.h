// The program's dialog templates: the parameter dialogs 2000 and 3000, the
// About box 4000, the colour picker "COLORDIALOG", "PrintStop" and the
// question "PrintFit".
#pragma once
#include <span>

#include "user/resources.h"

std::span<const user::DialogResource> GazmorDialogs();
