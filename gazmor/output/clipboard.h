// The map's picture to and from the clipboard. The clipboard always gets a
// copy of its own, and a pasted picture is the map's own copy.
#pragma once
#include "output/map_document.h"

// Puts a copy of the map's picture on the clipboard; says why when it cannot.
void copyPicture(HWND owner, const TMapDocument& doc);

// A copy of the picture on the clipboard and its placement; false, having
// said why, when there is none that can be read.
bool pastedPicture(HWND owner, METAFILEPICT& pasted);

// A message box with the program's caption.
void showfail(HWND owner, LPCSTR text);
