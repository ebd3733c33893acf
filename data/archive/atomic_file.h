// Writes a file of the current directory so that it appears whole or not at all.
#pragma once
#include <string>

#include "data/archive/archive_format.h"

namespace gzmarchive {

// Writes data to a hidden temporary file beside name, syncs it and renames
// it over name; on failure removes the temporary file, sets error and
// returns false. name must be a plain name (see plainName).
bool writeFileAtomically(const std::string& name, const Bytes& data, std::string& error);

// Syncs the current directory, so that the renames last.
void syncCurrentDirectory();

}  // namespace gzmarchive
