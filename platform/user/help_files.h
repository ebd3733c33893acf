// Finding and reading help files. Names without a directory are looked for
// beside the running program, then in the current directory; "WINHELP.HLP",
// the help on using help, is the layer's own and always there.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "user/help_document.h"

namespace user::help {

// The document, or the one-line message that tells the user why there is none.
std::variant<std::shared_ptr<const Document>, std::string> loadHelpFile(std::string_view name);

// The text of the layer's help on using help.
std::string_view usingHelpText();

}  // namespace user::help
