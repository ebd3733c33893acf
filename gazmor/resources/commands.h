// The command numbers of the main menu and its accelerators; the main
// window's message table answers command n at CM_FIRST + n.
#pragma once
#include "win16/types.h"

constexpr UINT IDM_NEW = 100, IDM_OPEN = 101, IDM_SAVEAS = 102, IDM_PRINTSETUP = 103,
               IDM_PRINT = 104, IDM_EXIT = 105, IDM_SAVE = 106;
constexpr UINT IDM_UNDO = 200, IDM_CUT = 201, IDM_COPY = 202, IDM_PASTE = 203, IDM_CLEARALL = 204;
constexpr UINT IDM_OPTIONS = 300, IDM_SETDRAW = 400;
constexpr UINT IDM_DRAWMAP = 500, IDM_ZOOMIN = 501, IDM_ZOOMBACK = 502, IDM_ZOOMOUT = 503,
               IDM_REDRAW = 504;
constexpr UINT IDM_HELPINDEX = 600, IDM_HELPKEYS = 601, IDM_HELPUSING = 602, IDM_ABOUT = 604;
