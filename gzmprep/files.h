// The tool's file operations: no failure goes unnoticed and no failure or
// interruption leaves a partial file under a real name. A new file is
// written under a temporary name beside its target, synced, and renamed over
// the target only when it is complete.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Prints LINE, then CAUSE as a line of its own, removes this run's temporary
// files and ends the program with exit code 1.
[[noreturn]] void die_msg(const std::string& line, const std::string& cause);

// The same with the system's text for the error number ERR as the cause, for
// LINE "Cannot WHAT file "NAME".".
[[noreturn]] void die_fil(const char* what, const std::string& name, int err);

// A temporary file being written for TARGET.
struct TmpFile {
    std::FILE* f = nullptr;
    std::string path;    // beside the target, so that a rename can replace it
    std::string target;  // the name that failures report
};

// A stream on a regular file for binary reading, or nullptr with errno set
// (EINVAL for a FIFO, a device and the like, which are never waited on).
std::FILE* opn_reg(const char* name);

// Creates a temporary file beside TARGET, or ends the run. Failures report
// SHOWN when it is given (for a target that is itself a temporary file).
TmpFile opn_tmp(const std::string& target, const std::string& shown = "");

// Flushes, syncs and closes the file; a write that failed, perhaps long
// before, ends the run naming the target.
void cls_tmp(TmpFile& t);

// Renames FROM to TO, replacing any file of that name at once, and makes the
// rename last; ends the run on failure.
void ren_fil(const std::string& from, const std::string& to);

// Renames the closed file to NAME as ren_fil does.
void ren_tmp(TmpFile& t, const std::string& name);

// Makes BAK hold what NAME holds now, replacing an older BAK at once, so
// that BAK is never partial; NAME stays as it is. Ends the run on failure.
void mak_bak(const std::string& name, const std::string& bak);

// Renames each closed file of TMPS to the name at the same place in NAMES,
// as one set: where one rename fails, the names already renamed get their
// old files back (or go, where there was none) before the run ends.
void ren_set(std::vector<TmpFile>& tmps, const std::vector<std::string>& names);

// Removes the temporary files that an interrupted run left in the current
// directory.
void cln_tmp();
