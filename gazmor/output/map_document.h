// The map as a document: its picture and how the picture is placed, and
// the one-level undo slot with the parameters the picture before was
// drawn with.
#pragma once
#include "model/bounds.h"
#include "model/map_params.h"
#include "win16/gdi.h"

// The undo slot's picture, with extents as wide as `MapPict`'s.
struct UndoPicture {
    HMETAFILE hMF;
    LONG mm;
    LONG xExt;
    LONG yExt;
};

struct UndoParameters {
    ::ParamBlockA ParamBlockA;
    ::ParamBlockB ParamBlockB;
    ::ParamBlockC ParamBlockC;
    Bounds Drw;
};

class TMapDocument {
public:
    TMapDocument();
    ~TMapDocument();
    TMapDocument(const TMapDocument&) = delete;
    TMapDocument& operator=(const TMapDocument&) = delete;

    // The map into the undo slot, with the parameters and bounds it was
    // drawn with; the slot's old picture is deleted and the map left empty.
    void keepForUndo(const TMapParams& params, const Bounds& drawn);
    // The map and the slot swapped, the parameters and bounds with them, so
    // that Undo is its own redo.
    void swapWithUndo(TMapParams& params, Bounds& drawn);
    // A picture in place of the map's (whose old one was kept for undo).
    void show(HMETAFILE picture, LONG mm, LONG xExt, LONG yExt);

    HMETAFILE MapMeta = 0;
    METAFILEPICT MapPict = {};
    UndoPicture UndoPict = {};
    UndoParameters UndoParams = {};
};
