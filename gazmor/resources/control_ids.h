// The dialogs' resource numbers and their controls' ids, shared by the
// templates and the code that fills and answers them.
#pragma once
#include "win16/types.h"

// The dialogs named by number.
constexpr int IDD_OPTIONS = 2000, IDD_SETDRAW = 3000, IDD_ABOUT = 4000;

// Both parameter dialogs: Draw Map closes the dialog and draws.
constexpr WORD IDC_DRAWMAP = 704;

// "Choose Options", in the order of the parameter block it transfers.
constexpr WORD IDC_OPTHELP = 2001;
constexpr WORD IDC_EQUIRECT = 2002, IDC_MERCATOR = 2003, IDC_SATELLITE = 2004;
constexpr WORD IDC_SATLAT = 2005, IDC_SATLON = 2006, IDC_SATALT = 2007, IDC_SATROT = 2008;
constexpr WORD IDC_SHOWDIM = 2009;
constexpr WORD IDC_PIXELS = 2010, IDC_INCHES = 2011, IDC_MM = 2012;
// Its choices beyond that block, in the order of the block that follows it.
constexpr WORD IDC_EQUALEARTH = 2013, IDC_ROBINSON = 2014, IDC_WINKELTRIPEL = 2015,
               IDC_MOLLWEIDE = 2016;
constexpr WORD IDC_KEEPASPECT = 2017;

// "Select Map Parameters": a check box, a colour button and a width for
// each layer, from its first id on in layer order.
constexpr WORD IDC_DRAWHELP = 3001;
constexpr WORD IDC_FIRSTSHOW = 3100, IDC_FIRSTCOLOR = 3108, IDC_FIRSTWIDTH = 3116;
constexpr WORD IDC_WEST = 3124, IDC_EAST = 3125, IDC_NORTH = 3126, IDC_SOUTH = 3127;
constexpr WORD IDC_GRIDLAT = 3128, IDC_GRIDLON = 3129, IDC_MAPRES = 3130;
constexpr WORD IDC_SETDEFAULT = 3131;

// "COLORDIALOG", the colour picker.
constexpr WORD IDC_REDBAR = 101, IDC_GREENBAR = 102, IDC_BLUEBAR = 103;
constexpr WORD IDC_REDEDIT = 104, IDC_GREENEDIT = 105, IDC_BLUEEDIT = 106;
constexpr WORD IDC_NEAREST = 107, IDC_CURRENT = 108, IDC_FIRSTSWATCH = 113;

// "PrintFit": the sizes, the ways offered, and one button for each way.
constexpr int IDD_FITSIZES = 110, IDD_FITWAYS = 111, IDD_DRAWNSIZE = 120, IDD_FITTOPAGE = 121,
              IDD_TURNPAGE = 122;
