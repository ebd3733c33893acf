// A printer driver's setup dialog: paper, orientation and, for a file
// printer, the output file. Modal over `parent`.
#pragma once
#include "print/drivers.h"

namespace print {

// True when the user confirmed; `settings` then holds the choice.
bool runSetupDialog(HWND parent, const SetupChoices& choices, PrinterSettings& settings);

}  // namespace print
