// A map larger than the printable area: asked before printing whether it
// prints at its drawn size, fitted to the page or on the page turned.
#pragma once
#include <cstdint>

#include "win16/types.h"

// The map to print and whom to ask.
struct TPrintedMap {
    HWND owner;
    HINSTANCE instance;
    const METAFILEPICT& pict;
    int16_t mapWidth, mapHeight;
};

enum class TPrintFit { DrawnSize, FitToPage };

// Asks when the map does not fit `printer`; a map that fits is printed as
// drawn without a word. Turn Page replaces `printer` by a context for the
// same printer turned (it is offered only where the map fits that way).
// False when the user cancels; `printer` is then still to be deleted.
bool AskPrintFit(const TPrintedMap& map, LPCSTR driver, LPCSTR device, LPCSTR port,
                 HDC& printer, TPrintFit& fit);

// After PrepareMetaFile: the largest viewport that fits the printable
// area, the map's shape kept, from its top-left corner.
void FitToPage(HDC printer);
