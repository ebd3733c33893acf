// The entries LB_DIR adds to a list box. Internal to platform/user.
#pragma once
#include <string>
#include <vector>

#include "win16/types.h"

namespace user {

// The names in the directory of `spec` (the part before its last '/', else
// the current directory) that match its last part, a shell pattern: regular
// files unless DDL_EXCLUSIVE, and with DDL_DIRECTORY the directories, as
// "[name]", with "[..]" for the parent everywhere but at "/". Names that
// begin with '.' are hidden: listed only with DDL_HIDDEN or when the
// pattern itself begins with '.'. In directory order; the list box sorts.
std::vector<std::string> dirEntries(const std::string& spec, UINT attributes);

}  // namespace user
