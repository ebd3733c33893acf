// Messages about a map file that could not be saved or read, by the file's
// bare name and in the one form every such message takes.
#pragma once
#include "win16.h"

// "File "NAME" cannot be WHAT: REASON."
void sayfailed(HWND owner, LPCSTR path, const char* what, const char* reason);

// Why PATH could not be read as a picture: the system's reason ERROR, or,
// for 0, that what it holds is no picture ("File "NAME" is invalid.").
void sayunread(HWND owner, LPCSTR path, int error);
