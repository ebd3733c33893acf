// Writing and reading map files (the format is in model/mapfile.h).
#pragma once
#include "model/bounds.h"
#include "model/map_params.h"
#include "model/mapfile.h"
#include "output/map_document.h"

// The whole file is written beside `name` and renamed over it, so that a
// failure, a full disk or a crash leaves the old file as it was, and a
// save over the file the picture came from still gives a complete one.
// 0, or the errno of the failure.
int WrtMap(const char* name, const TMapDocument& doc, const TMapParams& params,
           const Bounds& drawn, const RECT& frame);

// What a map file holds.
struct TMapFileContents {
    HMETAFILE picture = 0;  // the caller's to keep or delete
    MapTrailer trailer{};
    WideBlock wide{};
    bool hasWide = false;         // `wide` is the file's wide block
    ::ParamBlockC ParamBlockC{};  // all zero for a file without the block
};

// The picture, trailer and blocks of a map file; false with `error` the system's
// reason it could not be read, or 0 when what it holds is no map.
bool readMapFile(const char* name, TMapFileContents& contents, int& error);

// A metafile of another program: the picture and the size in 0.01 mm its
// placeable header gives it (0 by 0 without one); false with the system's
// reason, or 0 when it holds no picture.
bool readPictureFile(const char* name, HMETAFILE& picture, LONG& xExt, LONG& yExt, int& error);
