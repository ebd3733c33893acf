/*
 * Keeps two metafile handles, the map's and the undo slot's, and deletes those still held when the
 * document goes. A new picture takes two calls: keepForUndo first, then show, which overwrites
 * MapMeta without deleting it.
 */
#include "output/map_document.h"

#include <utility>

TMapDocument::TMapDocument() {
    MapPict.mm = MM_TEXT;
    UndoPict.mm = MM_TEXT;
}

TMapDocument::~TMapDocument() {
    if (MapMeta) DeleteMetaFile(MapMeta);
    if (UndoPict.hMF) DeleteMetaFile(UndoPict.hMF);
}

void TMapDocument::keepForUndo(const TMapParams& params, const Bounds& drawn) {
    if (UndoPict.hMF) DeleteMetaFile(UndoPict.hMF);
    UndoPict = {MapMeta, MapPict.mm, MapPict.xExt, MapPict.yExt};
    // The slot owns the handle now; left here, it would be deleted twice.
    MapMeta = 0;
    UndoParams = {params.ParamBlockA, params.ParamBlockB, params.ParamBlockC, drawn};
}

void TMapDocument::swapWithUndo(TMapParams& params, Bounds& drawn) {
    std::swap(MapMeta, UndoPict.hMF);
    // The two placements are different types, so they are swapped field by field.
    std::swap(MapPict.mm, UndoPict.mm);
    std::swap(MapPict.xExt, UndoPict.xExt);
    std::swap(MapPict.yExt, UndoPict.yExt);
    std::swap(params.ParamBlockA, UndoParams.ParamBlockA);
    std::swap(params.ParamBlockB, UndoParams.ParamBlockB);
    std::swap(params.ParamBlockC, UndoParams.ParamBlockC);
    std::swap(drawn, UndoParams.Drw);
}

void TMapDocument::show(HMETAFILE picture, LONG mm, LONG xExt, LONG yExt) {
    MapMeta = picture;
    MapPict.mm = mm;
    MapPict.xExt = xExt;
    MapPict.yExt = yExt;
}
