// A map larger than the printable area: asked before printing whether it
// prints at its drawn size, fitted to the page or on the page turned.
#pragma once
#include "win16.h"

class TGazmorWindow;

enum class TPrintFit { DrawnSize, FitToPage };

// Asks when the map does not fit `printer`; a map that fits is printed as
// drawn without a word. Turn Page replaces `printer` by a context for the
// same printer turned (it is offered only where the map fits that way).
// False when the user cancels; `printer` is then still to be deleted.
bool AskPrintFit(TGazmorWindow& window, LPCSTR driver, LPCSTR device, LPCSTR port, HDC& printer,
                 TPrintFit& fit);

// After PrepareMetaFile: the largest viewport that fits the printable
// area, the map's shape kept, from its top-left corner.
void FitToPage(HDC printer);
