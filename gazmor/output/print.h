// Printer Setup and Print: the default printer's own setup dialog, and the
// current map on one page at its recorded size, with a cancel dialog.
#pragma once
#include <cstdint>

#include "output/map_document.h"

void printerSetup(HWND owner);
// The map of that size (the reference area of a picture without one).
void printMap(HWND owner, HINSTANCE instance, const TMapDocument& doc, int16_t mapWidth,
              int16_t mapHeight);
