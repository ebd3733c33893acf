// Entries of the system profile that the layer answers itself while win.ini
// does not set them: the default printer comes from the printing system.
#pragma once
#include <functional>
#include <string>

namespace kernel {

// Answers "device" in section "windows" of win.ini when the file has no
// such entry; an empty answer counts as none.
void setDefaultPrinterProvider(std::function<std::string()> provider);

}  // namespace kernel
