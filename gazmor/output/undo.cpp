// New, Clear All and the one-level Undo, which swaps the map and its
// parameters with the undo slot and so is its own redo.
#include <utility>

#include "ui/gazmor.h"

// A new map has no file behind it yet.
void TGazmorWindow::CMFileNew(TMessage&) {
    *MapFile = '\0';
    ClrWin();
}

void TGazmorWindow::CMEditClear(TMessage&) { ClrWin(); }

void TGazmorWindow::CMEditUndo(TMessage&) {
    std::swap(MapMeta, UndoPict.hMF);
    std::swap(MapPict.mm, UndoPict.mm);
    std::swap(MapPict.xExt, UndoPict.xExt);
    std::swap(MapPict.yExt, UndoPict.yExt);
    std::swap(ParamBlockA, UndoParams.ParamBlockA);
    std::swap(ParamBlockB, UndoParams.ParamBlockB);
    std::swap(DrwWest, UndoParams.DrwWest);
    std::swap(DrwNorth, UndoParams.DrwNorth);
    std::swap(DrwEast, UndoParams.DrwEast);
    std::swap(DrwSouth, UndoParams.DrwSouth);
    GetDlgPlt();
    // The restored parameters name the restored picture's projection.
    DrawnOption = MapOption;
    // The repaint wipes a selection's outline, so the selection goes with it.
    HasZoomRect = 0;
    InvalidateRect(HWindow, nullptr, TRUE);
}
