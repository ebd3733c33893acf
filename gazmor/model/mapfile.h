// The map picture file: the picture as a standard metafile, then a fixed
// trailer with the program's own data, found by its size from the end.
//
//   offset  size  trailer field (little-endian)
//        0     2  mapping mode of the picture
//        2     2  x extent, 0.01 mm for MM_ANISOTROPIC
//        4     2  y extent
//        6     2  handle word: 0, or WideMarker (below)
//        8   168  ParamBlockA, byte for byte
//      176    46  ParamBlockB, byte for byte
//      222    32  DrwWest, DrwNorth, DrwEast, DrwSouth (doubles)
//      254     8  the main window's frame: left, top, right, bottom
//
// A picture whose extents do not fit 16 bits (wider or taller than
// 327.67 mm) keeps its proportions in the trailer: both extents scaled by
// one factor so that the larger is 32767, so that a reader of the layout
// above still shows the whole map, only smaller. The handle word then holds
// kWidePictureMarker, and a 16-byte block sits between the metafile and the
// trailer: kWidePictureTag ("GZMWIDE1"), then the true x and y extents as
// int32. A reader takes the block only when the marker and the tag are both
// there. Files of pictures within 16 bits are the metafile and the trailer
// alone, byte for byte.
//
// A map of a world projection or with Keep proportions (any word of
// ParamBlockC set) has one more block of 16 bytes right after the metafile,
// before the wide block if there is one: ParamBlockC, then kOptionsTag
// ("GZMOPT"). The tag comes last because a file without the block has the
// metafile's end record (03 00 00 00 00 00) in those bytes, so no file
// without the block can show the tag there. A reader without the tag takes
// ParamBlockC as all zero; an older reader sees only ParamBlockB's radio
// words, all 0 for these maps, and so Equirectangular. Every other file is
// written as it was, byte for byte.
#pragma once
#include <cstdint>

#include "model/params.h"
#include "win16.h"

constexpr char kOptionsTag[6] = {'G', 'Z', 'M', 'O', 'P', 'T'};

#pragma pack(push, 1)
// The picture record as the trailer holds it.
struct FilePict {
    int16_t mm, xExt, yExt;
    WORD hMF;
};
struct WideBlock {
    char magic[8];
    int32_t xExt, yExt;
};
struct OptionsBlock {
    ::ParamBlockC ParamBlockC;
    char tag[6];
};
struct MapTrailer {
    FilePict Pict;
    ::ParamBlockA ParamBlockA;
    ::ParamBlockB ParamBlockB;
    double Bounds[4];  // west, north, east, south
    RECT Frame;
};
#pragma pack(pop)
static_assert(sizeof(FilePict) == 8 && sizeof(WideBlock) == 16 && sizeof(OptionsBlock) == 16);
static_assert(sizeof(MapTrailer) == 262);

// The trailer's record for a picture; true when its extents need `wide`,
// which is then filled, to be written before the trailer.
bool mkfilpict(int16_t mm, int32_t xExt, int32_t yExt, FilePict& pict, WideBlock& wide);

// The true extents of a stored picture: from `wide` (the 16 bytes before
// the trailer, nullptr when the file has none) when the record is marked
// and the block is one, else from the record.
void getfilext(const FilePict& pict, const WideBlock* wide, int32_t& xExt, int32_t& yExt);

// Whether the stored picture's record is followed by a true wide block.
bool iswide(const FilePict& pict, const WideBlock& wide);

// The block for the choices beyond ParamBlockB; true when they need one
// (any of them set), which is then filled, to be written after the metafile.
bool mkfilopts(const ::ParamBlockC& choices, OptionsBlock& block);

// The choices a file holds: from `block` (the 16 bytes after the metafile,
// before the wide block and the trailer; nullptr when the file has no room
// for them) when it ends with the tag, else all zero.
::ParamBlockC getfilopts(const OptionsBlock* block);

// A stored window frame moved so that all of it is on a screen of that
// size, and shrunk to the screen where it is larger. A frame without width
// or height (a foreign file's bytes) keeps the size of `current`.
RECT fitframe(const RECT& frame, const RECT& current, int screenWidth, int screenHeight);

// A stored window frame in pixels of a screen `ratio` times as fine as the
// one it was stored on, so that the window and its picture keep their
// physical size. Screens within 3 per cent of each other share pixels: the
// frame is kept as it is.
RECT scaleframe(const RECT& frame, double ratio);
