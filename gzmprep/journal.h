// The processing journal: which rebuilt point files are this tool's own
// output, and which backup holds the distributed file each was made from.
// A rerun after an interruption, or any later run, then takes the
// distributed file from its backup instead of processing the output again
// and making that the backup, so the distributed files are never lost.
//
// A file counts as the tool's output only while its bytes, and those of its
// backup, are still what the journal noted; a file the user puts in its
// place is taken as a fresh distributed file.
#pragma once
#include <string>

// The journal's file in the current directory.
extern const char kJournal[];

// Reads the journal if there is one; a damaged or foreign one is ignored.
void ld_jnl();

// True if NAME still holds the output noted for it and BAK the backup.
bool is_ours(const std::string& name, const std::string& bak);

// Notes that NAME will hold the bytes of the finished file OUT, made from
// the distributed file now kept as BAK, and writes the journal whole. Called
// before OUT is renamed to NAME, so that no stop leaves the output unnoted.
void rec_jnl(const std::string& name, const std::string& out, const std::string& bak);
