// Printer Setup: the printers there are, and for the one chosen its paper,
// orientation and, for a file printer, the output file. Modal over `parent`.
#pragma once
#include <functional>

#include "print/drivers.h"

namespace print {

// What the dialog shows for one printer of the list.
struct SetupPage {
    SetupChoices choices;
    PrinterSettings settings;
};

// True when the user confirmed; `chosen` is then the index of the printer
// in `list` and `settings` its settings. `pageFor` gives each printer's
// page when it is chosen in the list.
bool runSetupDialog(HWND parent, const PrinterList& list,
                    const std::function<SetupPage(const PrinterChoice&)>& pageFor, size_t& chosen,
                    PrinterSettings& settings);

}  // namespace print
