#include "print/setup_dialog.h"

namespace print {

bool runSetupDialog(HWND, const SetupChoices&, PrinterSettings&) { return false; }

}  // namespace print
