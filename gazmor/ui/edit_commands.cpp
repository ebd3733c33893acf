// New, the Edit menu (with the one-level Undo, which swaps the map and its
// parameters with the undo slot and so is its own redo), Printer Setup and
// Print.
#include "output/clipboard.h"
#include "output/print.h"
#include "resources/commands.h"
#include "ui/cursor.h"
#include "ui/gazmor.h"

// A new map has no file behind it yet.
void TGazmorWindow::CMFileNew(TMessage&) {
    *MapFile = '\0';
    ClrWin();
}

void TGazmorWindow::CMEditClear(TMessage&) { ClrWin(); }

void TGazmorWindow::CMEditUndo(TMessage&) {
    Doc.swapWithUndo(Params, View.Drw);
    GetDlgPlt();
    // The restored parameters name the restored picture's projection.
    DrawnOption = Params.MapOption;
    DrawnFitted = Params.keepsProportions();
    // The repaint wipes a selection's outline, so the selection goes with it.
    HasZoomRect = 0;
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TGazmorWindow::CMEditCopy(TMessage&) {
    TCursorScope cursor(WaitCursor);
    copyPicture(HWindow, Doc);
}

void TGazmorWindow::CMEditCut(TMessage&) {
    SendMessage(HWindow, WM_COMMAND, IDM_COPY, 0);
    ClrWin();
}

// A picture that cannot be read leaves the map and the undo slot as they were.
void TGazmorWindow::CMEditPaste(TMessage&) {
    TCursorScope cursor(WaitCursor);
    METAFILEPICT pasted{};
    if (!pastedPicture(HWindow, pasted)) return;
    ClrWin();
    Doc.show(pasted.hMF, pasted.mm, pasted.xExt, pasted.yExt);
    if (!pasted.hMF) showfail(HWindow, "Insufficient Memory");
    // A pasted picture has no projection of its own.
    DrawnOption = -1;
    IsChanged = 1;
    SetTitle();
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TGazmorWindow::CMFileSetup(TMessage&) { printerSetup(HWindow); }

void TGazmorWindow::CMFilePrint(TMessage&) {
    printMap(HWindow, GetModule() ? GetModule()->hInstance : 0, Doc, View.MapWidth,
             View.MapHeight);
}
